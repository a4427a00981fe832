/*
 * Keeps shown choices apart from the held values a save writes, because a stored value may have no
 * option to show it. Choosing a pool or touch option recomputes the held touch-pad code, and
 * choosing a box moves the lane that had it. Loading goes through the same methods and then puts
 * the stored codes back over the computed ones.
 */
#include "setup/CourseConditions.h"

#include <QVariant>

#include "meet/GameSetting.h"

CourseConditions::CourseConditions() {
    for (int lane = 1; lane <= kLanes; ++lane) {
        // Lanes count from 1; index 0 of both arrays stays unused.
        m_box[lane] = lane % 10;
        m_use[lane] = true;
    }
}

int CourseConditions::roundCode(int round) {
    static constexpr int kCodes[kRounds + 1] = {0, 1, 6, 3, 2};
    return kCodes[round];
}

bool CourseConditions::loadSettings(const GameSetting& gs) {
    for (int round = 1; round <= kRounds; ++round) {
        const qint16 stored = gs.iLaneCount[roundCode(round)];
        if (stored >= kMinLanes && stored <= kMaxLanes) m_shownCount[round] = stored;
        m_laneCount[round] = stored;  // kept also when no item shows it
    }
    chooseTouch(gs.タッチ板 == 2 || gs.タッチ板 == 4 ? 2 : 1);
    // Puts back the stored code, but choosePool below recomputes it when the pool changes: on a
    // new object, stored 0 stays 0 with pool 1 and becomes 3 with pool 3.
    m_heldTouch = gs.タッチ板;
    if (gs.プール < 1 || gs.プール > 4) return false;
    choosePool(gs.プール);
    m_heldPool = gs.プール;
    return true;
}

bool CourseConditions::loadLaneRow(const QVariant& number, const QVariant& box, const QVariant& used) {
    bool ok = false;
    const int lane = number.toInt(&ok);
    if (number.isNull() || !ok || lane < 1 || lane > kLanes) return false;
    const int column = box.toInt(&ok);
    if (box.isNull() || !ok || column < 0 || column > 9) return false;
    chooseBox(lane, column);
    setLaneUse(lane, !used.isNull() && used.toBool());
    return true;
}

void CourseConditions::chooseLaneCount(int round, int count) {
    m_shownCount.at(round) = count;
    m_laneCount.at(round) = static_cast<qint16>(count);
}

void CourseConditions::choosePool(int pool) {
    if (pool == m_shownPool) return;
    m_shownPool = pool;
    m_heldPool = static_cast<qint16>(pool);
    touchPadComputation();
}

void CourseConditions::chooseTouch(int option) {
    if (option == m_shownTouch) return;
    m_shownTouch = option;
    touchPadComputation();
}

void CourseConditions::touchPadComputation() {
    const bool longCourse = m_shownPool == 1 || m_shownPool == 2;
    const bool bothEnds = m_shownTouch == 1;
    // Long course gives 1 or 2, short course 3 or 4; the odd code is both ends.
    m_heldTouch = longCourse ? (bothEnds ? 1 : 2) : (bothEnds ? 3 : 4);
}

void CourseConditions::chooseBox(int lane, int column) {
    if (m_box.at(lane) == column) return;
    m_box[lane] = column;
    // The new box must be set first, as subOptSet reads m_box. Lane 3 to box 5 displaces lane 5,
    // which gets the free box 3; the nested call then finds no clash and ends.
    subOptSet(column, lane);
}

void CourseConditions::setLaneUse(int lane, bool used) { m_use.at(lane) = used; }

void CourseConditions::subOptSet(int column, int lane) {
    std::array<int, 11> owner{};  // lane owning each column 0-10; 0 = none
    // The moved lane claims its box before the loop, so the other holder counts as displaced.
    owner[column] = lane;
    int displaced = 0;
    for (int b = 1; b <= kLanes; ++b) {
        if (b == lane) continue;
        const int c = m_box[b];
        if (owner[c] != 0)
            displaced = b;
        else
            owner[c] = b;
    }
    if (displaced == 0) return;
    for (int c = 0; c <= 9; ++c) {
        if (owner[c] == 0) {
            chooseBox(displaced, c);
            return;
        }
    }
}

bool CourseConditions::boxesArePermutation() const {
    std::array<bool, 10> seen{};
    for (int lane = 1; lane <= kLanes; ++lane) {
        // The range test comes first because the value then indexes `seen`.
        if (m_box[lane] < 0 || m_box[lane] > 9 || seen[m_box[lane]]) return false;
        seen[m_box[lane]] = true;
    }
    return true;
}
