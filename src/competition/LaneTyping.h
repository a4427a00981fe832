#pragma once
// What a cell typed into a lane of the heat editor does to the lane: a status that takes
// no time blanks the final time and the lap at the full distance; a time is kept in its
// stored form, and the final time and the lap at the full distance follow each other; a
// time out of range is refused (the cell goes back to blank, the final time to the lap at
// the full distance). A number another lane holds is refused.
#include <QString>

#include "competition/HeatRows.h"

enum class LaneTyped {
    Taken,
    TimeRefused,  // "入力範囲外です。"
};

// Whether a status cell ("1:棄権", "5:OP(失格)") names a swim that has no final time.
bool statusTakesNoTime(const QString& statusCell);

// Applies what was typed into column `col` of `lane` to the lane's cells; fullLapColumn
// is the lap column of the event's full distance.
LaneTyped applyTypedCell(HeatLane& lane, int col, int fullLapColumn);

// The other lane of `lanes` (not `lane`) that holds `number`; 0 when none does.
int laneHoldingNumber(const HeatRows& lanes, int lane, const QString& number);
