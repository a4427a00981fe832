// The course conditions as the screen holds them: the lane-box swap rule, the
// touch-pad computation and loading through the same rules.
#include <gtest/gtest.h>

#include "setup/CourseConditions.h"
#include "meet/GameSetting.h"

namespace {

// Exercises the course conditions in memory, without a meet database. Choosing a lane's box swaps
// it with the lane that had it, so the ten lanes always hold the boxes 0 to 9 once each, and
// loading rows goes through the same rule. The held touch-pad value is worked out from the pool
// and the shown touch choice, and the tests follow when that happens and when a stored value is
// left alone. Lane counts outside the list are kept but reported as not shown.
std::array<int, 11> boxesOf(const CourseConditions& c) {
    std::array<int, 11> out{};
    for (int lane = 1; lane <= 10; ++lane) out[lane] = c.box(lane);
    return out;
}

// Gives every round 8 lanes, so tests about the pool and touch pads do not depend on the lane
// counts.
GameSetting stored(qint16 pool, qint16 touch) {
    GameSetting gs;
    gs.プール = pool;
    gs.タッチ板 = touch;
    subSetLaneCounts(gs, 8, 8, 8, 8);
    return gs;
}

}  // namespace

TEST(CourseConditions, ChoosingABoxSwapsItWithTheLaneThatHadIt) {
    struct Case {
        int lane;
        int column;
        std::array<int, 11> expected;  // lanes 1-10 (index 0 unused)
    };
    // Columns are box numbers, with the column headed 10 standing for box 0. In the first case
    // lane 2 gives up box 2 and takes 5, so lane 5, which had 5, ends with 2.
    const Case cases[] = {
        {2, 5, {0, 1, 5, 3, 4, 2, 6, 7, 8, 9, 0}},  // lane 5 takes box 2
        {3, 0, {0, 1, 2, 0, 4, 5, 6, 7, 8, 9, 3}},  // the column headed 10: lane 10 takes 3
        {4, 4, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0}},  // the box it has: nothing changes
        {10, 1, {0, 0, 2, 3, 4, 5, 6, 7, 8, 9, 1}},
    };
    for (const Case& c : cases) {
        CourseConditions course;
        course.chooseBox(c.lane, c.column);
        EXPECT_EQ(boxesOf(course), c.expected) << c.lane << "->" << c.column;
        EXPECT_TRUE(course.boxesArePermutation());
    }
}

TEST(CourseConditions, AnySequenceOfChoicesKeepsAPermutation) {
    CourseConditions course;
    // A fixed seed makes the 500 choices the same on every run, so a failing step number can be
    // reproduced. The unsigned arithmetic may wrap round without harm, and the shifts avoid the
    // low bits, which repeat quickly in such a generator.
    unsigned seed = 7;
    for (int i = 0; i < 500; ++i) {
        seed = seed * 1103515245u + 12345u;
        const int lane = 1 + static_cast<int>((seed >> 8) % 10);
        const int column = static_cast<int>((seed >> 16) % 10);
        const int before = course.box(lane);
        // The holder must be looked up before the choice, as the swap moves the box. The boxes are
        // a permutation at this point, so exactly one lane is found and 0 never remains.
        int holder = 0;
        for (int other = 1; other <= 10; ++other)
            if (course.box(other) == column) holder = other;
        course.chooseBox(lane, column);
        ASSERT_TRUE(course.boxesArePermutation()) << i;
        ASSERT_EQ(course.box(lane), column);
        // If the lane already had the box, it is its own holder and keeps it; otherwise the former
        // holder must now have the lane's earlier box.
        ASSERT_EQ(course.box(holder), holder == lane ? column : before);  // the two lanes swapped
    }
}

TEST(CourseConditions, LoadingDuplicateBoxesGoesThroughTheSwapRule) {
    CourseConditions course;
    const int stored[11] = {0, 1, 1, 3, 4, 5, 6, 7, 8, 9, 0};
    // Lane 2's row asks for box 1, which lane 1 already took, so lane 1 gets the 2 that lane 2
    // held until then. The later rows find their boxes in place.
    for (int lane = 1; lane <= 10; ++lane) ASSERT_TRUE(course.loadLaneRow(lane, stored[lane], true));
    EXPECT_EQ(course.box(1), 2);
    EXPECT_EQ(course.box(2), 1);
    EXPECT_TRUE(course.boxesArePermutation());
}

TEST(CourseConditions, BadLaneRowsStopLoading) {
    CourseConditions course;
    EXPECT_FALSE(course.loadLaneRow(11, 1, true));
    EXPECT_FALSE(course.loadLaneRow(0, 1, true));
    // 10 is the heading of a column, not a box number: that box is stored as 0. A Null box is
    // refused as well, but a Null use flag is accepted.
    EXPECT_FALSE(course.loadLaneRow(3, 10, true));
    EXPECT_FALSE(course.loadLaneRow(3, QVariant(), true));
    EXPECT_TRUE(course.loadLaneRow(3, 3, QVariant()));
    EXPECT_FALSE(course.laneUse(3));  // a Null flag reads as not used
}

TEST(CourseConditions, TouchPadsFollowThePoolAndTheEnds) {
    struct Case {
        int pool;
        int touch;
        qint16 held;
    };
    // Pools 1 and 2 hold the touch choice as it is, pools 3 and 4 hold it plus 2: pool 4 with
    // choice 2 gives 4, with choice 1 gives 3.
    const Case cases[] = {{1, 1, 1}, {2, 2, 2}, {3, 1, 3}, {4, 2, 4}, {4, 1, 3}};
    for (const Case& c : cases) {
        CourseConditions course;
        course.loadSettings(stored(1, 1));
        course.choosePool(c.pool);
        course.chooseTouch(c.touch);
        EXPECT_EQ(course.heldTouch(), c.held) << c.pool << "/" << c.touch;
        EXPECT_EQ(course.heldPool(), c.pool);
    }
}

TEST(CourseConditions, LoadingRunsTheTouchPadComputationOnlyWhenAChoiceChanges) {
    struct Case {
        qint16 pool;
        qint16 touch;
        int shownTouch;
        qint16 heldTouch;
    };
    // In the last row the stored 4 shows as choice 2, and because pool 2 differs from the starting
    // pool 1 the value is computed again: 2 replaces the stored 4.
    const Case cases[] = {
        {1, 1, 1, 1},
        {3, 1, 1, 3},  // 屋内・短水路 chosen at load: the computation gives 3
        {1, 3, 1, 3},  // pool 1 chosen already: the stored value stays
        {2, 4, 2, 2},
    };
    for (const Case& c : cases) {
        // Each case needs new conditions, since the result depends on whether the stored pool
        // differs from the pool 1 chosen at the start.
        CourseConditions course;
        ASSERT_TRUE(course.loadSettings(stored(c.pool, c.touch)));
        EXPECT_EQ(course.shownTouch(), c.shownTouch) << c.pool << "/" << c.touch;
        EXPECT_EQ(course.heldTouch(), c.heldTouch) << c.pool << "/" << c.touch;
        EXPECT_EQ(course.heldPool(), c.pool);
    }
    CourseConditions bad;
    EXPECT_FALSE(bad.loadSettings(stored(5, 1)));
}

TEST(CourseConditions, LaneCountsOutsideTheListAreKeptButNotShown) {
    GameSetting gs = stored(1, 1);
    subSetLaneCounts(gs, 12, 6, 10, 3);  // heats, timed finals, finals, semi-finals
    CourseConditions course;
    course.loadSettings(gs);
    EXPECT_EQ(course.laneCount(1), 12);
    EXPECT_FALSE(course.shownLaneCount(1).has_value());
    // The rounds are numbered differently here than in the call above: 1 heats, 2 semi-finals, 3
    // finals, 4 timed finals. The last argument, 3, therefore comes back as number 2, and the
    // second, 6, as number 4.
    EXPECT_EQ(course.laneCount(2), 3);  // 準決勝
    EXPECT_FALSE(course.shownLaneCount(2).has_value());
    EXPECT_EQ(course.shownLaneCount(3), 10);
    EXPECT_EQ(course.shownLaneCount(4), 6);
    // The unlisted 12 stays only until a count is chosen for that round.
    course.chooseLaneCount(1, 9);
    EXPECT_EQ(course.laneCount(1), 9);
}
