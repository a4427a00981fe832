// What the meet information screen takes from the meet: the meet year from April to
// March, the days of the meet, course and facility from プール, the timing side from
// タッチ板, the classes 1-99 and the first twenty pool conditions by their day.
#include <gtest/gtest.h>

#include "exchange/jpnsys/MeetSystemData.h"
#include "support/MeetFixture.h"
#include "support/ScriptedMsgBox.h"

namespace {

// January to March count toward the year before: 2011/02/05 gives 2010. The two days on either
// side of the change, 03/31 and 04/01, fix the boundary exactly.
TEST(MeetSystemDates, TheMeetYearRunsFromAprilToMarch) {
    EXPECT_EQ(meetYearOf(QStringLiteral("2011/02/05")), QStringLiteral("2010"));
    EXPECT_EQ(meetYearOf(QStringLiteral("2011/03/31")), QStringLiteral("2010"));
    EXPECT_EQ(meetYearOf(QStringLiteral("2011/04/01")), QStringLiteral("2011"));
    EXPECT_EQ(meetYearOf(QStringLiteral("2011/12/31")), QStringLiteral("2011"));
    EXPECT_EQ(meetYearOf(QString()), QString());
    // Both end days are counted, so a meet that starts and ends on one day lasts 1 day, not 0.
    EXPECT_EQ(meetDaysOf(QStringLiteral("2024/07/20"), QStringLiteral("2024/07/20")), QStringLiteral("1"));
    // July 30 and 31 plus August 1 and 2 make 4; the count has to work on real dates, since the
    // day numbers 30 and 2 alone would not give it across a month end.
    EXPECT_EQ(meetDaysOf(QStringLiteral("2024/07/30"), QStringLiteral("2024/08/02")), QStringLiteral("4"));
    // Without a last day the result stays empty instead of falling back to one day.
    EXPECT_EQ(meetDaysOf(QStringLiteral("2024/07/30"), QString()), QString());
    // The result is counted from 1, which leaves 0 free to mean a date outside the ten days or one
    // that can't be placed.
    EXPECT_EQ(poolConditionDay(QStringLiteral("2024/07/20"), QStringLiteral("2024/07/20")), 1);
    EXPECT_EQ(poolConditionDay(QStringLiteral("2024/07/20"), QStringLiteral("2024/07/29")), 10);
    EXPECT_EQ(poolConditionDay(QStringLiteral("2024/07/20"), QStringLiteral("2024/07/30")), 0);  // after the tenth day
    EXPECT_EQ(poolConditionDay(QStringLiteral("2024/07/20"), QStringLiteral("2024/07/19")), 0);  // before the first
    EXPECT_EQ(poolConditionDay(QString(), QStringLiteral("2024/07/19")), 0);
}

// loadMeetSystemData gets no meet as an argument, only a flag, so each test prepares the stored
// settings first and then loads. GoogleTest builds a new fixture for every test, so a setting
// changed in one test starts again from these values in the next.
class MeetSystemDataTest : public ::testing::Test {
protected:
    MeetSystemDataTest() {
        meet.setting(QStringLiteral("大会名1"), QStringLiteral("春季水泳大会"))
            .setting(QStringLiteral("大会名2"), QVariant())
            .setting(QStringLiteral("開催地"), QStringLiteral("市民プール"))
            .setting(QStringLiteral("始期間"), QStringLiteral("2011/02/05"))
            .setting(QStringLiteral("終期間"), QStringLiteral("2011/02/06"))
            .setting(QStringLiteral("プール"), 3)
            .setting(QStringLiteral("タッチ板"), 2);
    }
    MeetFixture meet;
    ScriptedMsgBox boxes;
};

TEST_F(MeetSystemDataTest, TheSettingsRow) {
    const MeetSystemData d = loadMeetSystemData(false);
    ASSERT_TRUE(d.settingsRead);
    EXPECT_EQ(d.name1, QStringLiteral("春季水泳大会"));
    // The second name was stored as a null value and must read as empty text. QString compares
    // null and empty as equal, so either would pass here.
    EXPECT_EQ(d.name2, QString());
    EXPECT_EQ(d.venue, QStringLiteral("市民プール"));
    EXPECT_EQ(d.year, QStringLiteral("2010"));
    EXPECT_EQ(d.firstDay, QStringLiteral("2011/02/05"));
    EXPECT_EQ(d.days, QStringLiteral("2"));
    EXPECT_EQ(d.course, 2);    // 短水路
    EXPECT_EQ(d.facility, 1);  // 屋内
    EXPECT_EQ(d.timingSide, 2);
    EXPECT_TRUE(d.classes.empty());
    EXPECT_TRUE(d.problems.isEmpty());
}

TEST_F(MeetSystemDataTest, PoolAndTouchPadsChooseTheirItems) {
    // Pool 1 and 2 give course 1, pool 3 and 4 give course 2; odd values give facility 1 and even
    // ones facility 2. Pool 5 or no value gives -1 for both. Touch values 1 and 3 give side 1, 2
    // and 4 give side 2, and a missing one gives 2.
    const struct {
        QVariant pool, touch;
        int course, facility, side;
    } cases[] = {{1, 1, 1, 1, 1}, {2, 3, 1, 2, 1}, {3, 4, 2, 1, 2},
                 {4, 2, 2, 2, 2}, {5, QVariant(), -1, -1, 2}, {QVariant(), 1, -1, -1, 1}};
    for (const auto& c : cases) {
        // Both settings are written on every pass, because the same meet is used throughout and a
        // value left alone would carry over from the case before.
        meet.setting(QStringLiteral("プール"), c.pool).setting(QStringLiteral("タッチ板"), c.touch);
        const MeetSystemData d = loadMeetSystemData(false);
        EXPECT_EQ(d.course, c.course) << c.pool.toString().toStdString();
        EXPECT_EQ(d.facility, c.facility) << c.pool.toString().toStdString();
        EXPECT_EQ(d.timingSide, c.side) << c.touch.toString().toStdString();
    }
}

TEST_F(MeetSystemDataTest, ClassesOneToNinetyNineInNumberOrderAndTheOthersNamed) {
    // Added out of number order, with 150 and 0 just to show both sides of the range 1-99.
    meet.addClass({.number = 12, .name = QStringLiteral("中学生")})
        .addClass({.number = 3, .name = QStringLiteral("小学生")})
        .addClass({.number = 150, .name = QStringLiteral("特別")})
        .addClass({.number = 0, .name = QStringLiteral("なし")});
    // The flag decides whether classes are loaded at all: with false the list is empty although
    // the meet has some.
    EXPECT_TRUE(loadMeetSystemData(false).classes.empty());
    const MeetSystemData d = loadMeetSystemData(true);
    ASSERT_EQ(d.classes.size(), 2u);
    EXPECT_EQ(d.classes[0], (std::pair<int, QString>{3, QStringLiteral("小学生")}));
    EXPECT_EQ(d.classes[1], (std::pair<int, QString>{12, QStringLiteral("中学生")}));
    // Numbers outside the range are reported, not silently dropped, and come in rising order
    // although 150 was added first.
    EXPECT_EQ(d.classesLeftOut, (QList<int>{0, 150}));
}

TEST_F(MeetSystemDataTest, TheFirstTwentyPoolConditionsByDayAndTime) {
    // The room temperature 0.0 is a stored value and must come back as 0.0, while the rows below
    // that lack the field give nullopt.
    meet.insert(QStringLiteral("プールコンディション"),
                {{"日付", "2011/02/06"}, {"時刻", "09:00"}, {"水温", 26.5}, {"室温", 0.0}});
    meet.insert(QStringLiteral("プールコンディション"), {{"日付", "2011/02/05"}, {"時刻", "13:00"}, {"水温", 27.0}});
    meet.insert(QStringLiteral("プールコンディション"), {{"日付", "2011/02/04"}, {"時刻", "10:00"}});
    // These make 23 rows in all, so three must fall away: the hours 17, 18 and 19 of the last day.
    for (int i = 0; i < 20; ++i)
        meet.insert(QStringLiteral("プールコンディション"), {{"日付", "2011/02/07"}, {"時刻", QStringLiteral("%1:00").arg(i, 2, 10, QChar(u'0'))}});
    const MeetSystemData d = loadMeetSystemData(false);
    ASSERT_EQ(d.pool.size(), 20u);
    EXPECT_EQ(d.pool[0], (PoolConditionEntry{0, QStringLiteral("10:00"), std::nullopt, std::nullopt}));  // before the first day
    EXPECT_EQ(d.pool[1], (PoolConditionEntry{1, QStringLiteral("13:00"), 27.0, std::nullopt}));
    EXPECT_EQ(d.pool[2], (PoolConditionEntry{2, QStringLiteral("09:00"), 26.5, 0.0}));
    // 2011/02/07 is day 3 although the meet ends on 02/06: the number is counted from the first
    // day and the last day does not limit it.
    EXPECT_EQ(d.pool[3].day, 3);
    // Three earlier rows come first, so index 19 holds hour 19 - 3 = 16.
    EXPECT_EQ(d.pool[19].time, QStringLiteral("16:00"));
}

// Days stored in other forms than the program's own (an older meet's "2011/2/5", the eight
// digits a date box reads) are ordered as the days they are, the first day too.
TEST_F(MeetSystemDataTest, PoolConditionsStoredInOtherFormsAreOrderedByTheirDays) {
    // Sorted as text, these rows would come out as 2011/02/06, 2011/2/5, 20110205, since "/" sorts
    // before "0" and "0" before "2". That is also the order they are inserted in, so only a
    // comparison of real dates passes.
    meet.setting(QStringLiteral("始期間"), QStringLiteral("2011/2/5")).setting(QStringLiteral("終期間"), QStringLiteral("20110206"));
    meet.insert(QStringLiteral("プールコンディション"), {{"日付", "2011/02/06"}, {"時刻", "09:00"}});
    meet.insert(QStringLiteral("プールコンディション"), {{"日付", "2011/2/5"}, {"時刻", "13:00"}});
    meet.insert(QStringLiteral("プールコンディション"), {{"日付", "20110205"}, {"時刻", "10:00"}});
    const MeetSystemData d = loadMeetSystemData(false);
    EXPECT_EQ(d.days, QStringLiteral("2"));
    ASSERT_EQ(d.pool.size(), 3u);
    // The first two rows are the same day in two spellings, so their times decide: 10:00 comes
    // before 13:00.
    EXPECT_EQ((std::vector<int>{d.pool[0].day, d.pool[1].day, d.pool[2].day}), (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(d.pool[0].time, QStringLiteral("10:00"));
    EXPECT_EQ(d.pool[1].time, QStringLiteral("13:00"));
}

TEST_F(MeetSystemDataTest, AMeetWithoutItsSettingsRowIsNotRead) {
    meet.exec(QStringLiteral("DELETE FROM 大会設定"));
    // Classes are asked for as well, yet the missing row alone makes the result count as not read.
    EXPECT_FALSE(loadMeetSystemData(true).settingsRead);
}

}  // namespace
