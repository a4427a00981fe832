// Lane entry by number without the screen: the entry time of a preliminary, the class
// fallback, the previous round of a final (the semi-final first), a swimmer of the
// other sex, unknown numbers, and a number text that is no number.
#include <gtest/gtest.h>

#include "common/CodeTables.h"
#include "competition/HeatLoader.h"
#include "competition/LaneEntry.h"
#include "support/MeetFixture.h"
#include "support/ScriptedMsgBox.h"

namespace {

// Each test stores events, swimmers and entries or earlier results in a fresh meet, loads one
// event through event(), and passes it with the typed number text to lookUpLaneEntry. The returned
// LaneEntry carries flags (found, sexDiffers, noPreviousResult) beside the cell texts, so a
// swimmer can be found and still have an empty time cell. Rows have to be in the meet before the
// lookup that reads them. For a later round, funYosenCheck tells whether the meet has an earlier
// round to take times from.
class LaneEntryTest : public ::testing::Test {
protected:
    // Uses EXPECT_TRUE because the ASSERT macros return without a value and so cannot stand in a
    // function that returns a HeatEvent. The reference date is set after loading, so it replaces
    // whatever the load put there.
    HeatEvent event(int uid) {
        HeatEvent e;
        EXPECT_TRUE(loadHeatEvent(uid, e));
        e.referenceDate = QDate(2026, 8, 1);
        return e;
    }
    MeetFixture meet;
    ScriptedMsgBox boxes;
};

TEST_F(LaneEntryTest, APreliminaryTakesTheEntryTimeAndTheSexIsChecked) {
    meet.addEvent({.uid = 1, .sex = 1, .round = QStringLiteral("予選")});
    meet.addSwimmer({.number = 5, .sex = 1, .name = QStringLiteral("田中")});
    meet.addSwimmer({.number = 6, .sex = 2, .name = QStringLiteral("鈴木")});
    // The # is read as a zero: " 1:0#.50 " must come out as " 1:00.50 ".
    meet.addEntry({.swimmer = 5, .entryTime = QStringLiteral(" 1:0#.50 ")});
    // The entry is filed under sex 1 like the event, while swimmer 6 is of sex 2, so the
    // difference can only show from the swimmer's own row. The time 99:99.99 must not reach the
    // cell.
    meet.addEntry({.swimmer = 6, .sex = 1, .entryTime = QStringLiteral("99:99.99 ")});
    const HeatEvent e = event(1);

    LaneEntry five = lookUpLaneEntry(e, QStringLiteral("5"));
    EXPECT_TRUE(five.found);
    EXPECT_FALSE(five.sexDiffers);
    EXPECT_EQ(QStringLiteral("田中"), five.cells[heatcol::Name]);
    EXPECT_EQ(QStringLiteral("テストクラブ"), five.cells[heatcol::Affiliation]);
    EXPECT_EQ(QStringLiteral(" 1:00.50 "), five.cells[heatcol::EntryTime]);

    LaneEntry six = lookUpLaneEntry(e, QStringLiteral("6"));
    EXPECT_TRUE(six.sexDiffers);
    EXPECT_EQ(QString(), six.cells[heatcol::EntryTime]);

    EXPECT_FALSE(lookUpLaneEntry(e, QStringLiteral("77")).found);
    EXPECT_FALSE(lookUpLaneEntry(e, QString()).found);
    // Pasted unquoted into a query, this text would make the condition true for every row and
    // return a swimmer; it has to count as no number.
    EXPECT_FALSE(lookUpLaneEntry(e, QStringLiteral("5' OR '1'='1")).found);
}

TEST_F(LaneEntryTest, WithClassesAnEntryOfAnotherClassIsTakenWhenTheEventsClassHasNone) {
    meet.setting(QStringLiteral("クラス分け"), true);
    meet.addClass({.number = 1, .name = QStringLiteral("小学")}).addClass({.number = 2, .name = QStringLiteral("中学")});
    meet.addEvent({.uid = 1, .sex = 1, .round = QStringLiteral("タイム決勝"), .classNo = 1});
    meet.addSwimmer({.number = 5});
    // The only entry is in class 2 while the event is class 1, so both the class cell and the time
    // must come from this row.
    meet.addEntry({.swimmer = 5, .classNo = 2, .entryTime = QStringLiteral("   59.00 ")});
    const LaneEntry five = lookUpLaneEntry(event(1), QStringLiteral("5"));
    EXPECT_EQ(QStringLiteral("2:中学"), five.cells[heatcol::Class]);
    EXPECT_EQ(QStringLiteral("   59.00 "), five.cells[heatcol::EntryTime]);
}

TEST_F(LaneEntryTest, AFinalTakesTheSemiFinalResultBeforeThePreliminary) {
    meet.addEvent({.uid = 1, .sex = 1, .round = QStringLiteral("予選")});
    meet.addEvent({.uid = 2, .sex = 1, .round = QStringLiteral("準決勝")});
    meet.addEvent({.uid = 3, .sex = 1, .round = QStringLiteral("決勝")});
    meet.addSwimmer({.number = 5});
    meet.addSwimmer({.number = 6});
    meet.addLane({.uid = 1, .heat = 1, .lane = 4, .swimmer = 5, .goal = QStringLiteral(" 1:01.00 ")});
    // The two results differ so that the cell shows which round was read: 1:00.00 is the
    // semi-final, 1:01.00 the preliminary.
    meet.addLane({.uid = 2, .heat = 1, .lane = 4, .swimmer = 5, .goal = QStringLiteral(" 1:00.00 ")});
    const HeatEvent final = event(3);
    EXPECT_TRUE(funYosenCheck(final));
    EXPECT_EQ(QStringLiteral(" 1:00.00 "), lookUpLaneEntry(final, QStringLiteral("5")).cells[heatcol::EntryTime]);
    // Swimmer 6 swam in neither earlier round: still found, but flagged and without a time.
    const LaneEntry six = lookUpLaneEntry(final, QStringLiteral("6"));
    EXPECT_TRUE(six.found);
    EXPECT_TRUE(six.noPreviousResult);
    EXPECT_EQ(QString(), six.cells[heatcol::EntryTime]);
}

TEST_F(LaneEntryTest, ASemiFinalWithoutAPreliminaryShowsTheEventsClassAndNoWarning) {
    meet.addEvent({.uid = 2, .sex = 1, .round = QStringLiteral("準決勝"), .classNo = 4});
    meet.addSwimmer({.number = 5});
    const HeatEvent semi = event(2);
    EXPECT_FALSE(funYosenCheck(semi));
    const LaneEntry five = lookUpLaneEntry(semi, QStringLiteral("5"));
    // No earlier round exists, so a missing result is not flagged, unlike swimmer 6 in the final
    // above.
    EXPECT_FALSE(five.noPreviousResult);
    EXPECT_EQ(QStringLiteral("(ｸﾗｽ不明)"), five.cells[heatcol::Class]);
}

TEST_F(LaneEntryTest, TheCellsTheRecordMarksReadComeFromTheEntrantAndARelaysLeadOffSwimmer) {
    meet.addEvent({.uid = 1, .sex = 1, .round = QStringLiteral("予選")});
    meet.addEvent({.uid = 2, .sex = 3, .stroke = QStringLiteral("リレー"), .distance = QStringLiteral(" 200m"),
                   .round = QStringLiteral("予選")});
    meet.addSwimmer({.number = 5, .sex = 1, .extra = {{"学校", "一般"}}});
    meet.addSwimmer({.number = 6, .sex = 2, .extra = {{"学校", "中学"}}});
    // Swimmer 6 leads off and differs from both the team and swimmer 5 in school, so reading the
    // wrong leg or the team's row would change the result.
    meet.addTeam({.number = 501, .sex = 3, .legs = {6, 5}, .extra = {{"学校", "一般"}}});
    meet.addTeam({.number = 502, .sex = 3, .legs = {77}, .extra = {{"学校", "一般"}}});
    // The dereference needs the school text to be in the code table.
    const QString adult = QString::number(*funGet_StoC(3, QStringLiteral("一般")));
    const QString junior = QString::number(*funGet_StoC(3, QStringLiteral("中学")));
    // With equal codes the checks below could not tell the team's school from the swimmer's, so
    // the test stops here.
    ASSERT_NE(adult, junior);

    const LaneEntry five = lookUpLaneEntry(event(1), QStringLiteral("5"));
    EXPECT_EQ(adult, five.entrantSchool);
    EXPECT_EQ(adult, five.swimmerSchool);
    EXPECT_EQ(QStringLiteral("男子1"), five.swimmerSex);
    EXPECT_EQ(QString(), five.teamSex);

    // A relay: the team's school and sex, and its lead-off swimmer's.
    const LaneEntry team = lookUpLaneEntry(event(2), QStringLiteral("501"));
    EXPECT_EQ(adult, team.entrantSchool);
    EXPECT_EQ(junior, team.swimmerSchool);
    EXPECT_EQ(QStringLiteral("女子2"), team.swimmerSex);
    EXPECT_EQ(sexCellText(3), team.teamSex);
    // A lead-off swimmer the master lacks gives no swimmer cells.
    const LaneEntry unknownLeg = lookUpLaneEntry(event(2), QStringLiteral("502"));
    EXPECT_EQ(adult, unknownLeg.entrantSchool);
    EXPECT_EQ(QString(), unknownLeg.swimmerSchool);
    EXPECT_EQ(QString(), unknownLeg.swimmerSex);
}

}  // namespace
