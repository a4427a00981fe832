// The placing step of the preliminary seeding, from tables: heats and lanes of every
// method on eight lanes (entrants numbered 1, 2, 3 ... in seeding order, "-" for an
// empty lane), the lane order of 4 to 10 lanes and the refusals.
#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <map>
#include <set>

#include "competition/HeatFilling.h"
#include "competition/LaneOrder.h"
#include "meet/GameSetting.h"

namespace {

// Lanes 1 to c of one heat: entrant numbers counted from 1, "-" for an empty lane.
QString heatText(const HeatPlan& plan, int heat) {
    QStringList cells;
    for (int lane = 1; lane <= plan.lanes; ++lane) {
        const int e = plan.at(heat, lane);
        // HeatPlan::at gives entrants counted from 0 and a negative number for an empty lane; the
        // tables count from 1, so entrant 0 reads as 1.
        cells << (e < 0 ? QStringLiteral("-") : QString::number(e + 1));
    }
    return cells.join(u' ');
}

// Left out, the last two arguments mean no 数平均化 and a 組内最少人数 of 3; iHan2 and iHan3 keep the values
// HeatFillingOptions starts with.
HeatFillingOptions method(int iHan, bool bAve = false, int minimum = 3) {
    HeatFillingOptions o;
    o.iHan = iHan;
    o.bAve = bAve;
    o.minimum = minimum;
    return o;
}

// Method 5 with both of its choices set. In the tables below iHan2 = 2 fills the lanes from 1
// upwards instead of from the centre, and iHan3 decides where entrant 1 sits: 1 for heat 1, 2 for
// the last heat.
HeatFillingOptions freeSetting(int iHan2, int iHan3) {
    HeatFillingOptions o = method(5);
    o.iHan2 = iHan2;
    o.iHan3 = iHan3;
    return o;
}

struct Example {
    const char* name;
    LaneLayout layout;
    HeatFillingOptions options;
    int entrants;
    // Sorted by heat, so the last key is the highest heat. A table may leave heats out, as the one
    // for 40 entrants does, but it has to list the last heat, which is compared with the planned
    // count.
    std::map<int, const char*> heats;  // heat -> lanes 1..c
};

// Every entrant sits in exactly one usable lane of a heat 1 to f.
void expectEveryEntrantOnce(const HeatPlan& plan, const LaneLayout& layout) {
    std::set<int> seen;
    for (int heat = 1; heat <= plan.heats; ++heat)
        for (int lane = 1; lane <= plan.lanes; ++lane) {
            const int e = plan.at(heat, lane);
            if (e < 0) continue;
            EXPECT_TRUE(layout.isUsable(lane)) << "heat " << heat << " lane " << lane;
            EXPECT_TRUE(seen.insert(e).second) << "entrant " << e + 1 << " placed twice";
        }
    // With doubles caught above, a size equal to the entrant count means that nobody was left out.
    EXPECT_EQ(plan.entrants, int(seen.size()));
}

}  // namespace

// 単純 fills heats one after another from the last: 17 entrants need 3 heats, and heat 2 gives up
// two places so that heat 1 reaches the minimum of 3, hence 8, 6 and 3. 数平均化 spreads the same 17
// as 6, 6 and 5. 平均 deals the entrants in turn to heats 3, 2 and 1, so heat 3 gets 1, 4, 7 and so
// on.
TEST(HeatFilling, WorkedExamplesOnEightLanes) {
    const LaneLayout eight = LaneLayout::allUsable(8);
    const LaneLayout outerClosed = LaneLayout::withClosed(8, {1, 8});
    // 混合 deals the first entrants in turn to the three last heats and fills the others one after
    // another: of 25, three are kept back for heat 1, and the 22 dealt make 8, 7 and 7. The
    // reversed methods, 4 and 6, number the same heats from 1 upwards. In 最少8人, eight of nine
    // entrants are kept for heat 1, so entrant 1 swims alone in heat 2.
    const Example examples[] = {
        {"単純 17", eight, method(1), 17,
         {{3, "7 5 3 1 2 4 6 8"}, {2, "- 13 11 9 10 12 14 -"}, {1, "- - 17 15 16 - - -"}}},
        {"単純 数平均化 17", eight, method(1, true), 17,
         {{3, "- 5 3 1 2 4 6 -"}, {2, "- 11 9 7 8 10 12 -"}, {1, "- 17 15 13 14 16 - -"}}},
        {"単純(逆順) 17", eight, method(4), 17,
         {{1, "7 5 3 1 2 4 6 8"}, {2, "- 13 11 9 10 12 14 -"}, {3, "- - 17 15 16 - - -"}}},
        {"平均 17", eight, method(2), 17,
         {{3, "- 13 7 1 4 10 16 -"}, {2, "- 14 8 2 5 11 17 -"}, {1, "- 15 9 3 6 12 - -"}}},
        {"混合 25", eight, method(3), 25,
         {{4, "19 13 7 1 4 10 16 22"},
          {3, "20 14 8 2 5 11 17 -"},
          {2, "21 15 9 3 6 12 18 -"},
          {1, "- - 25 23 24 - - -"}}},
        {"混合 30", eight, method(3), 30,
         {{4, "19 13 7 1 4 10 16 22"},
          {3, "20 14 8 2 5 11 17 23"},
          {2, "21 15 9 3 6 12 18 24"},
          {1, "- 29 27 25 26 28 30 -"}}},
        {"混合 数平均化 40", eight, method(3, true), 40,
         {{5, "19 13 7 1 4 10 16 22"}, {2, "31 29 27 25 26 28 30 32"}, {1, "39 37 35 33 34 36 38 40"}}},
        {"混合(逆順) 25", eight, method(6), 25,
         {{1, "19 13 7 1 4 10 16 22"},
          {2, "20 14 8 2 5 11 17 -"},
          {3, "21 15 9 3 6 12 18 -"},
          {4, "- - 25 23 24 - - -"}}},
        {"自由設定 水路順 1組目 12", eight, freeSetting(2, 1), 12,
         {{1, "1 2 3 4 5 6 7 8"}, {2, "9 10 11 12 - - - -"}}},
        {"自由設定 水路順 最終組 12", eight, freeSetting(2, 2), 12,
         {{2, "1 2 3 4 5 6 7 8"}, {1, "9 10 11 12 - - - -"}}},
        {"単純 最少8人 9", eight, method(1, false, 8), 9,
         {{2, "- - - 1 - - - -"}, {1, "8 6 4 2 3 5 7 9"}}},
        {"単純 1・8水路閉鎖 14", outerClosed, method(1), 14,
         {{3, "- 5 3 1 2 4 6 -"}, {2, "- 11 9 7 8 10 - -"}, {1, "- - 14 12 13 - - -"}}},
        {"平均 1・8水路閉鎖 14", outerClosed, method(2), 14,
         {{3, "- 13 7 1 4 10 - -"}, {2, "- 14 8 2 5 11 - -"}, {1, "- - 9 3 6 12 - -"}}},
        {"10水路 単純 11", LaneLayout::allUsable(10), method(1), 11,
         {{2, "- 7 5 3 1 2 4 6 8 -"}, {1, "- - - 11 9 10 - - - -"}}},
    };
    for (const Example& ex : examples) {
        SCOPED_TRACE(ex.name);
        const HeatPlan plan = planHeats(ex.entrants, ex.layout, ex.options);
        ASSERT_TRUE(plan.ok()) << plan.message.toStdString();
        EXPECT_EQ(ex.heats.rbegin()->first, plan.heats);
        for (const auto& [heat, lanes] : ex.heats)
            EXPECT_EQ(QString::fromUtf8(lanes), heatText(plan, heat)) << "heat " << heat;
        expectEveryEntrantOnce(plan, ex.layout);
    }
}

TEST(HeatFilling, MixedMethodsNeedThreeHeatsAndOneMore) {
    for (int iHan : {3, 6}) {
        SCOPED_TRACE(iHan);
        // On eight lanes 24 entrants just fill the three heats dealt in turn and leave nobody for
        // a fourth; 3 x 8 + 1 = 25 is the smallest count these methods take, and the message names
        // it.
        const HeatPlan plan = planHeats(24, LaneLayout::allUsable(8), method(iHan));
        EXPECT_EQ(HeatRefusal::TooFewForMixed, plan.refusal);
        EXPECT_EQ(QStringLiteral("この班組パターンでは25人以上のエントリー者が必要です。"), plan.message);
        EXPECT_TRUE(plan.cells.empty());
    }
}

TEST(HeatFilling, FiveEntrantsMakeOneHeatWithEveryCentreOutMethod) {
    // 3 and 6 are missing because they refuse fewer than 25 entrants on eight lanes. Method 5 runs
    // with iHan2 and iHan3 untouched, so this also holds those defaults to centre-out filling.
    for (int iHan : {1, 2, 4, 5}) {
        SCOPED_TRACE(iHan);
        const HeatPlan plan = planHeats(5, LaneLayout::allUsable(8), method(iHan));
        ASSERT_TRUE(plan.ok());
        EXPECT_EQ(1, plan.heats);
        EXPECT_EQ(QStringLiteral("- 5 3 1 2 4 - -"), heatText(plan, 1));
    }
}

TEST(HeatFilling, HeatCountsAndRefusals) {
    const LaneLayout eight = LaneLayout::allUsable(8);
    // 792 entrants on eight lanes are 99 heats and are seeded; 793 are refused.
    const HeatPlan most = planHeats(792, eight, method(1));
    ASSERT_TRUE(most.ok());
    EXPECT_EQ(99, most.heats);
    expectEveryEntrantOnce(most, eight);
    const HeatPlan tooMany = planHeats(793, eight, method(1));
    EXPECT_EQ(HeatRefusal::TooManyHeats, tooMany.refusal);
    EXPECT_EQ(QStringLiteral("１種目の組数が１００組以上になりました。\r\n100組　　ｴﾝﾄﾘｰ数：793\r\n班組が行えません。"),
              tooMany.message);

    EXPECT_EQ(HeatRefusal::NoEntrants, planHeats(0, eight, method(1)).refusal);
    // With all four lanes closed the usable count is 0, which no heat count can be divided by, so
    // this has to end in a refusal.
    const HeatPlan noLane = planHeats(5, LaneLayout::withClosed(4, {1, 2, 3, 4}), method(1));
    EXPECT_EQ(HeatRefusal::NoUsableLane, noLane.refusal);
    EXPECT_EQ(QStringLiteral("割り当てる水路がありません。"), noLane.message);

    // Closed lanes shrink a heat: Int((N + 5) / 6) heats with lanes 1 and 8 closed.
    EXPECT_EQ(3, planHeats(13, LaneLayout::withClosed(8, {1, 8}), method(1)).heats);
    EXPECT_EQ(2, planHeats(12, LaneLayout::withClosed(8, {1, 8}), method(1)).heats);
    // A six-lane round ignores the flags of lanes 7 to 10.
    const LaneLayout six = LaneLayout::allUsable(6);
    EXPECT_EQ(6, six.usableCount());
    const HeatPlan sixLanes = planHeats(7, six, method(1));
    // lanes is the width of the layout and not the usable count: with lanes 1 and 8 closed the
    // tables above still have eight cells to a heat.
    EXPECT_EQ(6, sixLanes.lanes);
    EXPECT_EQ(2, sixLanes.heats);
}

TEST(HeatFilling, EveryMethodPlacesEveryEntrantWithEveryMinimum) {
    // Odd counts, closed lanes and every 組内最少人数 with and without 数平均化: each
    // entrant ends in exactly one usable lane of heats 1 to f.
    const LaneLayout layouts[] = {LaneLayout::allUsable(8), LaneLayout::withClosed(8, {1, 8}),
                                  LaneLayout::allUsable(5), LaneLayout::withClosed(10, {2, 5, 9})};
    for (const LaneLayout& layout : layouts)
        for (int iHan = 1; iHan <= 6; ++iHan)
            for (int minimum = 3; minimum <= 10; ++minimum)
                for (bool bAve : {false, true})
                    for (int n : {1, 2, 7, 9, 13, 17, 25, 26, 33, 41, 57}) {
                        SCOPED_TRACE(testing::Message() << "lanes " << layout.lanes << " d " << layout.usableCount()
                                                        << " method " << iHan << " minimum " << minimum
                                                        << " bAve " << bAve << " N " << n);
                        HeatFillingOptions o = method(iHan, bAve, minimum);
                        // The choices of method 5 are taken from n in place of two more loops: 7
                        // gives 2 and 2, 9 gives 2 and 1, 26 gives 1 and 2.
                        o.iHan2 = 1 + n % 2;
                        o.iHan3 = 1 + (n / 2) % 2;
                        const HeatPlan plan = planHeats(n, layout, o);
                        const int d = layout.usableCount();
                        // The limit follows the usable lanes: eight open lanes need 25 entrants,
                        // the same eight with 1 and 8 closed only 19.
                        if ((iHan == 3 || iHan == 6) && n < 3 * d + 1) {
                            EXPECT_EQ(HeatRefusal::TooFewForMixed, plan.refusal);
                            continue;
                        }
                        ASSERT_TRUE(plan.ok());
                        // Neither the minimum nor 数平均化 may change the number of heats; they only
                        // move entrants between heats.
                        EXPECT_EQ(heatCount(n, d), plan.heats);
                        expectEveryEntrantOnce(plan, layout);
                    }
}

TEST(HeatFilling, MixedMethodWithAMinimumAboveTheLanesSeedsEveryEntrant) {
    // Eight lanes, 組内最少人数 10, 26 entrants: the circle phase stops with eight left,
    // which fill heat 1.
    const LaneLayout eight = LaneLayout::allUsable(8);
    // The minimum of 10 counts as 8, the lanes there are, so 26 - 8 = 18 entrants are dealt in
    // turn, six to each of heats 4, 3 and 2. Entrants 19 to 26 then fill heat 1 from the centre,
    // 19 in lane 4 and 26 in lane 8.
    const HeatPlan plan = planHeats(26, eight, method(3, false, 10));
    ASSERT_TRUE(plan.ok());
    EXPECT_EQ(4, plan.heats);
    EXPECT_EQ(QStringLiteral("- 13 7 1 4 10 16 -"), heatText(plan, 4));
    EXPECT_EQ(QStringLiteral("25 23 21 19 20 22 24 26"), heatText(plan, 1));
    expectEveryEntrantOnce(plan, eight);
    const HeatPlan mirrored = planHeats(26, eight, method(6, false, 10));
    ASSERT_TRUE(mirrored.ok());
    EXPECT_EQ(QStringLiteral("25 23 21 19 20 22 24 26"), heatText(mirrored, 4));
}

TEST(HeatFilling, MixedMethodsTakeTheUsableLanesAsTheirMinimumWhenItIsAbove) {
    // Four lanes, 17 entrants, 組内最少人数 6 (read as 4): the circle phase fills heats 5,
    // 4 and 3; of the five left, heat 1 (filled last) takes four, not one.
    const LaneLayout four = LaneLayout::allUsable(4);
    // (17 + 3) / 4 = 5 heats. Twelve entrants are dealt in turn, 1, 4, 7 and 10 to heat 5, where
    // the lane order 2, 3, 1, 4 gives 7 1 4 10. Entrants 13 to 17 are left: four are kept for heat
    // 1, so heat 2 gets 13 alone.
    const HeatPlan plan = planHeats(17, four, method(3, false, 6));
    ASSERT_TRUE(plan.ok());
    EXPECT_EQ(QStringLiteral("7 1 4 10"), heatText(plan, 5));
    EXPECT_EQ(QStringLiteral("- 13 - -"), heatText(plan, 2));
    EXPECT_EQ(QStringLiteral("16 14 15 17"), heatText(plan, 1));
    // Heat h of method 3 is heat 6 - h here: 2 becomes 4 and 1 becomes 5.
    const HeatPlan mirrored = planHeats(17, four, method(6, false, 6));
    EXPECT_EQ(QStringLiteral("- 13 - -"), heatText(mirrored, 4));
    EXPECT_EQ(QStringLiteral("16 14 15 17"), heatText(mirrored, 5));
}

TEST(HeatFilling, MixedMethodsOverEveryLaneCountAndClosedLanePattern) {
    // Every lane count, every pattern of closed lanes, every 組内最少人数, with and
    // without 数平均化, for entrant counts of four to six heats: every entrant sits once
    // in a usable lane, no heat stays empty, and the heats after the circle phase hold
    // at least the minimum (the usable lanes when the minimum is above them) in the heat
    // filled last, or differ by one at most when spread evenly.
    int plans = 0;
    for (int c = 4; c <= 10; ++c)
        for (int mask = 1; mask < (1 << c); ++mask) {
            // Bit lane - 1 of the mask stands for an open lane: with c = 4, mask 5 opens lanes 1
            // and 3 and closes 2 and 4. The masks start at 1 because a layout with every lane
            // closed is refused.
            std::vector<int> closed;
            for (int lane = 1; lane <= c; ++lane)
                if (!(mask & (1 << (lane - 1)))) closed.push_back(lane);
            const LaneLayout layout = LaneLayout::withClosed(c, closed);
            const int d = layout.usableCount();
            for (int iHan : {3, 6})
                for (int minimum = 3; minimum <= 10; ++minimum)
                    for (bool bAve : {false, true})
                        for (int n : {3 * d + 1, 3 * d + 2, 4 * d - 1, 4 * d, 4 * d + 1, 5 * d, 5 * d + 1, 6 * d}) {
                            // This skips a count only for a single usable lane: with d = 1, 4 * d
                            // - 1 is 3, below the 4 that the mixed methods need.
                            if (n < 3 * d + 1) continue;
                            const HeatPlan plan = planHeats(n, layout, method(iHan, bAve, minimum));
                            ++plans;
                            // A lambda, because an assertion evaluates what is streamed into it
                            // only when it fails; the text is not built for each of the many
                            // plans.
                            const auto where = [&] {
                                return testing::Message() << "lanes " << c << " closed mask " << mask << " method "
                                                          << iHan << " minimum " << minimum << " bAve " << bAve
                                                          << " N " << n;
                            };
                            ASSERT_TRUE(plan.ok()) << where();
                            ASSERT_EQ(heatCount(n, d), plan.heats) << where();
                            std::vector<int> counts(size_t(plan.heats) + 1, 0);
                            std::set<int> seen;
                            for (int heat = 1; heat <= plan.heats; ++heat)
                                for (int lane = 1; lane <= c; ++lane) {
                                    const int e = plan.at(heat, lane);
                                    if (e < 0) continue;
                                    ASSERT_TRUE(layout.isUsable(lane)) << where();
                                    ASSERT_TRUE(seen.insert(e).second) << where();
                                    ++counts[size_t(heat)];
                                }
                            ASSERT_EQ(n, int(seen.size())) << where();
                            for (int heat = 1; heat <= plan.heats; ++heat) ASSERT_GT(counts[size_t(heat)], 0) << where();
                            // The heats of the second phase, in the order they are filled.
                            std::vector<int> second;
                            // Three heats belong to the circle phase. Method 3 gives it the
                            // highest ones and then goes down to heat 1; method 6 gives it heats 1
                            // to 3 and goes up from 4. With five heats this reads heats 2, 1 or 4,
                            // 5, so back() is the heat filled last.
                            for (int k = 0; k < plan.heats - 3; ++k)
                                second.push_back(counts[size_t(iHan == 3 ? plan.heats - 3 - k : 4 + k)]);
                            int rest = 0;
                            for (int v : second) rest += v;
                            if (bAve) {
                                // second cannot be empty here, as these plans have four heats or
                                // more; the iterators could not be dereferenced otherwise.
                                const auto [low, high] = std::minmax_element(second.begin(), second.end());
                                ASSERT_LE(*high - *low, 1) << where();
                            } else {
                                // For 17 entrants on four lanes with a minimum of 6, rest is 5 and
                                // the bound is min(6, 4, 5) = 4, the four entrants of heat 1.
                                ASSERT_GE(second.back(), std::min({minimum, d, rest})) << where();
                            }
                        }
        }
    // The loops come to about half a million plans; this bound fails if a changed loop or skip
    // quietly drops most of them.
    EXPECT_GT(plans, 100000);
}

TEST(LaneOrder, CentreOutForFourToTenLanes) {
    // The first lane is (c + 1) / 2, rounded down: the middle one for odd c, the lower of the two
    // middle ones for even c. From there the order alternates upwards and downwards, ending at
    // lane c for even c and at lane 1 for odd c.
    const std::map<int, std::vector<int>> orders = {
        {4, {2, 3, 1, 4}},
        {5, {3, 4, 2, 5, 1}},
        {6, {3, 4, 2, 5, 1, 6}},
        {7, {4, 5, 3, 6, 2, 7, 1}},
        {8, {4, 5, 3, 6, 2, 7, 1, 8}},
        {9, {5, 6, 4, 7, 3, 8, 2, 9, 1}},
        {10, {5, 6, 4, 7, 3, 8, 2, 9, 1, 10}},
    };
    for (const auto& [c, lanes] : orders) {
        SCOPED_TRACE(c);
        std::vector<int> got;
        for (int p = 1; p <= c; ++p) got.push_back(centreOutLane(c, p));
        EXPECT_EQ(lanes, got);
    }
}

TEST(LaneOrder, EveryLaneBoxClosesItsLaneInEveryHeat) {
    // Each lane 1 to c closed on its own, for 4 to 10 lanes: a heat holds c - 1
    // entrants in the centre-out order without that lane, and the lane stays empty.
    for (int c = 4; c <= 10; ++c)
        for (int closed = 1; closed <= c; ++closed) {
            SCOPED_TRACE(testing::Message() << c << " lanes, lane " << closed << " closed");
            const LaneLayout layout = LaneLayout::withClosed(c, {closed});
            EXPECT_EQ(c - 1, layout.usableCount());
            const int n = 2 * (c - 1) + 1;
            // The entrants make two full heats and one over, for c = 8 seven, seven and one.
            // Method 4 fills heat 1 first, and a minimum of 1 lets the third heat hold that single
            // entrant; with 3, heat 2 would give up two places and not be full below.
            const HeatPlan plan = planHeats(n, layout, method(4, false, 1));
            ASSERT_TRUE(plan.ok());
            ASSERT_EQ(3, plan.heats);
            std::vector<int> expected;
            for (int p = 1; p <= c; ++p)
                if (centreOutLane(c, p) != closed) expected.push_back(centreOutLane(c, p));
            for (int heat = 1; heat <= 2; ++heat) {
                EXPECT_EQ(-1, plan.at(heat, closed));
                for (size_t k = 0; k < expected.size(); ++k)
                    EXPECT_EQ(int((heat - 1) * (c - 1) + k), plan.at(heat, expected[k])) << "position " << k + 1;
            }
            // The one left over takes the first open lane of the order: lane 4 of eight, or lane 5
            // when 4 is the closed one.
            EXPECT_EQ(n - 1, plan.at(3, expected[0]));
        }
}

TEST(LaneOrder, RoundLanesAndLaneBoxRows) {
    GameSetting gs;
    // The counts go in the order preliminary, timed final, final, semi-final; the semi-final comes
    // after the finals, so 9 and 5 are easily swapped.
    subSetLaneCounts(gs, 6, 7, 9, 5);
    EXPECT_EQ(6, roundLaneCount(gs, QStringLiteral("予選")));
    EXPECT_EQ(7, roundLaneCount(gs, QStringLiteral("タイム決勝")));
    EXPECT_EQ(5, roundLaneCount(gs, QStringLiteral("準決勝")));
    for (const char* final : {"決勝", "Ａ決勝", "Ｂ決勝"}) EXPECT_EQ(9, roundLaneCount(gs, QString::fromUtf8(final)));
    EXPECT_EQ(10, roundLaneCount(gs, QStringLiteral("スイムオフ")));

    // A lane without a row is closed; rows numbered 0, 11 and above play no part.
    const auto flags = laneUseFlags({{3, true}, {1, true}, {11, true}, {0, true}, {2, false}, {10, true}});
    EXPECT_TRUE(flags[1]);
    EXPECT_FALSE(flags[2]);
    EXPECT_TRUE(flags[3]);
    EXPECT_FALSE(flags[4]);
    EXPECT_TRUE(flags[10]);
    // Flags are indexed by lane number, so slot 0 belongs to no lane and stays false although a
    // row numbered 0 is ticked.
    EXPECT_FALSE(flags[0]);
}
