/*
 * Reads the lanes open to seeding from their table and turns the rows into flags by lane number.
 */
#include "competition/SeedingReads.h"

#include <vector>

#include "competition/LaneOrder.h"
#include "platform/db/MeetConnection.h"

bool readLaneUse(std::array<bool, 11>& flags) {
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT 番号, 班組使用水路 FROM レーンボックス ORDER BY 番号"),
                                         dbOpenForwardOnly);
    std::vector<LaneUseRow> rows;
    for (; !rs.Eof(); rs.MoveNext())
        rows.push_back({rs.value(QStringLiteral("番号")).toInt(), rs.value(QStringLiteral("班組使用水路")).toBool()});
    // With no rows, `flags` keeps whatever the caller had in it.
    if (rows.empty()) return false;
    flags = laneUseFlags(rows);
    return true;
}
