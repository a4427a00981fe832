// The check of a heat before its save, without the screen: the order of the tests,
// their exact messages and the cell each puts the cursor on, and the times it
// rewrites.
#include <gtest/gtest.h>

#include "competition/HeatCheck.h"

namespace {

using namespace heatcol;

// Eight lanes of a 100 m event (laps 25 m - 100 m shown).
HeatCheckInput heatOf(std::initializer_list<std::pair<int, QString>> numbers, bool relay = false) {
    HeatCheckInput in;
    in.lanes.rows.resize(8);
    in.relay = relay;
    in.lapColumns = lapColumnCount(relay ? 200 : 100);
    for (const auto& [lane, number] : numbers) in.lanes.lane(lane)[Number] = number;
    return in;
}

struct Expected {
    HeatFault::Grid grid;
    int col;
    int row;
    int lane;
    QString message;
};

void expectFault(HeatCheckInput in, const Expected& e, const char* what) {
    const HeatFault f = checkHeat(in);
    EXPECT_EQ(e.grid, f.grid) << what;
    EXPECT_EQ(e.message, f.message) << what;
    EXPECT_EQ(e.col, f.col) << what;
    EXPECT_EQ(e.row, f.row) << what;
    if (e.grid == HeatFault::Legs) EXPECT_EQ(e.lane, f.lane) << what;
}

TEST(HeatCheckTest, LaneFaultsComeInTheirOrderWithTheirMessages) {
    {
        HeatCheckInput in = heatOf({{2, "5"}, {5, "5"}});
        expectFault(in, {HeatFault::Lanes, Number, 2, 0, "5ｺｰｽの登録№と重複しています。確認して下さい。"}, "duplicate");
    }
    {
        HeatCheckInput in = heatOf({{1, "3"}});
        in.classUse = true;
        expectFault(in, {HeatFault::Lanes, Class, 1, 0, "ｸﾗｽを設定してください。"}, "class");
    }
    {
        HeatCheckInput in = heatOf({{1, "3"}});
        in.lanes.lane(1)[EntryTime] = QStringLiteral("1:7x");
        expectFault(in, {HeatFault::Lanes, EntryTime, 1, 0, "ｴﾝﾄﾘｰﾀｲﾑが正しく入力されていません。確認して下さい。"},
                    "entry time");
    }
    {
        // A bad time in lane 1 comes before a duplicate of lanes 3 and 4.
        HeatCheckInput in = heatOf({{1, "1"}, {3, "7"}, {4, "7"}});
        in.lanes.lane(1)[Goal] = QStringLiteral("abc");
        expectFault(in, {HeatFault::Lanes, Goal, 1, 0, "ﾀｲﾑが正しく入力されていません。確認して下さい。"}, "final time");
    }
    {
        HeatCheckInput in = heatOf({{2, "1"}});
        in.lanes.lane(2)[FirstLap + 1] = QStringLiteral("x");
        expectFault(in, {HeatFault::Lanes, FirstLap + 1, 2, 0, "50mのﾗｯﾌﾟが正しく入力されていません。確認して下さい。"},
                    "lap");
    }
    {
        HeatCheckInput in = heatOf({{3, "501"}}, true);
        in.lanes.lane(3)[Status] = QStringLiteral("2:失格");
        expectFault(in, {HeatFault::Lanes, DqLeg, 3, 0, "失格泳者が入力されていません。確認して下さい。"}, "dq leg");
        in.lanes.lane(3)[DqLeg] = QStringLiteral("   ");  // the blank item is a choice
        EXPECT_FALSE(checkHeat(in));
    }
}

TEST(HeatCheckTest, WhatIsNotLookedAtPassesAndTimesAreRewritten) {
    HeatCheckInput in = heatOf({{1, "3"}});
    // An empty lane is not tested, whatever it holds.
    in.lanes.lane(2)[Goal] = QStringLiteral("junk");
    in.lanes.lane(2)[Status] = QStringLiteral("2:失格");
    // A lap beyond the distance is hidden and never tested; the full-distance lap neither.
    in.lanes.lane(1)[FirstLap + 5] = QStringLiteral("junk");
    in.lanes.lane(1)[FirstLap + 4] = QStringLiteral("junk");
    in.lanes.lane(1)[FirstLap] = QStringLiteral("12.3");
    in.lanes.lane(1)[Goal] = QStringLiteral("1:5.2");
    // An individual event has no disqualified-leg test.
    in.lanes.lane(1)[Status] = QStringLiteral("2:失格");
    EXPECT_FALSE(checkHeat(in));
    EXPECT_EQ(QStringLiteral("   12.30"), in.lanes.lane(1)[FirstLap]);
    EXPECT_EQ(QStringLiteral(" 1:05.20"), in.lanes.lane(1)[Goal]);
    EXPECT_EQ(QStringLiteral("junk"), in.lanes.lane(2)[Goal]);
}

TEST(HeatCheckTest, ASwimmerInTwoLegsIsRefusedInOneLaneAndAcrossLanes) {
    HeatCheckInput in = heatOf({{1, "501"}, {2, "502"}}, true);
    auto legs = [&](int lane, std::initializer_list<int> numbers) {
        int k = 0;
        for (int n : numbers) in.lanes.lane(lane)[Leg1 + k++] = QString::number(n);
    };
    legs(1, {11, 12, 13, 14});
    legs(2, {21, 22, 23, 24});
    EXPECT_FALSE(checkHeat(in));

    legs(2, {21, 22, 21, 0});
    expectFault(in, {HeatFault::Legs, 1, 1, 2, "3泳者の選手と重複しています。確認して下さい。"}, "one lane");
    // Legs of 0 are no swimmer.
    legs(2, {21, 0, 23, 0});
    EXPECT_FALSE(checkHeat(in));
    // One swimmer cannot swim for two teams of the heat.
    legs(2, {21, 22, 12, 24});
    expectFault(in, {HeatFault::Legs, 1, 2, 1, "2ｺｰｽの3泳者の選手と重複しています。確認して下さい。"}, "two lanes");
    // Not tested in an individual event.
    in.relay = false;
    EXPECT_FALSE(checkHeat(in));
}

TEST(HeatCheckTest, AlternatesAreCheckedOnlyWhileShown) {
    HeatCheckInput in = heatOf({{4, "9"}});
    in.alternates = {{"7", false}, {"", false}, {"8", false}};
    EXPECT_FALSE(checkHeat(in)) << "hidden grid";
    in.alternatesShown = true;
    expectFault(in, {HeatFault::Alternates, 1, 2, 0, "正しい登録番号を入力してください。"}, "empty row");
    in.alternates[1].hidden = true;  // cut
    EXPECT_FALSE(checkHeat(in));
    in.alternates[1] = {"9", false};
    expectFault(in, {HeatFault::Alternates, 1, 2, 0, "補欠選手が、4ｺｰｽの選手と重複しています。確認して下さい。"},
                "in a lane");
    in.alternates[1] = {"8", false};
    expectFault(in, {HeatFault::Alternates, 1, 2, 0, "補欠選手が、3行目の補欠選手と重複しています。確認して下さい。"},
                "twice");
    in.alternates[2].hidden = true;
    EXPECT_FALSE(checkHeat(in));
    // Lane faults come first.
    in.alternates[0] = {"", false};
    in.lanes.lane(4)[Goal] = QStringLiteral("x");
    EXPECT_EQ(HeatFault::Lanes, checkHeat(in).grid);
}

}  // namespace
