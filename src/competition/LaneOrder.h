#pragma once
// The lanes of a round for seeding: how many lanes the round uses, which of them may
// receive an entrant, and the centre-out order in which a heat is filled.
#include <QString>

#include <array>
#include <vector>

#include "meet/LaneCounts.h"

struct GameSetting;

struct LaneLayout {
    int lanes = 8;                    // c: lanes the round uses, 4 to 10
    std::array<bool, 11> usable{};    // by lane number 1-10; element 0 unused

    bool isUsable(int lane) const { return lane >= 1 && lane <= lanes && lane <= 10 && usable[size_t(lane)]; }
    // d: the usable lanes among 1 to c, the capacity of one heat.
    int usableCount() const;

    // c lanes, every one of 1 to 10 usable.
    static LaneLayout allUsable(int lanes);
    // c lanes, the given ones closed.
    static LaneLayout withClosed(int lanes, const std::vector<int>& closed);
};

// The centre lane h of c lanes.
int centreLane(int lanes);

// The lane of position p (1 to c) of a heat: the centre lane, then one higher, one
// lower, two higher and so on.
int centreOutLane(int lanes, int position);


// One row of レーンボックス as far as seeding reads it.
struct LaneUseRow {
    int number = 0;      // 番号: the lane
    bool usable = false; // 班組使用水路
};

// The seeding flags by lane number. A lane without a row is closed; rows numbered
// outside 1 to 10 play no part.
std::array<bool, 11> laneUseFlags(const std::vector<LaneUseRow>& rows);
