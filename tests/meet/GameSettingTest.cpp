/*
 * Checks how a GameSetting record is filled: first the helpers that derive values, called with
 * plain arguments, then funGetGameSetting run against a small meet database. Lane counts, lap
 * length, the calc key and the lane box strings are tested in both parts, so a failure in the
 * second part alone points at the reading of the columns. The load tests share a fixture: each
 * arranges the stored rows with SQL, loads into gs, then compares the fields and, where it
 * matters, the message boxes shown.
 */
#include <gtest/gtest.h>

#include "meet/GameSetting.h"

namespace {

TEST(GameSettingDerived, LaneCountsFollowTheRoundCode) {
    GameSetting gs;
    // The -1 marks show which slots the helper leaves alone: 0 and 8 to 10 must still hold it
    // afterwards.
    gs.iLaneCount.fill(-1);
    // Code 1 takes the 8, code 2 the 9 and code 6 the 7; codes 3, 4, 5 and 7 share the third
    // argument, 10.
    subSetLaneCounts(gs, 8, 9, 10, 7);
    // index: round code (1 予選, 2 タイム決勝, 3 決勝, 4 Ｂ決勝, 5 スイムオフ, 6 準決勝, 7 Ａ決勝)
    const std::array<qint16, 11> expected = {-1, 8, 9, 10, 10, 10, 7, 10, -1, -1, -1};
    EXPECT_EQ(gs.iLaneCount, expected);
}

TEST(GameSettingDerived, LapLengthFromTheTouchPadSetting) {
    // 0 and 5 lie outside the settings 1 to 4 and fall back to 25, the same length as setting 3.
    const std::pair<qint16, qint16> cases[] = {{1, 50}, {2, 100}, {3, 25}, {4, 50}, {0, 25}, {5, 25}};
    for (const auto& [touchPad, lap] : cases) EXPECT_EQ(funLapLength(touchPad), lap) << touchPad;
}

TEST(GameSettingDerived, CalcKeyJoinsFldbAndFldd) {
    // The digits are joined as text with FLDB first, neither added nor swapped.
    EXPECT_EQ(funCalcKey(2, 3), "23");
    EXPECT_EQ(funCalcKey(1, 1), "11");
    EXPECT_EQ(funCalcKey(4, 3), "43");
}

std::vector<LaneBoxRow> fullLaneBox() {
    std::vector<LaneBoxRow> rows;
    // Each lane has one digit in the strings, so lane 10 is given box 0.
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
    // The erase moved the later rows down by one, so lane 7 is at index 5, not 6.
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
    // Filled beforehand to prove that the outputs are replaced, not appended to.
    QString box = "x", use = "y";
    subLaneBoxStrings({}, box, use);
    EXPECT_EQ(box, "1234567890");
    EXPECT_EQ(use, "1111111111");
}

}  // namespace

// ---- Loading from the meet ----

#include "common/ShiftJisText.h"
#include "common/TextTestSupport.h"
#include "common/VbText.h"
#include "support/ScriptedMsgBox.h"
#include "support/SmallMeet.h"

namespace {

class LoadGameSetting : public ::testing::Test {
protected:
    void set(const QString& column, const QVariant& value) {
        // A column name cannot be bound as a parameter, so it goes into the SQL text; the value is
        // bound, which lets QVariant() store Null.
        meet.exec(QStringLiteral("UPDATE 大会設定 SET %1 = ?").arg(column), {value});
    }
    SmallMeet meet;
    ScriptedMsgBox boxes;
    GameSetting gs;
};

TEST_F(LoadGameSetting, NewMeetRow) {
    ASSERT_TRUE(funGetGameSetting(gs));
    EXPECT_TRUE(boxes.prompts().isEmpty());
    // Text fields come back padded with blanks to their fixed width, even when nothing is entered.
    EXPECT_EQ(gs.大会名1, vbSpace(50));
    EXPECT_EQ(gs.備考, vbSpace(200));
    EXPECT_EQ(gs.基準日, vbSpace(10));
    EXPECT_FALSE(gs.クラス分け);
    EXPECT_EQ(gs.タッチ板, 1);
    EXPECT_EQ(gs.iLapLength, 50);
    EXPECT_EQ(gs.組内最少人数, 3);
    EXPECT_EQ(gs.印刷用競技番号, 2);
    EXPECT_EQ(gs.iUseDantai, 2);
    EXPECT_EQ(gs.sCalcKey, "11");
    EXPECT_TRUE(gs.bStartList);
    EXPECT_FALSE(gs.P4Relay);
    EXPECT_EQ(gs.iBaseAge, 1);  // Null: the default
    const std::array<qint16, 11> lanes = {0, 8, 8, 8, 8, 8, 8, 8, 0, 0, 0};
    EXPECT_EQ(gs.iLaneCount, lanes);
    EXPECT_EQ(gs.sLaneBox, "1234567890");
    EXPECT_EQ(gs.sLaneUse, "1111111111");
}

TEST_F(LoadGameSetting, ReadsEachColumnWithItsWidthAndDefault) {
    set("大会名1", QString(25, u'東') + "ab");  // 52 bytes
    set("始期間", "2026/07/20");
    set("基準日", "2026/04/01");
    set("使用水路予選", 10);
    set("使用水路タイム決勝", 9);
    set("使用水路決勝", 6);
    set("使用水路準決勝", 7);
    set("タッチ板", 3);
    set("FLDB", 2);
    set("FLDD", 3);
    set("組内最少人数", QVariant());
    set("新記録上段", QVariant());
    set("プール", QVariant());
    set("クラス分け", true);
    set("bStartList", false);
    ASSERT_TRUE(funGetGameSetting(gs));
    // Each 東 takes two bytes, so 25 of them fill the 50 bytes and the "ab" is cut off.
    EXPECT_EQ(gs.大会名1, QString(25, u'東'));
    EXPECT_EQ(funStrLenB(gs.大会名1), 50);
    EXPECT_EQ(gs.始期間, "2026/07/20");
    EXPECT_EQ(gs.基準日, "2026/04/01");
    const std::array<qint16, 11> lanes = {0, 10, 9, 6, 6, 6, 7, 6, 0, 0, 0};
    EXPECT_EQ(gs.iLaneCount, lanes);
    EXPECT_EQ(gs.iLapLength, 25);
    EXPECT_EQ(gs.sCalcKey, "23");
    // Null does not become 0 everywhere: these three columns fall back to 3, 0 and 1.
    EXPECT_EQ(gs.組内最少人数, 3);
    EXPECT_EQ(gs.新記録上段, 0);
    EXPECT_EQ(gs.プール, 1);
    EXPECT_TRUE(gs.クラス分け);
    EXPECT_FALSE(gs.bStartList);
}

TEST_F(LoadGameSetting, HalvedCharacterAtTheCutBecomesABlank) {
    set("大会名1", "a" + QString(30, u'東'));  // byte 50 is the first half of a character
    ASSERT_TRUE(funGetGameSetting(gs));
    // 1 + 24 × 2 = 49 bytes are whole characters; the blank stands in for the split one and keeps
    // the width at 50.
    EXPECT_EQ(gs.大会名1, "a" + QString(24, u'東') + " ");
}

TEST_F(LoadGameSetting, ReferenceDateFallsBackToTheFirstDay) {
    set("始期間", "2026/07/20");
    set("基準日", "   ");
    ASSERT_TRUE(funGetGameSetting(gs));
    EXPECT_EQ(gs.基準日, "2026/07/20");
}

TEST_F(LoadGameSetting, NullYesNoAndLaneCountsDoNotStopTheLoad) {
    set("P4Relay", QVariant());
    set("bNew", QVariant());
    set("使用水路決勝", QVariant());
    set("タッチ板", QVariant());
    ASSERT_TRUE(funGetGameSetting(gs));
    EXPECT_FALSE(gs.P4Relay);
    EXPECT_FALSE(gs.bNew);
    EXPECT_EQ(gs.iLaneCount[3], kNewMeetLaneCount);
    // A Null touch pad setting is not read as 0, for which funLapLength gives 25.
    EXPECT_EQ(gs.iLapLength, 50);
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

TEST_F(LoadGameSetting, LaneBoxRows) {
    meet.exec("DELETE FROM レーンボックス WHERE 番号 = 4");
    meet.exec("UPDATE レーンボックス SET 班組使用水路 = 0 WHERE 番号 = 7");
    meet.exec("UPDATE レーンボックス SET レーンボックス = 12 WHERE 番号 = 2");
    ASSERT_TRUE(funGetGameSetting(gs));
    EXPECT_EQ(gs.sLaneBox, "1234567890");
    EXPECT_EQ(gs.sLaneUse, "1111110111");
}

TEST_F(LoadGameSetting, NoSettingsRowLeavesTheRecord) {
    meet.exec("DELETE FROM 大会設定");
    gs.大会名1 = "前の大会";
    gs.FLDB = 4;
    EXPECT_FALSE(funGetGameSetting(gs));
    EXPECT_EQ(gs.大会名1, "前の大会");
    EXPECT_EQ(gs.FLDB, 4);
    // ASSERT, because the next line indexes the list and must not run when it is empty.
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_EQ(boxes.prompts()[0], "[funGetGameSetting:大会設定の管理ﾃｰﾌﾞﾙがありません。このDBは使用できません。");
    EXPECT_EQ(boxes.last().icon(), vbCritical);
}

TEST_F(LoadGameSetting, MissingColumnIsReported) {
    meet.exec("ALTER TABLE 大会設定 DROP COLUMN iBaseAge");
    EXPECT_FALSE(funGetGameSetting(gs));
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_TRUE(boxes.prompts()[0].startsWith("[funGetGameSetting:3265]")) << boxes.prompts()[0].toStdString();
}

}  // namespace

#include "platform/db/MeetConnection.h"

namespace {

TEST_F(LoadGameSetting, FailingLoadLeavesTheCallersTransactionPending) {
    gwsMain.BeginTrans();
    meet.exec("UPDATE 大会設定 SET FLDB = 4");
    meet.exec("DROP TABLE レーンボックス");
    gs.sLaneBox = "unchanged";
    // Unlike a missing settings row, an error midway leaves gs partly filled, so a caller cannot
    // rely on the old record after false.
    EXPECT_FALSE(funGetGameSetting(gs));
    EXPECT_EQ(gs.FLDB, 4);               // read before the error
    EXPECT_EQ(gs.sLaneBox, "unchanged");  // the lane-box step failed
    // The load neither commits nor rolls back on failure; ending the transaction stays with
    // whoever began it.
    EXPECT_EQ(gwsMain.transactionLevel(), 1);
    gwsMain.Rollback();
    // The rollback brought back both the dropped table and the old FLDB, so the same record now
    // loads completely.
    EXPECT_TRUE(funGetGameSetting(gs));
    EXPECT_EQ(gs.FLDB, 1);
    EXPECT_EQ(gs.sLaneBox, "1234567890");
}

}  // namespace
