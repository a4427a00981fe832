#pragma once
// What the start-time timetable reads of the programme time settings screen while
// both are open: the calculation mode, the half-day start times and the heat time
// (or heat interval) of each stroke and distance, read afresh at every calculation.
#include <QString>

class IProgTimeSettings {
public:
    virtual ~IProgTimeSettings() = default;
    // 1: entry-time calculation (the mode check box ticked); 0: manual calculation.
    virtual int calcType() const = 0;
    // Rows of the start grid: two per meet day (morning, afternoon).
    virtual int startRowCount() const = 0;
    // The start cell of row 1..startRowCount() (day d: 2d - 1 morning, 2d afternoon).
    virtual QString startCell(int row) const = 0;
    // The cell of distance column 1..7 and stroke row 1.. of the heat-time grid;
    // "" outside the grid.
    virtual QString eventCell(int col, int row) const = 0;
};
