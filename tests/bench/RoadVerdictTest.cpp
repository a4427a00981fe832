/*
 * Checks judgeRoad, which turns a road's measured and baseline times into verdicts for disk, RAM
 * disk and growth, and the two growth ratios on their own. Figures are given in the order disk,
 * RAM disk, half size, with {} for a run that was not made. Many cases sit on a limit or just
 * beside it, so that a shifted limit shows up under the case's name.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "RoadVerdict.h"

namespace {

// overBaseline has the ceiling applied to the time beyond the baseline: a screen of 300 ms with
// 250 ms of waiting counts as 50 ms and passes, while 460 ms with the same wait counts as 210 ms
// and fails.
struct VerdictCase {
    std::string what;
    RoadKind kind;
    bool overBaseline;
    RoadFigures figures;
    RoadVerdict expected;
};

// The order is disk, RAM disk, growth, as in the expected values of the table.
constexpr RoadVerdict kPasses{true, true, true};

RoadTimes times(double measuredMs, double baselineMs) { return {measuredMs, baselineMs}; }

TEST(RoadVerdict, JudgesEachKindByItsOwnRule) {
    // The whole-meet cases bracket their limits by ratio. On disk 150/100 = 1.5 passes and 3.2/2 =
    // 1.6 fails; on the RAM disk 50/20 = 2.5 passes and 26/10 = 2.6 fails. Growth of 240/100 = 2.4
    // passes and 250/100 = 2.5 fails where the baseline only doubled, yet 260/100 = 2.6 passes
    // where the baseline itself grew 2.5 times.
    const VerdictCase cases[] = {
        // A felt road: its time, whatever its ratio.
        {"key far slower than its baseline but within 50 ms", RoadKind::Key, false, {times(49, 5), times(3, 0.3), {}}, kPasses},
        {"key exactly at its ceiling", RoadKind::Key, false, {times(50, 45), {}, {}}, kPasses},
        {"key over its ceiling though as fast as its baseline", RoadKind::Key, false, {times(50.5, 50), {}, {}},
         {false, true, true}},
        {"save of 79 ms on a disk whose sync alone takes 72 ms", RoadKind::Key, false, {times(79, 72), {}, {}},
         kPasses},
        {"save of 110 ms on a disk whose sync alone takes 60 ms", RoadKind::Key, false, {times(110, 60), {}, {}},
         {false, true, true}},
        {"key slow on the RAM disk only", RoadKind::Key, false, {times(10, 9), times(60, 1), {}}, {true, false, true}},
        {"screen of 199 ms, four times its baseline", RoadKind::Screen, false, {times(199, 50), {}, {}}, kPasses},
        {"screen of 201 ms", RoadKind::Screen, false, {times(201, 200), {}, {}}, {false, true, true}},
        {"screen of 300 ms that waits 250 ms for a process start", RoadKind::Screen, true, {times(300, 250), {}, {}},
         kPasses},
        {"screen 210 ms over what it waits for", RoadKind::Screen, true, {times(460, 250), {}, {}}, {false, true, true}},
        {"key whose half-size figure is none of its business", RoadKind::Key, false, {times(10, 9), {}, times(1, 9)},
         kPasses},
        // A whole-meet job: its ratio on either storage and its growth, however small its time.
        {"whole-meet job within all three", RoadKind::WholeMeet, false,
         {times(150, 100), times(50, 20), times(62.5, 50)}, kPasses},
        {"whole-meet job of 3 ms at 1.6 times its baseline", RoadKind::WholeMeet, false,
         {times(3.2, 2), {}, times(1.6, 1)}, {false, true, true}},
        {"whole-meet job at 2.6 times on the RAM disk", RoadKind::WholeMeet, false,
         {times(100, 100), times(26, 10), times(50, 50)}, {true, false, true}},
        {"whole-meet job growing 2.5 times for twice the work", RoadKind::WholeMeet, false,
         {times(250, 200), {}, times(100, 100)}, {true, true, false}},
        {"whole-meet job growing exactly 2.4 times", RoadKind::WholeMeet, false, {times(240, 200), {}, times(100, 90)},
         kPasses},
        {"whole-meet job growing 2.6 times where its baseline grew 2.5 times", RoadKind::WholeMeet, false,
         {times(260, 250), {}, times(100, 100)}, kPasses},
        {"whole-meet job growing 3.1 times where its baseline grew 2.5 times", RoadKind::WholeMeet, false,
         {times(310, 250), {}, times(100, 100)}, {true, true, false}},
        {"whole-meet job never run at half size", RoadKind::WholeMeet, false, {times(100, 100), {}, {}},
         {true, true, false}},
    };
    for (const VerdictCase& c : cases) {
        const RoadVerdict v = judgeRoad(c.kind, c.overBaseline, c.figures);
        EXPECT_EQ(v.disk, c.expected.disk) << c.what;
        EXPECT_EQ(v.ramDisk, c.expected.ramDisk) << c.what;
        EXPECT_EQ(v.growth, c.expected.growth) << c.what;
        // passes() is held to the conjunction of the three verdicts, so one failed verdict fails
        // the road.
        EXPECT_EQ(v.passes(), c.expected.disk && c.expected.ramDisk && c.expected.growth) << c.what;
    }
}

TEST(RoadVerdict, GrowthIsTheFullTimeOverTheHalfTime) {
    // 300/120 = 2.5 uses the measured times alone; the baselines 10 and 1 would give 10.
    EXPECT_DOUBLE_EQ(growth({times(300, 10), {}, times(120, 1)}), 2.5);
    // Without a half-size run the answer is 0 instead of a division by zero. judgeRoad must not
    // take that 0 for slow growth: the last case of the table above expects a failed growth
    // verdict.
    EXPECT_DOUBLE_EQ(growth({times(300, 10), {}, {}}), 0);
    EXPECT_DOUBLE_EQ(baselineGrowth({times(300, 10), {}, times(120, 4)}), 2.5);
    EXPECT_DOUBLE_EQ(baselineGrowth({times(300, 10), {}, {}}), 0);
}

}  // namespace
