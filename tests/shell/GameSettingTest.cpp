/*
 * Checks the values the shell derives from plain settings: lane counts by round code, lap length,
 * the two-digit key, and the two ten-character lane strings. The lane tests start from a full set
 * of ten rows and spoil single rows, so each expected string differs from the full one only where
 * a rule applies.
 */
#include <gtest/gtest.h>

#include "shell/GameSetting.h"

namespace {

TEST(GameSettingDerived, LaneCountsFollowTheRoundCode) {
    GameSetting gs;
    // The fill with -1 shows which entries the call leaves alone: 0 and 8 to 10 keep it.
    gs.iLaneCount.fill(-1);
    subSetLaneCounts(gs, 8, 9, 10, 7);
    // index: round code (1 予選, 2 タイム決勝, 3 決勝, 4 Ｂ決勝, 5 スイムオフ, 6 準決勝, 7 Ａ決勝)
    const std::array<qint16, 11> expected = {-1, 8, 9, 10, 10, 10, 7, 10, -1, -1, -1};
    EXPECT_EQ(gs.iLaneCount, expected);
}

TEST(GameSettingDerived, LapLengthFromTheTouchPadSetting) {
    const std::pair<qint16, qint16> cases[] = {{1, 50}, {2, 100}, {3, 25}, {4, 50}, {0, 25}, {5, 25}};
    for (const auto& [touchPad, lap] : cases) EXPECT_EQ(funLapLength(touchPad), lap) << touchPad;
}

TEST(GameSettingDerived, CalcKeyJoinsFldbAndFldd) {
    EXPECT_EQ(funCalcKey(2, 3), "23");
    EXPECT_EQ(funCalcKey(1, 1), "11");
    EXPECT_EQ(funCalcKey(4, 3), "43");
}

std::vector<LaneBoxRow> fullLaneBox() {
    std::vector<LaneBoxRow> rows;
    // The box digit is the lane's units digit, so lane 10 is written as 0 and ends the string.
    for (int lane = 1; lane <= 10; ++lane) rows.push_back({lane, lane % 10, true});
    return rows;
}

TEST(LaneBoxStrings, AllLanesPresentAndUsed) {
    QString box, use;
    subLaneBoxStrings(fullLaneBox(), box, use);
    EXPECT_EQ(box, "1234567890");
    EXPECT_EQ(use, "1111111111");
}

TEST(LaneBoxStrings, MissingRowCountsAsItsOwnLaneAndUsable) {
    std::vector<LaneBoxRow> rows = fullLaneBox();
    rows.erase(rows.begin() + 3);  // lane 4
    // With lane 4 erased the rows are lanes 1, 2, 3, 5, 6, 7 and on, so index 5 is lane 7.
    rows[5].班組使用水路 = false;   // lane 7
    QString box, use;
    subLaneBoxStrings(rows, box, use);
    EXPECT_EQ(box, "1234567890");
    EXPECT_EQ(use, "1111110111");
}

TEST(LaneBoxStrings, BoxDigitNullAndFlagRules) {
    std::vector<LaneBoxRow> rows = fullLaneBox();
    rows[1].レーンボックス = 12;          // two digits: units digit
    rows[2].レーンボックス = QVariant();  // Null box: 0
    rows[4].班組使用水路 = QVariant();    // Null flag: not used
    rows.push_back({1, 7, false});       // a second row of lane 1 does not count
    QString box, use;
    subLaneBoxStrings(rows, box, use);
    EXPECT_EQ(box, "1204567890");
    EXPECT_EQ(use, "1111011111");
}

TEST(LaneBoxStrings, NoRowsGiveTheDefault) {
    QString box = "x", use = "y";
    subLaneBoxStrings({}, box, use);
    EXPECT_EQ(box, "1234567890");
    EXPECT_EQ(use, "1111111111");
}

}  // namespace
