#pragma once
// The check of a heat before it is saved: the lanes (class, entry time, final time,
// laps, disqualified leg, a number in two lanes), then the relay legs (a swimmer in
// two legs of one lane, or in the legs of two lanes), then the alternates (an empty
// number, an alternate placed in a lane, the same alternate twice). The first fault
// ends the check. Valid times that pass are rewritten in their 8-character form.
#include <QString>
#include <QStringList>

#include <vector>

#include "competition/HeatRows.h"

// One row of the alternates grid, as far as the check reads it.
struct AlternateCheckRow {
    QString number;
    bool hidden = false;  // cut or deleted through the Edit menu
};

struct HeatCheckInput {
    HeatRows lanes;  // time cells rewritten in place
    bool classUse = false;
    bool relay = false;
    int lapColumns = 0;  // the event's lap column count; laps 1 .. count - 1 are shown
    bool alternatesShown = false;
    std::vector<AlternateCheckRow> alternates;  // rows 1 .. the last row holding data
};

// Where a fault stands: the grid, and the cell to put the cursor on.
struct HeatFault {
    enum Grid { None, Lanes, Legs, Alternates } grid = None;
    int col = 0;
    int row = 0;   // the lane, the leg (Legs) or the alternates row
    int lane = 0;  // Legs: the lane whose leg it is
    QString message;
    explicit operator bool() const { return grid != None; }
};

HeatFault checkHeat(HeatCheckInput& in);
