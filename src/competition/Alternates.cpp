/*
 * Decides whether a round shows its alternates and loads them into grid rows, from the first
 * alternate lane up with no upper limit. The database is asked for a B final only in a final or A
 * final; the other rounds are settled by their name alone.
 */
#include "competition/Alternates.h"

#include <limits>

#include "competition/HeatLoader.h"
#include "platform/db/DbLayer.h"

namespace {

bool hasBFinal(const HeatEvent& event) {
    QString sql = QStringLiteral("SELECT COUNT(*) FROM プログラム WHERE 性別 = ? AND TRIM(予決) = 'Ｂ決勝'"
                                 " AND RTRIM(種目) = ? AND RTRIM(距離) = RTRIM(?)");
    QVariantList params = {event.sex, event.stroke, event.distance};
    // The class counts only for an event divided by class. Its condition goes last in the SQL and
    // its value last in params, as the placeholders are filled in order.
    if (event.classUse) {
        sql += QStringLiteral(" AND クラス番号 = ?");
        params << event.classNo;
    }
    return gdbMain.OpenRecordset(sql, params, dbOpenSnapshot).Fields(0).Value().toInt() > 0;
}

}  // namespace

bool alternatesShown(const HeatEvent& event, int heat, bool shownNow) {
    const QString& round = event.round;
    if (round == QStringLiteral("予選") || round == QStringLiteral("タイム決勝") || round == QStringLiteral("スイムオフ"))
        return false;
    if (round == QStringLiteral("準決勝")) return heat == 1;
    if (round == QStringLiteral("Ｂ決勝")) return true;
    if (round == QStringLiteral("Ａ決勝") || round == QStringLiteral("決勝")) return !hasBFinal(event);
    return shownNow;
}

std::vector<AlternateRow> loadAlternates(const HeatEvent& event) {
    std::vector<AlternateRow> rows;
    for (Recordset rs = openHeatRows(event, 1, kFirstAlternateLane, std::numeric_limits<qint32>::max()); !rs.Eof();
         rs.MoveNext()) {
        const HeatLane lane = heatLaneOf(event, rs);
        AlternateRow row;
        row.lane = rs.value(QStringLiteral("水路")).toInt();
        // Columns 1 to 7 are copied under the same index, so altcol and the heat lane's columns
        // must stay numbered alike; the tie mark is mapped separately.
        for (int c = altcol::Number; c <= altcol::EntryTime; ++c) row.cells[c] = lane[c];
        row.cells[altcol::TieMark] = lane[heatcol::TieMark];
        rows.push_back(row);
    }
    return rows;
}
