#pragma once
// The placing step of the preliminary and timed-final seeding: given how many entrants
// an event has (in seeding order), the lanes of its round and the meet's seeding
// options, it decides the heat and lane of every entrant. Pure: no database, no window.
#include <QString>

#include <vector>

#include "competition/LaneOrder.h"

// The seeding options of the meet settings.
struct HeatFillingOptions {
    int iHan = 1;       // 1 単純, 2 平均, 3 混合, 4 単純(逆順), 5 自由設定, 6 混合(逆順)
    int iHan2 = 1;      // method 5: 1 centre-out lanes, 2 lanes 1, 2, 3 ... in turn
    int iHan3 = 1;      // method 5: 1 from heat 1 up, other values from the last heat down
    bool bAve = false;  // spread the entrants evenly over the heats
    int minimum = 3;    // 組内最少人数: fewest entrants wanted in the heat filled last
                        // (methods 3 and 6: at most the usable lanes)
};

// Why an event cannot be seeded; nothing is placed then.
enum class HeatRefusal {
    None,
    NoEntrants,      // "班組を行うエントリーがありません。"
    NoUsableLane,    // "割り当てる水路がありません。"
    TooManyHeats,    // more than 99 heats
    TooFewForMixed,  // methods 3 and 6 need 3 × d + 1 entrants
};

inline constexpr int kMaxHeats = 99;

struct HeatPlan {
    HeatRefusal refusal = HeatRefusal::None;
    QString message;    // the warning that goes with a refusal
    int heats = 0;      // f
    int lanes = 0;      // c
    int entrants = 0;   // N
    // Entrant of each heat (1 to f) and lane (1 to c): the 0-based position in the
    // seeding order, or -1 for an empty lane.
    std::vector<int> cells;

    bool ok() const { return refusal == HeatRefusal::None; }
    int at(int heat, int lane) const { return cells[size_t((heat - 1) * lanes + lane - 1)]; }
};

// The heats f for N entrants on d usable lanes: the least f with f × d >= N.
int heatCount(int entrants, int usableLanes);

// Places N entrants by the options' method.
HeatPlan planHeats(int entrants, const LaneLayout& layout, const HeatFillingOptions& options);
