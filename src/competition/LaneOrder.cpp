/*
 * Tells which lanes can be seeded and in what order they fill; closed lanes and lane rows numbered
 * outside 1 to 10 are passed over, which keeps the eleven-element flag arrays within bounds.
 */
#include "competition/LaneOrder.h"

#include "meet/GameSetting.h"

int LaneLayout::usableCount() const {
    int d = 0;
    for (int lane = 1; lane <= lanes && lane <= 10; ++lane) d += usable[size_t(lane)] ? 1 : 0;
    return d;
}

LaneLayout LaneLayout::allUsable(int lanes) {
    LaneLayout layout;
    layout.lanes = lanes;
    layout.usable.fill(true);
    layout.usable[0] = false;
    return layout;
}

LaneLayout LaneLayout::withClosed(int lanes, const std::vector<int>& closed) {
    LaneLayout layout = allUsable(lanes);
    for (int lane : closed)
        if (lane >= 1 && lane <= 10) layout.usable[size_t(lane)] = false;
    return layout;
}

int centreLane(int lanes) { return (lanes + 1) / 2; }

// With 8 lanes the centre is (8 + 1) / 2 = 4, and positions 1 to 8 give 4, 5, 3, 6, 2, 7, 1, 8.
int centreOutLane(int lanes, int position) {
    const int step = position / 2;
    return position % 2 == 1 ? centreLane(lanes) - step : centreLane(lanes) + step;
}

std::array<bool, 11> laneUseFlags(const std::vector<LaneUseRow>& rows) {
    std::array<bool, 11> flags{};
    for (const LaneUseRow& row : rows)
        if (row.number >= 1 && row.number <= 10) flags[size_t(row.number)] = row.usable;
    return flags;
}
