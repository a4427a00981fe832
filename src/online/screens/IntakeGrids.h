#pragma once
// The three grids of the result intake (ONLINE) for its heat: the result grid (a row per
// lane, in the order the heat shows them), the lap grid (row r for lane r) and the
// event's records. It sets their columns, headers and widths for the heat loaded and shows
// the heat in them: texts, colours (a withdrawn or disqualified lane in grey, a lane
// without an entrant on grey, first place red and bold, a new record flashing, the typed
// columns in the correction colour), every shown column as wide as its widest value.
#include "online/screens/IntakeColumns.h"

class IntakeHeat;
class SpreadGrid;

class IntakeGrids : public IntakeColumns {
public:
    explicit IntakeGrids(const IntakeHeat& heat) : m_heat(heat) {}
    void attach(SpreadGrid* results, SpreadGrid* laps, SpreadGrid* records) {
        vasOnline = results;
        vasOnlineLap = laps;
        vasNewRec = records;
    }

    // Columns, headers, widths, locks and rows for the heat loaded.
    void init();
    // Every lane as the heat holds it: `editing` in the correction mode, `flashOn` the
    // flash's bright half.
    void show(bool editing, bool flashOn);
    void showLane(int row, int lane) const;
    void showLapRow(int lane) const;
    // The colours of every row, the flash at `flashOn`.
    void colourRows(bool flashOn);
    // The result grid's row of a lane; 0 when none shows it.
    int rowOf(int lane) const;

private:
    void colourRow(int row, int lane) const;

    SpreadGrid* vasOnline = nullptr;
    SpreadGrid* vasOnlineLap = nullptr;
    SpreadGrid* vasNewRec = nullptr;
    const IntakeHeat& m_heat;
    bool m_editing = false;
    bool m_flashOn = false;
};
