#include "exchange/oldset/OldSetUncarried.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace {

// A part of the meet: what it belongs to, and its items as the screens caption them.
struct Part {
    QString owner;
    QStringList items;
};

const Part kTeams = {QStringLiteral("ﾘﾚｰﾁｰﾑの"),
                     {QStringLiteral("所属"), QStringLiteral("性別"), QStringLiteral("種目"), QStringLiteral("距離"),
                      QStringLiteral("ｴﾝﾄﾘｰﾀｲﾑ")}};
const Part kProgramme = {QStringLiteral("ﾌﾟﾛｸﾞﾗﾑの"), {QStringLiteral("開始時刻"), QStringLiteral("使用ﾎﾟｲﾝﾄ")}};
const QString kFinalsLink = QStringLiteral("決勝と予選のつながり");
const QString kPointTable = QStringLiteral("ﾎﾟｲﾝﾄ条件のポイントテーブル");

// A time or text that is set: neither empty nor "99:99.99" (no time).
QString isSet(const QString& column) {
    return QStringLiteral("TRIM(COALESCE(%1, '')) NOT IN ('', '99:99.99')").arg(column);
}
QString isNonZero(const QString& column) { return QStringLiteral("COALESCE(%1, 0) <> 0").arg(column); }

// Whether any row of `table` meets each of `conditions`, in one query.
std::vector<bool> anyRow(Database& db, const QString& table, const QStringList& conditions) {
    QStringList columns;
    for (const QString& c : conditions) columns << QStringLiteral("MAX(CASE WHEN %1 THEN 1 ELSE 0 END)").arg(c);
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), table),
                                    dbOpenSnapshot, dbReadOnly);
    std::vector<bool> found;
    for (int i = 0; i < conditions.size(); ++i) found.push_back(!rs.Eof() && rs.Fields(i).Value().toInt() != 0);
    rs.Close();
    return found;
}

// The part's line naming the items that are held; empty when none is.
QString lineOf(const Part& part, const std::vector<bool>& held) {
    QStringList items;
    for (int i = 0; i < part.items.size(); ++i)
        if (held[size_t(i)]) items << part.items[i];
    return items.isEmpty() ? QString() : part.owner + items.join(QStringLiteral("・"));
}

QString wholeLine(const Part& part) { return part.owner + part.items.join(QStringLiteral("・")); }

}  // namespace

QStringList OldSetUncarried::heldBy(Database& db) {
    QStringList lines;
    const std::vector<bool> teams =
        anyRow(db, QStringLiteral("チームマスター"),
               {isNonZero(QStringLiteral("所属番号")), isNonZero(QStringLiteral("性別")), isSet(QStringLiteral("種目")),
                isSet(QStringLiteral("距離")), isSet(QStringLiteral("エントリータイム"))});
    const std::vector<bool> events = anyRow(
        db, QStringLiteral("プログラム"),
        {isSet(QStringLiteral("時間")), isNonZero(QStringLiteral("Point")), isNonZero(QStringLiteral("lYosenUID"))});
    if (const QString line = lineOf(kTeams, teams); !line.isEmpty()) lines << line;
    if (const QString line = lineOf(kProgramme, {events[0], events[1]}); !line.isEmpty()) lines << line;
    if (events[2]) lines << kFinalsLink;
    if (holdsPointTable(db)) lines << kPointTable;
    return lines;
}

QStringList OldSetUncarried::defaultedIn(Database& db, bool hadPointTable) {
    QStringList lines;
    if (anyRow(db, QStringLiteral("チームマスター"), {QStringLiteral("1 = 1")})[0]) lines << wholeLine(kTeams);
    // A final of the set follows a preliminary of it only when both are there.
    const std::vector<bool> events =
        anyRow(db, QStringLiteral("プログラム"),
               {QStringLiteral("1 = 1"), QStringLiteral("TRIM(予決) = '予選'"),
                QStringLiteral("TRIM(予決) IN ('Ｂ決勝', 'Ａ決勝', '決勝', 'スイムオフ')")});
    if (events[0]) lines << wholeLine(kProgramme);
    if (events[1] && events[2]) lines << kFinalsLink;
    if (hadPointTable) lines << kPointTable;
    return lines;
}

bool OldSetUncarried::holdsPointTable(Database& db) {
    return anyRow(db, QStringLiteral("SWPNT"), {QStringLiteral("1 = 1")})[0];
}

QString OldSetUncarried::defaultedHeading() {
    return QStringLiteral("次のデータは旧システムの形式にないため、既定値にしました。");
}
