/*
 * Reads programme events from the database, either by a list of UIDs or by the sex, stroke,
 * distance and class of an entered-event key. Both readers extend the same SELECT text with their
 * own conditions and pass each row to readEvent, so an event has the same fields whichever way it
 * was found.
 */
#include "reports/ParticipantEvents.h"

#include <QStringList>

#include "common/VbText.h"
#include "platform/db/DbLayer.h"
#include "reports/StartListData.h"

namespace participants {

namespace {

// The text ends inside its WHERE clause, so callers must continue with AND. The left joins keep an
// event whose stroke or class has no row of its own; iTable or className is then Null.
const QString kEventColumns = QStringLiteral(
    "SELECT プログラム.UID, プログラム.競技番号, プログラム.印刷用番号, プログラム.性別, プログラム.種目,"
    " プログラム.距離, プログラム.クラス番号, プログラム.予決, mt1100.iTable, クラス.クラス名称"
    " FROM (プログラム LEFT JOIN mt1100 ON RTRIM(プログラム.種目) = RTRIM(mt1100.sKind))"
    " LEFT JOIN クラス ON プログラム.クラス番号 = クラス.番号"
    " WHERE TRIM(プログラム.予決) IN ('予選', 'タイム決勝')");

// Fields are taken by position, so this order and the SELECT list must change together.
ProgrammeEvent readEvent(const Recordset& rs) {
    ProgrammeEvent e;
    e.uid = rs.Fields(0).Value();
    e.eventNo = rs.Fields(1).Value();
    e.printNo = rs.Fields(2).Value();
    e.sex = rs.Fields(3).Value();
    e.stroke = rs.Fields(4).Value();
    e.distance = rs.Fields(5).Value();
    e.classNo = rs.Fields(6).Value();
    e.round = rs.Fields(7).Value();
    e.iTable = rs.Fields(8).Value();
    e.className = rs.Fields(9).Value();
    return e;
}

}  // namespace

std::vector<qint32> selectedEventUids() { return startlist::chosenUids(QString()); }

std::vector<ProgrammeEvent> readSelectedEvents(const std::vector<qint32>& uids) {
    std::vector<ProgrammeEvent> events;
    // Without UIDs the query would end in an empty IN list, so the answer is given before any SQL
    // is built.
    if (uids.empty()) return events;
    QStringList marks;
    QVariantList params;
    for (qint32 uid : uids) {
        // One placeholder goes in for each UID, in step with its parameter: three UIDs give "IN
        // (?,?,?)".
        marks << QStringLiteral("?");
        params << uid;
    }
    Recordset rs = gdbMain.OpenRecordset(kEventColumns + QStringLiteral(" AND プログラム.UID IN (") +
                                             marks.join(u',') + QStringLiteral(") ORDER BY プログラム.競技番号"),
                                         params, dbOpenSnapshot, dbReadOnly);
    for (; !rs.Eof(); rs.MoveNext()) events.push_back(readEvent(rs));
    return events;
}

std::optional<ProgrammeEvent> eventOfKey(const QVariant& sex, const QVariant& stroke, const QVariant& distance,
                                         const QVariant& classNo, bool useClasses) {
    QString sql = kEventColumns +
                  QStringLiteral(" AND プログラム.性別 = ? AND TRIM(プログラム.種目) = ? AND プログラム.距離 = ?");
    // A Null stroke stays Null instead of becoming an empty text. A comparison with Null is never
    // true, so such a key finds no event.
    QVariantList params{sex, stroke.isNull() ? QVariant() : QVariant(vbTrim(stroke.toString())), distance};
    if (useClasses) {
        sql += QStringLiteral(" AND プログラム.クラス番号 = ?");
        // The values are bound in the order of the question marks, so the class must be added
        // last, like its condition.
        params << classNo;
    }
    sql += QStringLiteral(" ORDER BY プログラム.競技番号 LIMIT 1");
    Recordset rs = gdbMain.OpenRecordset(sql, params, dbOpenSnapshot, dbReadOnly);
    if (rs.Eof()) return std::nullopt;
    return readEvent(rs);
}

}  // namespace participants
