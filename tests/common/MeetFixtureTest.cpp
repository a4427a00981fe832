/*
 * Checks the meet fixture itself: constructing one opens a new meet file as gdbMain, its chained
 * calls add rows and fill in what a test leaves out, and extra columns override those defaults.
 * Each test builds its own fixture and reads the rows back by SQL. The order of the chained calls
 * matters, because later rows take values from earlier ones.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "common/MeetAccess.h"
#include "maintenance/DBCheck.h"
#include "support/MeetFixture.h"

namespace {

TEST(MeetFixture, AFreshMeetIsACurrentCopyOfTheTemplateOpenAsTheProgramsMeet) {
    MeetFixture meet;
    EXPECT_EQ(gdbMain.Name(), meet.path());
    // The template does not hold ACCESS_TABLE, so finding it here shows that the meet went through
    // more than a plain copy.
    EXPECT_TRUE(gdbMain.TableExists("ACCESS_TABLE"));
    EXPECT_EQ(funDBCheck(), kDBCheckCurrent);
    EXPECT_EQ(meet.count("レーンボックス"), 10);
    EXPECT_EQ(meet.count("大会設定"), 1);
}

TEST(MeetFixture, AddsRowsWithDefaultsDerivedFromWhatIsAlreadyThere) {
    MeetFixture meet;
    // The entry names no sex and takes 2 from swimmer 101, and the lane with uid 2 names no event
    // number and takes 10 from the second event, so swimmers and events must come before the rows
    // that refer to them.
    meet.setting("クラス分け", true)
        .addClass({.number = 2, .name = "中学生"})
        .addEvent({.sex = 2, .stroke = "背泳ぎ", .distance = "  50m", .classNo = 2})
        .addEvent({.eventNumber = 10, .stroke = "リレー", .distance = " 200m"})
        .addSwimmer({.number = 101, .sex = 2, .name = "山田花子"})
        .addEntry({.swimmer = 101, .stroke = "背泳ぎ", .distance = "  50m", .entryTime = "   35.20 "})
        .addTeam({.number = 7, .legs = {101, 102, 103, 104}})
        .addLane({.uid = 1, .heat = 2, .lane = 4, .swimmer = 101, .goal = "   34.99 "})
        .addLane({.uid = 2, .heat = 1, .lane = 3, .swimmer = 7, .legs = {101, 102}});

    EXPECT_TRUE(funClassUse());
    // Neither event is given a UID. They are numbered 1 and 2 in the order added, which is what
    // the uid of each lane refers to.
    EXPECT_EQ(meet.lastEventUid(), 2);
    EXPECT_EQ(meet.scalar("SELECT D0150 FROM mt1000").toInt(), 2);
    EXPECT_EQ(meet.scalar("SELECT 競技番号 FROM プログラム WHERE UID = 2").toInt(), 10);
    EXPECT_EQ(meet.scalar("SELECT 組 FROM プログラム WHERE UID = 1").toInt(), 2);  // grown to the heat
    EXPECT_EQ(meet.scalar("SELECT 性別 FROM エントリー WHERE 選手番号 = 101").toInt(), 2);  // the swimmer's
    EXPECT_EQ(meet.scalar("SELECT 所属名 FROM 所属 WHERE 所属番号 = 1").toString(), "テストクラブ");
    EXPECT_EQ(meet.scalar("SELECT 第４泳者 FROM チームマスター WHERE チーム番号 = 7").toInt(), 104);
    EXPECT_EQ(meet.scalar("SELECT 競技番号 FROM 記録マスター WHERE UID = 2").toInt(), 10);
    EXPECT_EQ(meet.scalar("SELECT 第2泳者 FROM 記録マスター WHERE UID = 2").toInt(), 102);
    EXPECT_EQ(meet.scalar("SELECT ゴール FROM 記録マスター WHERE UID = 1 AND 組 = 2 AND 水路 = 4").toString(),
              "   34.99 ");
    // A column left unset keeps the template's default.
    EXPECT_EQ(meet.scalar("SELECT 事由表示 FROM 記録マスター WHERE UID = 1").toInt(), 0);
}

TEST(MeetFixture, ExtraColumnsOverrideTheDefaultsUnderEitherSpelling) {
    MeetFixture meet;
    // The key is spelled with a half-width 1 while the column has a full-width １, so the override
    // must find the column by folded name.
    meet.addSwimmer({.number = 5, .extra = {{"所属名称1", "別クラブ"}, {"学年", 3}}});
    EXPECT_EQ(meet.scalar("SELECT 所属名称１ FROM 選手マスター").toString(), "別クラブ");
    EXPECT_EQ(meet.scalar("SELECT 学年 FROM 選手マスター").toInt(), 3);
}

TEST(MeetFixture, AColumnTheSchemaDoesNotHaveIsAMistakeOfTheTest) {
    MeetFixture meet;
    EXPECT_THROW(meet.setting("無い列", 1), std::runtime_error);
    EXPECT_THROW(meet.addClass({.extra = {{"無い列", 1}}}), std::runtime_error);
    EXPECT_THROW(meet.insert("無い表", {{"番号", 1}}), std::runtime_error);
}

}  // namespace
