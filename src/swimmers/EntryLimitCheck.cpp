#include "swimmers/EntryLimitCheck.h"

#include "common/CodeTables.h"
#include "common/VbText.h"
#include "exchange/ImportNumbers.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlFunctions.h"

#include <QHash>
#include <QMultiHash>
#include <QSet>
#include <algorithm>
#include <tuple>

namespace {

// The work table of one variant of the check, and the columns its rows are written
// with. The number leads: rows of two entrants differ at once, so that the DISTINCT of
// the count step compares little.
struct Variant {
    bool classes = true;
    QString table() const { return classes ? QStringLiteral("EntryTemp1") : QStringLiteral("EntryTemp"); }
    QString columns() const {
        return classes ? QStringLiteral("選手番号, 種目, 距離, クラス番号, 性別, エントリータイム, Reson, 氏名, 所属名称１")
                       : QStringLiteral("選手番号, 種目, 距離, 性別, エントリータイム, Reson, 氏名, 所属名称１");
    }
    // The entry-limit group of the entry or team `t`.
    QString group(const QString& t) const {
        return classes ? QStringLiteral("1000 + ") + t + QStringLiteral(".クラス番号") : QStringLiteral("1000");
    }
};

// The most memory the pages of the work tables may take while the check runs, in KiB.
constexpr qint64 kWorkCacheKiB = 64 * 1024;
// The rows of the work table read at once.
constexpr int kRowsAtOnce = 1000;

const QString kNotWithdrawn = QStringLiteral("COALESCE(%1.不参加, 0) = 0");
const QString kOpen = QStringLiteral("COALESCE(%1.オープン, 0) <> 0");

// Who is entered: swimmers with their entries, or relay teams with their affiliation.
struct Entrants {
    QString alias;       // the table that holds the entry
    QString from;        // the FROM clause of the listed rows (alias `a` the affiliation)
    QString number;      // the swimmer's or the team's number
    QString values;      // sex, time, reason, name, affiliation name: after the class
    QString affiliation; // the affiliation number to count by
    QString countFrom;   // the FROM clause of the counts
};

Entrants swimmers() {
    return {QStringLiteral("e"),
            QStringLiteral("エントリー e INNER JOIN 選手マスター s ON s.選手番号 = e.選手番号"),
            QStringLiteral("e.選手番号"),
            QStringLiteral("e.性別, e.エントリータイム, %1, s.氏名, s.所属名称１"),
            QStringLiteral("s.所属１"),
            QStringLiteral("エントリー e INNER JOIN 選手マスター s ON s.選手番号 = e.選手番号")};
}

Entrants teams() {
    return {QStringLiteral("t"),
            QStringLiteral("チームマスター t INNER JOIN 所属 a ON a.所属番号 = t.所属番号"),
            QStringLiteral("t.チーム番号"),
            QStringLiteral("t.性別, t.エントリータイム, %1, t.チーム名, a.所属名"),
            QStringLiteral("t.所属番号"),
            QStringLiteral("チームマスター t")};
}

// The listed columns of a row of `who` for reason `reason`, in the order of Variant::columns.
QString listed(const Variant& v, const Entrants& who, int reason) {
    const QString& t = who.alias;
    return who.number + QStringLiteral(", RTRIM(%1.種目), RTRIM(%1.距離), ").arg(t) +
           (v.classes ? t + QStringLiteral(".クラス番号, ") : QString()) + who.values.arg(reason);
}

QString insertInto(const Variant& v) {
    return QStringLiteral("INSERT INTO temp.") + v.table() + QStringLiteral(" (") + v.columns() + QStringLiteral(") ");
}

// The limit row of the event of `t`.
QString limitOf(const Variant& v, const QString& t) {
    return QStringLiteral(" INNER JOIN temp.EntryLimit l ON l.性別 = %1.性別 AND l.種目 = TRIM(%1.種目)"
                          " AND l.距離 = TRIM(%1.距離) AND l.記録区分番号 = ")
               .arg(t) +
           v.group(t);
}

// Reasons 1 and 3: each entry against its own limit row.
QString timeOrOpenStep(const Variant& v, const Entrants& who, int reason) {
    const QString& t = who.alias;
    QString sql = insertInto(v) + QStringLiteral("SELECT ") + listed(v, who, reason) + QStringLiteral(" FROM ") +
                  who.from + limitOf(v, t) + QStringLiteral(" WHERE ") + kNotWithdrawn.arg(t);
    if (reason == 1) sql += QStringLiteral(" AND ") + t + QStringLiteral(".エントリータイム > l.記録");
    else sql += QStringLiteral(" AND ") + kOpen.arg(t) + QStringLiteral(" AND l.記録保持者 = '1'");
    return sql;
}

// Reason 2: the affiliations whose counted entries of an event are more than its
// limit allows, and all those entries. Where the limit row holds "1" open entries
// count and are listed; where it holds "0" they neither count nor are listed.
QString countStep(const Variant& v, const Entrants& who) {
    const QString& t = who.alias;
    const QString open = kOpen.arg(t);
    const QString cnt =
        QStringLiteral("cnt AS (SELECT %1 AS 所属, TRIM(%2.種目) AS 種目, TRIM(%2.距離) AS 距離, %2.性別 AS 性別")
            .arg(who.affiliation, t) +
        (v.classes ? QStringLiteral(", %1.クラス番号 AS クラス番号").arg(t) : QString()) +
        QStringLiteral(", COUNT(*) AS 全数, SUM(CASE WHEN %1 THEN 0 ELSE 1 END) AS 非オープン FROM ").arg(open) +
        who.countFrom + QStringLiteral(" WHERE ") + kNotWithdrawn.arg(t) +
        QStringLiteral(" GROUP BY %1, TRIM(%2.種目), TRIM(%2.距離), %2.性別").arg(who.affiliation, t) +
        (v.classes ? QStringLiteral(", %1.クラス番号").arg(t) : QString()) + QStringLiteral(")");
    const QString over =
        QStringLiteral("over AS (SELECT DISTINCT c.所属, c.種目, c.距離, c.性別") +
        (v.classes ? QStringLiteral(", c.クラス番号") : QString()) +
        QStringLiteral(", l.記録保持者 AS 規則 FROM cnt c INNER JOIN temp.EntryLimit l ON l.性別 = c.性別 AND l.種目 = c.種目"
                       " AND l.距離 = c.距離 AND l.記録区分番号 = ") +
        v.group(QStringLiteral("c")) +
        QStringLiteral(" WHERE (l.記録保持者 = '1' AND c.全数 > l.参加数) OR (l.記録保持者 = '0' AND c.非オープン > l.参加数))");
    return QStringLiteral("WITH ") + cnt + QStringLiteral(", ") + over + QStringLiteral(" ") + insertInto(v) +
           QStringLiteral("SELECT DISTINCT ") + listed(v, who, 2) + QStringLiteral(" FROM ") + who.from +
           QStringLiteral(" INNER JOIN over o ON o.所属 = %1 AND o.種目 = TRIM(%2.種目) AND o.距離 = TRIM(%2.距離)"
                          " AND o.性別 = %2.性別")
               .arg(who.affiliation, t) +
           (v.classes ? QStringLiteral(" AND o.クラス番号 = %1.クラス番号").arg(t) : QString()) +
           QStringLiteral(" WHERE ") + kNotWithdrawn.arg(t) + QStringLiteral(" AND (o.規則 = '1' OR NOT ") + open +
           QStringLiteral(")");
}

// The work tables of this connection, made once and emptied.
void prepareWorkTables(const Variant& v) {
    gdbMain.Execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS EntryLimit (記録区分番号 INTEGER, 性別 INTEGER,"
                                   " 種目 TEXT, 距離 TEXT, 記録 TEXT, 参加数 INTEGER, 記録保持者 TEXT)"));
    gdbMain.Execute(QStringLiteral("CREATE INDEX IF NOT EXISTS temp.EntryLimitEvent ON EntryLimit (性別, 種目, 距離, 記録区分番号)"));
    gdbMain.Execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS ") + v.table() +
                    (v.classes ? QStringLiteral(" (種目 TEXT, 距離 TEXT, クラス番号 INTEGER, エントリータイム TEXT, Reson INTEGER,"
                                                " 選手番号 INTEGER, 性別 INTEGER, 氏名 TEXT, 所属名称１ TEXT)")
                               : QStringLiteral(" (種目 TEXT, 距離 TEXT, エントリータイム TEXT, Reson INTEGER,"
                                                " 選手番号 INTEGER, 性別 INTEGER, 氏名 TEXT, 所属名称１ TEXT)")));
}

void emptyWorkTables(const Variant& v) {
    gdbMain.Execute(QStringLiteral("DELETE FROM temp.EntryLimit"));
    gdbMain.Execute(QStringLiteral("DELETE FROM temp.") + v.table());
}

// The entry-limit rows of the variant into temp.EntryLimit, stroke and distance
// trimmed and the count read as a whole number; the rows whose count is no number.
std::vector<UnreadableEntryLimit> loadLimits(const Variant& v) {
    std::vector<UnreadableEntryLimit> unreadable;
    Recordset rs = gdbMain.OpenRecordset(
        QStringLiteral("SELECT 記録区分番号, 性別, 種目, 距離, 記録, 日付, 記録保持者 FROM 新記録 WHERE 記録名称番号 = 0 AND ") +
            (v.classes ? QStringLiteral("記録区分番号 BETWEEN 1000 AND 1099") : QStringLiteral("記録区分番号 = 1000")),
        dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        const int group = rs.value(QStringLiteral("記録区分番号")).toInt();
        const QVariant sex = rs.value(QStringLiteral("性別"));
        const QString stroke = rs.value(QStringLiteral("種目")).toString().trimmed();
        const QString distance = rs.value(QStringLiteral("距離")).toString().trimmed();
        const QVariant holder = rs.value(QStringLiteral("記録保持者"));
        const QString countText = rs.value(QStringLiteral("日付")).toString();
        QVariant count;  // Null: no count check
        if (!countText.trimmed().isEmpty()) {
            if (const auto n = importNumber(countText, std::nullopt)) {
                count = *n;
            } else if (holder.toString() == u"0" || holder.toString() == u"1") {
                unreadable.push_back({sex.toInt(), vbRTrim(rs.value(QStringLiteral("種目")).toString()),
                                      vbRTrim(rs.value(QStringLiteral("距離")).toString()), group - 1000, countText});
            }
        }
        gdbMain.Execute(QStringLiteral("INSERT INTO temp.EntryLimit VALUES (?, ?, ?, ?, ?, ?, ?)"),
                        {group, sex, stroke, distance, rs.value(QStringLiteral("記録")), count, holder});
    }
    return unreadable;
}

// The listing order: stroke code, distance code, class, sex, affiliation name (in the
// Japanese order of names), reason, entry time, number; rows alike in all of these keep
// the order they were read in. The names are ranked once, and the faults are sorted by
// small keys of whole numbers, the entry time compared only where all before it tie.
void sortFaults(std::vector<EntryFault>& faults) {
    QStringList names;
    for (const EntryFault& f : faults) names << f.affiliation;
    names.removeDuplicates();
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return compareJapanese(a, b) < 0; });
    QHash<QString, int> rank;
    for (int i = 0; i < names.size(); ++i) rank.insert(names[i], i);
    struct Key {
        int strokeCode, distanceCode, classNo, sex, affiliation, reason;
        qint32 number;
        quint32 index;
    };
    std::vector<Key> keys;
    keys.reserve(faults.size());
    for (size_t i = 0; i < faults.size(); ++i) {
        const EntryFault& f = faults[i];
        keys.push_back({f.strokeCode, f.distanceCode, f.classNo, f.sex, rank.value(f.affiliation), f.reason, f.number,
                        quint32(i)});
    }
    std::sort(keys.begin(), keys.end(), [&faults](const Key& a, const Key& b) {
        const auto lead = [](const Key& k) {
            return std::tie(k.strokeCode, k.distanceCode, k.classNo, k.sex, k.affiliation, k.reason);
        };
        if (lead(a) != lead(b)) return lead(a) < lead(b);
        const int time = QString::compare(faults[a.index].entryTime, faults[b.index].entryTime);
        if (time != 0) return time < 0;
        return std::tie(a.number, a.index) < std::tie(b.number, b.index);
    });
    std::vector<EntryFault> sorted;
    sorted.reserve(faults.size());
    for (const Key& k : keys) sorted.push_back(std::move(faults[k.index]));
    faults = std::move(sorted);
}

// The codes of a code table by its texts, right-trimmed (a text the table holds twice
// has both codes).
QMultiHash<QString, int> codesByText(const QString& table, const QString& textColumn) {
    QMultiHash<QString, int> codes;
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT RTRIM(%2), iSort FROM %1 WHERE %2 IS NOT NULL").arg(table, textColumn),
                                         dbOpenForwardOnly);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QVariantList row = rs.rowValues();
        codes.insert(row[0].toString(), row[1].toInt());
    }
    return codes;
}

// The faults of the work table whose stroke mt1100 and whose distance mt1200 know, with
// their codes, in the listing order; the columns read by their place. The rows are read
// a part at a time, in the order they were written, so that they are never all held
// twice; the faults share one copy of each stroke, distance and affiliation name.
std::vector<EntryFault> readFaults(const Variant& v) {
    const QMultiHash<QString, int> strokeCodes = codesByText(QStringLiteral("mt1100"), QStringLiteral("sKind"));
    const QMultiHash<QString, int> distanceCodes = codesByText(QStringLiteral("mt1200"), QStringLiteral("sDis"));
    const QString sql = QStringLiteral("SELECT rowid, 種目, 距離, ") +
                        (v.classes ? QStringLiteral("クラス番号") : QStringLiteral("0")) +
                        QStringLiteral(", エントリータイム, Reson, 選手番号, 性別, 氏名, 所属名称１ FROM temp.") + v.table() +
                        QStringLiteral(" WHERE rowid > ? ORDER BY rowid LIMIT %1").arg(kRowsAtOnce);
    QSet<QString> texts;
    const auto shared = [&texts](const QVariant& value) {
        return value.isNull() ? QString() : *texts.insert(value.toString());
    };
    std::vector<EntryFault> faults;
    qint64 last = 0;
    for (bool more = true; more;) {
        Recordset rs = gdbMain.OpenRecordset(sql, {last}, dbOpenForwardOnly);
        more = rs.RecordCount() == kRowsAtOnce;
        for (; !rs.Eof(); rs.MoveNext()) {
            const QVariantList row = rs.rowValues();
            last = row[0].toLongLong();
            EntryFault f;
            f.stroke = shared(row[1]);
            f.distance = shared(row[2]);
            f.classNo = row[3].toInt();
            f.entryTime = row[4].toString();
            f.reason = row[5].toInt();
            f.number = row[6].toInt();
            f.sex = row[7].toInt();
            f.name = row[8].toString();
            f.affiliation = shared(row[9]);
            for (const int strokeCode : strokeCodes.values(f.stroke))
                for (const int distanceCode : distanceCodes.values(f.distance)) {
                    f.strokeCode = strokeCode;
                    f.distanceCode = distanceCode;
                    faults.push_back(f);
                }
        }
    }
    sortFaults(faults);
    return faults;
}

}  // namespace

EntryLimitCheckResult runEntryLimitCheck(bool withClasses) {
    const Variant v{withClasses};
    EntryLimitCheckResult result;
    // The work tables' pages are kept in memory while the check runs: the faults of a
    // large meet are more than the connection's usual cache of its TEMP tables holds,
    // and the pages it let go would be written to the temp file and read back. The usual
    // size is put back afterwards, and with it the memory.
    const QVariant usualCache =
        gdbMain.OpenRecordset(QStringLiteral("PRAGMA temp.cache_size"), dbOpenForwardOnly).Fields(0).Value();
    const auto setCache = [](const QVariant& size) {
        gdbMain.Execute(QStringLiteral("PRAGMA temp.cache_size = %1").arg(size.toLongLong()));
    };
    setCache(-kWorkCacheKiB);
    // One read of the meet: every step sees the same entries, and the work tables'
    // rows, written and emptied within it, never reach their file.
    try {
        gdbMain.asOneRead([&] {
            prepareWorkTables(v);
            emptyWorkTables(v);
            try {
                result.unreadable = loadLimits(v);
                for (const Entrants& who : {swimmers(), teams()}) {
                    gdbMain.Execute(timeOrOpenStep(v, who, 1));
                    gdbMain.Execute(timeOrOpenStep(v, who, 3));
                    gdbMain.Execute(countStep(v, who));
                }
                result.faults = readFaults(v);
            } catch (...) {
                emptyWorkTables(v);
                throw;
            }
            emptyWorkTables(v);
        });
    } catch (...) {
        setCache(usualCache);
        throw;
    }
    setCache(usualCache);
    return result;
}

QStringList entryFaultReasonItems() {
    return {QStringLiteral("1:制限ﾀｲﾑ"), QStringLiteral("2:ｴﾝﾄﾘｰ数"), QStringLiteral("3:Open不可")};
}

QString unreadableEntryLimitsText(const std::vector<UnreadableEntryLimit>& rows) {
    QStringList lines;
    for (const UnreadableEntryLimit& r : rows) {
        QString line = funMojiOut(QStringLiteral("性別"), r.sex) + QLatin1Char(' ') + r.stroke + QLatin1Char(' ') +
                       r.distance.trimmed();
        if (r.classNo != 0) line += QStringLiteral(" ｸﾗｽ") + QString::number(r.classNo);
        lines << line + QStringLiteral(" 「") + r.count + QStringLiteral("」");
    }
    return QStringLiteral("次の種目のエントリー制限の参加数が数値ではないため、参加数のチェックを行いませんでした。\r\n") +
           lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n新記録登録のエントリー制限で参加数を確認してください。");
}
