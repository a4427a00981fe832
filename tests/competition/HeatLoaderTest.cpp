// Loading a heat without the screen: the lap columns by distance, the event members,
// the lane cells from the record master and the masters, and the messages of a broken
// meet.
#include <gtest/gtest.h>

#include "competition/HeatLoader.h"
#include "support/MeetFixture.h"
#include "support/ScriptedMsgBox.h"

namespace {

TEST(HeatColumnsTest, LapColumnsFollowTheDistance) {
    // Laps start at column 13, one for every 25 m, so the lap at a distance is in column 12 +
    // metres / 25: 50 m in 14, 1500 m in 72. lapColumnCount gives one more than there are laps,
    // 1500 / 25 + 1 = 61.
    struct Case { int metres; int count; int fullLap; QString lastCaption; };
    for (const Case& c : {Case{50, 3, 14, "50m"}, Case{100, 5, 16, "100m"}, Case{800, 33, 44, "800m"},
                          Case{1500, 61, 72, "1500m"}}) {
        EXPECT_EQ(c.count, lapColumnCount(c.metres)) << c.metres;
        EXPECT_EQ(c.fullLap, fullDistanceLapColumn(lapColumnCount(c.metres))) << c.metres;
        EXPECT_EQ(c.lastCaption, lapCaption(c.fullLap)) << c.metres;
    }
    EXPECT_EQ(44, splitLapColumn(false, 1500));  // the 800 m lap
    // 0 stands for no split column: the 800 m lap is a split within 1500 m, but not in the 800 m
    // itself.
    EXPECT_EQ(0, splitLapColumn(false, 800));
    EXPECT_EQ(0, splitLapColumn(false, 200));
    // In a relay the split is the first leg's time: a 400 m relay has legs of 100 m, so it is
    // column 12 + 100 / 25 = 16.
    EXPECT_EQ(16, splitLapColumn(true, 400));
    EXPECT_EQ(2, statusOfCell(QStringLiteral("2:失格")));
    EXPECT_EQ(0, statusOfCell(QString()));
    EXPECT_EQ(QStringLiteral("女子2"), sexCellText(2));
    EXPECT_EQ(2, sexOfCell(sexCellText(2)));
    EXPECT_EQ(QString(), shownTime(QStringLiteral("99:99.99")));
    // A stored # is shown as the digit 0; lane times further down are stored with one as well.
    EXPECT_EQ(QStringLiteral(" 1:0#.00").replace(u'#', u'0'), shownTime(QStringLiteral(" 1:0#.00")));
}

class HeatLoaderTest : public ::testing::Test {
protected:
    MeetFixture meet;
    ScriptedMsgBox boxes;
};

TEST_F(HeatLoaderTest, TheLanesOfAHeatComeWithTheirMastersTimesStatusesAndLaps) {
    meet.setting(QStringLiteral("団体名"), 1).setting(QStringLiteral("学校"), 2).setting(QStringLiteral("選手使用所属"), 2);
    meet.insert(QStringLiteral("加盟団体"), {{"加盟団体番号", 7}, {"加盟団体名称", "東京"}});
    meet.addEvent({.uid = 1, .sex = 1, .distance = QStringLiteral(" 100m"), .round = QStringLiteral("予選")});
    meet.addSwimmer({.number = 11, .name = QStringLiteral("山田"),
                     .extra = {{"主所属", 4}, {"所属名称２", "第二クラブ"}, {"学年", 3}, {"加盟団体番号", 7}}});
    meet.addSwimmer({.number = 12, .name = QStringLiteral("佐藤"), .extra = {{"主所属", 0}}});
    // ラップ１ is one string of 20 laps, nine characters each: offset 0 is the first lap, column 13,
    // and offset 9 the second, column 14.
    QString laps = QString(9 * 20, u' ');
    laps.replace(0, 9, QStringLiteral("   2#.50 "));
    laps.replace(9, 9, QStringLiteral("99:99.99 "));
    meet.addLane({.uid = 1, .heat = 1, .lane = 2, .swimmer = 11, .goal = QStringLiteral(" 1:0#.10 "),
                  .extra = {{"エントリータイム", "        "}, {"予選タイム", " 1:05.00 "}, {"ラップ１", laps},
                            {"事由入力ステータス", 4}, {"事由表示", 8}, {"新記録印刷マーク", "大会新"}}});
    meet.addLane({.uid = 1, .heat = 1, .lane = 5, .swimmer = 12,
                  .extra = {{"エントリータイム", "99:99.99 "}, {"事由入力ステータス", 2}, {"失格泳者", 3}}});
    // Swimmer number 0 means that nobody is entered; the number cell stays blank, yet the lane
    // keeps its time.
    meet.addLane({.uid = 1, .heat = 1, .lane = 6, .swimmer = 0, .goal = QStringLiteral("   59.00 ")});
    // Lane 50 is where an alternate is stored, beyond the lanes of the heat, so it must not add a
    // lane to the rows read below.
    meet.addLane({.uid = 1, .heat = 1, .lane = 50, .swimmer = 12});

    HeatEvent event;
    ASSERT_TRUE(loadHeatEvent(1, event));
    EXPECT_EQ(QStringLiteral("予選"), event.round);
    EXPECT_EQ(100, event.metres);
    EXPECT_EQ(1, event.table);
    // Lanes up to 6 are read below, so an event with fewer has to stop the test here.
    ASSERT_GE(event.lanes, 6);
    const HeatRows rows = loadHeatLanes(event, 1);
    EXPECT_EQ(event.lanes, rows.laneCount());
    const HeatLane& l2 = rows.lane(2);
    EXPECT_EQ(QStringLiteral("11"), l2[heatcol::Number]);
    EXPECT_EQ(QStringLiteral("山田"), l2[heatcol::Name]);
    EXPECT_EQ(QStringLiteral("第二クラブ"), l2[heatcol::Affiliation]);  // 主所属 4 takes slot 2
    EXPECT_EQ(QStringLiteral("東京"), l2[heatcol::Body]);
    EXPECT_EQ(QStringLiteral("3年"), l2[heatcol::School]);
    EXPECT_EQ(QStringLiteral(" 1:05.00 "), l2[heatcol::EntryTime]);  // the previous round's time
    EXPECT_EQ(QStringLiteral(" 1:00.10 "), l2[heatcol::Goal]);
    // Stored status 4 is shared by several cell texts; 事由表示 tells them apart, and 8 gives this
    // one.
    EXPECT_EQ(QStringLiteral("5:OP(失格)"), l2[heatcol::Status]);
    EXPECT_EQ(QStringLiteral("   20.50 "), l2[13]);
    EXPECT_EQ(QString(), l2[14]);  // "99:99.99" shows blank
    EXPECT_EQ(QStringLiteral("男子1"), l2[heatcol::SwimmerSex]);
    EXPECT_TRUE(l2[heatcol::PrintMark].startsWith(QStringLiteral("大会新")));

    const HeatLane& l5 = rows.lane(5);
    EXPECT_EQ(QString(), l5[heatcol::Affiliation]);
    EXPECT_EQ(QString(), l5[heatcol::EntryTime]);  // a stored 99:99.99 is no time
    EXPECT_EQ(QStringLiteral("2:失格"), l5[heatcol::Status]);
    EXPECT_EQ(QStringLiteral("3人目"), l5[heatcol::DqLeg]);

    const HeatLane& l6 = rows.lane(6);
    EXPECT_EQ(QString(), l6[heatcol::Number]);
    EXPECT_EQ(QStringLiteral("   59.00 "), l6[heatcol::Goal]);
    EXPECT_TRUE(rows.lane(1).isEmpty());
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(HeatLoaderTest, AMissingEventOrStrokeIsReported) {
    HeatEvent event;
    EXPECT_FALSE(loadHeatEvent(9, event));
    EXPECT_EQ(QStringList{"[GetListUp:ﾌﾟﾛｸﾞﾗﾑﾃｰﾌﾞﾙに対象のﾃﾞｰﾀがありません。このDBは使用できません。"}, boxes.prompts());
    // prompts() keeps what was shown before, so without clearing, the second comparison would also
    // see the first message.
    boxes.clear();
    meet.addEvent({.uid = 2, .stroke = QStringLiteral("水中歩行")});
    EXPECT_FALSE(loadHeatEvent(2, event));
    EXPECT_EQ(QStringList{"[GetListUp:存在しない種目が選択されています。このDBは使用できません。"}, boxes.prompts());
    // uid is set although the load failed, so only the return value tells whether the event can be
    // used.
    EXPECT_EQ(2, event.uid);
}

}  // namespace

// With ages printed, a swimmer's school cell is the age at the reference date, read from
// every form a birth date is stored in (the swimmer grid keeps one as it was typed).
TEST(HeatSchoolCellTest, TheAgeComesFromEveryStoredFormOfABirthDate) {
    HeatEvent event;
    event.school = 3;
    event.referenceDate = QDate(2026, 8, 1);
    // A birthday on the reference date itself counts: 2012-08-01 gives 14, while 2012/8/2 still
    // gives 13. An empty text, a day that does not exist and a birth after the reference date give
    // an empty cell. The two-digit ages come with a leading blank.
    const struct {
        const char* birth;
        const char* cell;
    } cases[] = {
        {"2012/04/02", " 14"}, {"2012/4/2", " 14"}, {"2012/08/2", " 13"}, {" 2012/8/2  ", " 13"},
        {"2012-08-01", " 14"}, {"", ""}, {"2012/02/30", ""}, {"2027/01/01", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(schoolCellOfSwimmer(event, QString(), 0, QString::fromUtf8(c.birth)), QString::fromUtf8(c.cell)) << c.birth;
}
