#pragma once
// Loading a heat of the heat editor: the event, its stroke and the meet settings, then
// one row per lane of the round from the record master with the masters joined to it.
// Reads only; the heat's write mark is the screen's.
#include "competition/HeatRows.h"

// Steps 1-3: the event members and the lane count. False after the message of a
// missing programme row, stroke row or settings row ("[GetListUp:..."); the members
// read before the failure stay set. A database error reaches the caller as DbError.
bool loadHeatEvent(qint32 uid, HeatEvent& event);

// The lanes 1..event.lanes of the heat. A database error reaches the caller as DbError.
HeatRows loadHeatLanes(const HeatEvent& event, int heat);

// The school column (5) of a swimmer by the 学校 setting, or of a relay team.
QString schoolCellOfSwimmer(const HeatEvent& event, const QString& school, int grade, const QString& birth);
QString schoolCellOfTeam(const HeatEvent& event, const QString& school, const int legs[4]);

// The affiliation-name expression of the main affiliation (主所属 1-3, or 4 and the
// slot named by 選手使用所属, bound as the `?` parameters: three of them).
QString mainAffiliationSql(const QString& nameColumnStem);
