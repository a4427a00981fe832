/*
 * Applies one typed cell to a lane, keeping final time and full-distance lap in step, and finds
 * another lane with the same number.
 */
#include "competition/LaneTyping.h"

#include "common/TimeText.h"
#include "meet/ResultStatus.h"

bool statusTakesNoTime(const QString& statusCell) { return !statusHasTime(statusOfCell(statusCell)); }

// The typed text must already stand in lane[col], from where it is read. Columns other than
// status, entry time, final time and laps are taken unchecked.
LaneTyped applyTypedCell(HeatLane& lane, int col, int fullLapColumn) {
    using namespace heatcol;
    if (col == Status) {
        // A withdrawn, disqualified or unfinished swim has no final time, neither as the
        // time nor as the lap at the full distance.
        if (statusTakesNoTime(lane[Status])) {
            lane[Goal] = QString();
            lane[fullLapColumn] = QString();
        }
        return LaneTyped::Taken;
    }
    if (col != EntryTime && col != Goal && (col < FirstLap || col > LastLap)) return LaneTyped::Taken;
    const bool timed = !statusTakesNoTime(lane[Status]);
    if (col == Goal && !timed) {
        lane[Goal] = QString();
        return LaneTyped::Taken;
    }
    QString text = lane[col];
    switch (funTimeCheck(text)) {
    case kTimeValid:
        lane[col] = text;
        if (col == Goal) lane[fullLapColumn] = text;
        else if (col == fullLapColumn) lane[Goal] = text;
        return LaneTyped::Taken;
    case kTimeEmpty:
        lane[col] = QString();
        return LaneTyped::Taken;
    default:
        // A refused final time falls back to the full-distance lap if there is one; a refused lap
        // is blanked and the final time kept.
        lane[col] = col == Goal && !lane[fullLapColumn].trimmed().isEmpty() ? lane[fullLapColumn] : QString();
        return LaneTyped::TimeRefused;
    }
}

int laneHoldingNumber(const HeatRows& lanes, int lane, const QString& number) {
    const QString wanted = number.trimmed();
    // A blank would match every empty lane, so it is ruled out first.
    if (wanted.isEmpty()) return 0;
    for (int k = 1; k <= lanes.laneCount(); ++k)
        if (k != lane && lanes.lane(k)[heatcol::Number].trimmed() == wanted) return k;
    return 0;
}
