#pragma once
// Loading a heat of the heat editor: the event, its stroke and the meet settings, then
// one row per lane of the round from the record master with the masters joined to it.
// Reads only; the heat's write mark is the screen's.
//
// A look-up that shows its own error (a school kind, a relay team's age sum) stops the
// load with ShownFailure (common/TrappedRun.h): no lane is made up from a code or an
// age that could not be read. A relay leg without an age (no birth date) is no failure:
// the team's age sum is shown blank.
#include "competition/HeatRows.h"
#include "platform/db/DbLayer.h"

// Steps 1-3: the event members and the lane count. False after the message of a
// missing programme row, stroke row or settings row ("[GetListUp:..."); the members
// read before the failure stay set. A database error reaches the caller as DbError.
bool loadHeatEvent(qint32 uid, HeatEvent& event);

// The lanes 1..event.lanes of the heat. A database error reaches the caller as DbError, a
// look-up that showed its error as ShownFailure.
HeatRows loadHeatLanes(const HeatEvent& event, int heat);

// The rows of lanes firstLane..lastLane of the heat with the masters joined, in lane
// order, and the lane grid row one of them is shown as.
Recordset openHeatRows(const HeatEvent& event, int heat, int firstLane, int lastLane);
HeatLane heatLaneOf(const HeatEvent& event, const Recordset& rs);

// The school-kind code and the sex cell (columns 101 and 102) of a relay's lead-off
// swimmer; both empty when the master has no such swimmer.
struct LeadOffCells {
    QString school;
    QString sex;
};
LeadOffCells leadOffCells(qint32 swimmer);

// The school column (5) of a swimmer by the 学校 setting, or of a relay team.
QString schoolCellOfSwimmer(const HeatEvent& event, const QString& school, int grade, const QString& birth);
QString schoolCellOfTeam(const HeatEvent& event, const QString& school, const int legs[4]);

// The affiliation-name expression of the main affiliation (主所属 1-3, or 4 and the
// slot named by 選手使用所属, bound as the `?` parameters: three of them).
QString mainAffiliationSql(const QString& nameColumnStem);
