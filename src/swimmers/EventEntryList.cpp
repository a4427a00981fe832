/*
 * Reads one event of the programme, lists its entries, and reads or writes their 不参加 and オープン
 * flags. Whether the event is a relay is settled once, when it is read, and then steers the entry
 * queries to チームマスター or エントリー. One shared condition picks the event's rows for the list, the flag
 * lookup, the update and the guarded-save row, so they agree on what belongs to the event. The
 * save row carries a callback that ends in the same update.
 */
#include "swimmers/EventEntryList.h"

#include "common/ShiftJisText.h"
#include "common/VbText.h"
#include "meet/GuardedSave.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"

namespace {

// The entries of the event: the table, its number column, and the condition that
// picks the event's rows (values in `params`).
struct EventRows {
    // Used by the SELECTs only; the UPDATE names the bare table, which works because `where`
    // refers to no column of the joined one.
    QString from;
    QString number;
    QString where;
    // Must stay in the order of the question marks in `where`; callers put their own values in
    // front.
    QVariantList params;
};

EventRows eventRows(const EntryListEvent& e) {
    EventRows r;
    const QString t = e.relay ? QStringLiteral("チームマスター") : QStringLiteral("エントリー");
    // The inner join supplies the swimmer's name, and drops an entry whose swimmer is not in
    // 選手マスター.
    r.from = e.relay ? t : QStringLiteral("エントリー INNER JOIN 選手マスター ON エントリー.選手番号 = 選手マスター.選手番号");
    r.number = t + (e.relay ? QStringLiteral(".チーム番号") : QStringLiteral(".選手番号"));
    r.where = QStringLiteral("TRIM(%1.種目) = TRIM(?) AND TRIM(%1.距離) = TRIM(?)").arg(t);
    r.params = {e.stroke, e.distance};
    // Sex 3 adds no condition, so entries of either sex belong to the event. For sex 1 and class 5
    // with classes, the parameters are stroke, distance, 1, 5.
    if (e.sex != 3) {
        r.where += QStringLiteral(" AND %1.性別 = ?").arg(t);
        r.params << e.sex;
    }
    if (e.classes) {
        r.where += QStringLiteral(" AND %1.クラス番号 = ?").arg(t);
        r.params << e.classNo;
    }
    return r;
}

// The time is trimmed before the comparison, so a padded 99:99.99 also comes out empty, as does a
// Null.
QString shownTime(const QVariant& stored) {
    const QString time = stored.toString().trimmed();
    if (time == QLatin1String("99:99.99")) return QString();
    return funReplace(time, QStringLiteral("#"), QStringLiteral("0"));
}

}  // namespace

// The exact comparison works because readEntryListEvent trims the round.
bool EntryListEvent::listsEntries() const { return round == u"予選" || round == u"タイム決勝"; }

// For an unknown UID the function returns before touching `strokeKnown`, so the caller has to give
// it a value first.
std::optional<EntryListEvent> readEntryListEvent(qint32 uid, bool classes, bool* strokeKnown) {
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM プログラム WHERE UID = ?"), {uid}, dbOpenSnapshot);
    if (rs.Eof()) return std::nullopt;
    EntryListEvent e;
    e.uid = uid;
    e.sex = rs.value(QStringLiteral("性別")).toInt();
    e.stroke = vbRTrim(rs.value(QStringLiteral("種目")).toString());
    e.distance = rs.value(QStringLiteral("距離")).toString();
    e.round = rs.value(QStringLiteral("予決")).toString().trimmed();
    e.classNo = rs.value(QStringLiteral("クラス番号")).toInt();
    e.classes = classes;
    // The stroke was right-trimmed above to match RTRIM(sKind). An iTable of 2 marks a relay; a
    // stroke that is not found leaves `relay` at its default.
    Recordset kind = gdbMain.OpenRecordset(QStringLiteral("SELECT iTable FROM mt1100 WHERE RTRIM(sKind) = ?"), {e.stroke},
                                           dbOpenForwardOnly);
    if (strokeKnown) *strokeKnown = !kind.Eof();
    if (!kind.Eof()) e.relay = funCInt(kind.value(QStringLiteral("iTable")).toString().trimmed()) == 2;
    return e;
}

// Rows are sorted on the time as stored, not as shown: an entry whose time is shown empty still
// sorts by its 99:99.99. Equal times go by number.
std::vector<EntryListRow> entryListRows(const EntryListEvent& e) {
    const EventRows r = eventRows(e);
    const QString t = e.relay ? QStringLiteral("チームマスター") : QStringLiteral("エントリー");
    const QString name = e.relay ? QStringLiteral("チームマスター.チーム名") : QStringLiteral("選手マスター.氏名");
    Recordset rs = gdbMain.OpenRecordset(
        QStringLiteral("SELECT %1 AS 番号, %2 AS 名称, %3.エントリータイム AS タイム, %3.不参加, %3.オープン FROM ")
                .arg(r.number, name, t) +
            r.from + QStringLiteral(" WHERE ") + r.where +
            QStringLiteral(" ORDER BY %1.エントリータイム, %2").arg(t, r.number),
        r.params, dbOpenSnapshot);
    std::vector<EntryListRow> rows;
    for (; !rs.Eof(); rs.MoveNext())
        rows.push_back({rs.value(QStringLiteral("番号")).toInt(), vbRTrim(rs.value(QStringLiteral("名称")).toString()),
                        shownTime(rs.value(QStringLiteral("タイム"))),
                        {rs.value(QStringLiteral("不参加")).toBool(), rs.value(QStringLiteral("オープン")).toBool()}});
    return rows;
}

std::optional<EntryFlags> storedEntryFlags(const EntryListEvent& e, qint32 number) {
    const EventRows r = eventRows(e);
    const QString t = e.relay ? QStringLiteral("チームマスター") : QStringLiteral("エントリー");
    // The number's placeholder stands before the event condition, so its value leads the
    // parameters.
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT %1.不参加, %1.オープン FROM ").arg(t) + r.from +
                                             QStringLiteral(" WHERE ") + r.number + QStringLiteral(" = ? AND ") + r.where,
                                         QVariantList{number} + r.params, dbOpenSnapshot);
    if (rs.Eof()) return std::nullopt;
    const EntryFlags flags{rs.value(QStringLiteral("不参加")).toBool(), rs.value(QStringLiteral("オープン")).toBool()};
    rs.MoveNext();
    if (!rs.Eof()) return std::nullopt;  // not one entry: which one the row stands for is unknown
    return flags;
}

// A flag passed as nullopt keeps its stored value, so a change to it by another terminal is not
// overwritten.
void writeEntryFlags(const EntryListEvent& e, qint32 number, std::optional<bool> withdrawn, std::optional<bool> open) {
    QStringList sets;
    QVariantList values;
    if (withdrawn) {
        sets << QStringLiteral("不参加 = ?");
        values << *withdrawn;
    }
    if (open) {
        sets << QStringLiteral("オープン = ?");
        values << *open;
    }
    // Without this an UPDATE with an empty SET list would reach the database.
    if (sets.isEmpty()) return;
    const EventRows r = eventRows(e);
    const QString t = e.relay ? QStringLiteral("チームマスター") : QStringLiteral("エントリー");
    // Values follow the statement: new flags, number, event. Withdrawing number 12 in an event of
    // sex 1 without classes binds true, 12, stroke, distance, 1.
    gdbMain.Execute(QStringLiteral("UPDATE %1 SET ").arg(t) + sets.join(QStringLiteral(", ")) +
                        QStringLiteral(" WHERE %1 = ? AND ").arg(r.number) + r.where,
                    values + QVariantList{number} + r.params);
}

// `loaded` is not filled in here. The order of `shown` has to match that of `fields`, as the two
// are paired by position.
SavedRow entryFlagsRow(const EntryListEvent& e, qint32 number, const EntryFlags& shown) {
    const EventRows r = eventRows(e);
    SavedRow row;
    row.table = e.relay ? QStringLiteral("チームマスター") : QStringLiteral("エントリー");
    row.where = r.number + QStringLiteral(" = ? AND ") + r.where;
    row.whereValues = QVariantList{number} + r.params;
    row.fields = {SavedField{QStringLiteral("不参加"), ShownAs::Value, {}},
                  SavedField{QStringLiteral("オープン"), ShownAs::Value, {}}};
    row.shown = QVariantList{shown.withdrawn, shown.open};
    // The event and flags are captured by copy so the callback does not depend on the caller's
    // objects. Whether the row is stored is ignored: this path only updates and never inserts an
    // entry.
    row.write = [e, number, shown](const QStringList& columns, bool) {
        writeEntryFlags(e, number,
                        columns.contains(QStringLiteral("不参加")) ? std::optional<bool>(shown.withdrawn) : std::nullopt,
                        columns.contains(QStringLiteral("オープン")) ? std::optional<bool>(shown.open) : std::nullopt);
        return true;
    };
    return row;
}
