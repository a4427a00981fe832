// The judging of grades and standards: ages at the reference date, the split and
// lead-off codes of an event, and the re-judging of an event's stored results on a
// fixture meet: what each row gets, what a judgement not chosen keeps, a relay judged
// by its lead-off swimmer, a changed standard judged again, heats another holder has
// marked, and a failure in the middle of an event.
#include <QDate>

#include "JudgingMeet.h"
#include "competition/EventRejudging.h"
#include "competition/FinalsSeeding.h"
#include "competition/GradeJudging.h"
#include "platform/db/MeetConnection.h"
#include "meet/GameSetting.h"
#include "meet/WriteMarks.h"
#include "support/StatementTrap.h"

namespace {

TEST(SplitAndLeadOff, FromTheEventsStrokeDistanceAndTable) {
    const struct {
        qint16 stroke, distance, table;
        const char* strokeText;
        const char* splitStroke;
        const char* splitDistance;
        qint16 leadStroke, leadDistance;
    } cases[] = {
        {1, 7, 1, "自由形", "自由形", " 800m", 0, 0},       // 1500 m freestyle: the 800 m split
        {1, 6, 1, "自由形", "", "", 0, 0},                  // 800 m freestyle: none
        {2, 7, 1, "背泳ぎ", "", "", 0, 0},
        {6, 4, 2, "リレー", "自由形", "  50m", 1, 2},       // 4 x 50 m: the first leg
        {6, 6, 2, "リレー", "自由形", " 200m", 1, 4},
        {7, 5, 2, "メドレーリレー", "背泳ぎ", " 100m", 2, 3},
        {7, 3, 2, "メドレーリレー", "背泳ぎ", "  25m", 2, 1},
        {6, 7, 2, "リレー", "", "", 0, 0},                  // beyond 800 m: none
    };
    for (const auto& c : cases) {
        JudgeEvent event;
        event.found = true;
        event.ps.iKindSort = c.stroke;
        event.ps.iDisSort = c.distance;
        event.ps.iKindTable = c.table;
        event.ps.種目 = QString::fromUtf8(c.strokeText);
        setSplitAndLeadOff(event, {true, true});
        const std::string label = std::to_string(c.stroke) + "/" + std::to_string(c.distance);
        EXPECT_EQ(QString::fromUtf8(c.splitStroke), event.splitStroke) << label;
        EXPECT_EQ(QString::fromUtf8(c.splitDistance), event.splitDistance) << label;
        EXPECT_EQ(c.leadStroke, event.leadStroke) << label;
        EXPECT_EQ(c.leadDistance, event.leadDistance) << label;

        setSplitAndLeadOff(event, {false, false});  // codes only for the judgements chosen
        EXPECT_TRUE(event.splitStroke.isEmpty() && event.splitDistance.isEmpty()) << label;
        EXPECT_EQ(0, event.leadStroke + event.leadDistance) << label;
    }
    JudgeEvent missing;  // an event not loaded has neither
    missing.ps.iKindSort = 1;
    missing.ps.iDisSort = 7;
    setSplitAndLeadOff(missing, {true, true});
    EXPECT_TRUE(missing.splitDistance.isEmpty());
}

class EventRejudgingTest : public JudgingMeet {
protected:
    EventRejudge run(int eventNumber, JudgeChoice choice = {true, true}) {
        GameSetting gs;
        EXPECT_TRUE(funGetGameSetting(gs));
        const std::optional<EventHead> head = funGetEventHead(eventNumber, gs);
        EXPECT_TRUE(head.has_value());
        if (!head) return {};
        return subHeatJudge(*head, gs, choice, owner);
    }
    static QString cleared() { return QStringLiteral("|||||"); }
    static QString olds() { return QStringLiteral("old|old|old|old|old"); }

    WriteMarkOwner owner;
};

TEST_F(EventRejudgingTest, EachRowGetsItsGradeAndStandardsOrIsClearedWithoutAResult) {
    const EventRejudge r = run(1);
    EXPECT_FALSE(r.failed);
    EXPECT_TRUE(r.held.empty());
    EXPECT_TRUE(boxes.prompts().isEmpty());
    const QString std1 = reachedText(1);
    const QString std2 = reachedText(2);
    // Equal to the grade 3 time and to no standard but 2; a standard without a time
    // (3: "99:99.99", 4: blank) is never reached, nor is grade 4's.
    EXPECT_EQ(QStringLiteral(" 3級||") + std2 + QStringLiteral("|||"), gradeAndStandards(1, 1, 1));
    EXPECT_EQ(QStringLiteral(" 2級||") + std2 + QStringLiteral("|||"), gradeAndStandards(1, 1, 2));
    // Born after the reference date: no age, no grade; the standards still count.
    EXPECT_EQ(QStringLiteral("|") + std1 + u'|' + std2 + QStringLiteral("|||"), gradeAndStandards(1, 1, 3));
    EXPECT_EQ(QStringLiteral(" 1級|||||"), gradeAndStandards(1, 2, 2));
    // A 100 m event has no split standards: they stay as stored.
    EXPECT_EQ(olds(), splitStandards(1, 1, 1));
    // Disqualified, an empty lane, no final time: all eleven columns emptied.
    for (const auto& [heat, laneNo] : {std::pair{1, 4}, {1, 5}, {2, 1}}) {
        EXPECT_EQ(cleared(), gradeAndStandards(1, heat, laneNo)) << heat << "/" << laneNo;
        EXPECT_EQ(QStringLiteral("||||"), splitStandards(1, heat, laneNo)) << heat << "/" << laneNo;
    }
    // The grid's judged cells: the grade, and the standard's name without its kana.
    ASSERT_EQ(7u, r.lines.size());
    ASSERT_TRUE(r.lines[0].judged);
    EXPECT_EQ(QStringLiteral(" 3級"), r.lines[0].judged->gradeCell);
    EXPECT_EQ(QStringLiteral("標準２    "), r.lines[0].judged->standardCells[1]);
    EXPECT_EQ(QString(), r.lines[0].judged->standardCells[0]);
    EXPECT_EQ(QString(), r.lines[3].judged->gradeCell);  // cleared rows show nothing judged
}

TEST_F(EventRejudgingTest, ATimeEqualToTheLimitReachesItInEveryFormItsWriterStoresIt) {
    // The heat editor's goal keeps a trailing blank; an imported time to the tenth has a
    // blank for its hundredths.
    meet.exec(QStringLiteral("UPDATE 記録マスター SET ゴール = ' 1:05.00 ' WHERE UID = 1 AND 組 = 1 AND 水路 = 1"));
    meet.exec(QStringLiteral("UPDATE 記録マスター SET ゴール = ' 1:10.0 ' WHERE UID = 1 AND 組 = 1 AND 水路 = 2"));
    run(1);
    EXPECT_EQ(QStringLiteral(" 3級|") + reachedText(1) + u'|' + reachedText(2) + QStringLiteral("|||"),
              gradeAndStandards(1, 1, 1));
    EXPECT_EQ(QStringLiteral(" 3級||") + reachedText(2) + QStringLiteral("|||"), gradeAndStandards(1, 1, 2));
}

TEST_F(EventRejudgingTest, ATimeSavedByAnotherTerminalBeforeTheMarksAreTakenIsTheOneJudged) {
    // The other terminal saves lane 1's new time just as the judging takes its first
    // mark: the judging reads the rows after its marks, and judges the new time.
    Workspace ws;
    Database other = meet.openSecondTerminal(ws);
    {
        StatementTrap trap(QStringLiteral("BEGIN IMMEDIATE"), [&other] {
            other.Execute(QStringLiteral("UPDATE 記録マスター SET ゴール = ' 1:04.00 ' WHERE UID = 1 AND 組 = 1 AND 水路 = 1"));
        });
        reopenProgramMeet(meet.path());
        run(1);
        ASSERT_TRUE(trap.fired());
    }
    EXPECT_EQ(QStringLiteral(" 3級|") + reachedText(1) + u'|' + reachedText(2) + QStringLiteral("|||"),
              gradeAndStandards(1, 1, 1));
}

TEST_F(EventRejudgingTest, AJudgementNotChosenKeepsItsColumnsExceptOnClearedRows) {
    run(1, {true, false});
    EXPECT_EQ(QStringLiteral(" 3級|old|old|old|old|old"), gradeAndStandards(1, 1, 1));
    EXPECT_EQ(cleared(), gradeAndStandards(1, 1, 4));

    meet.exec(QStringLiteral("UPDATE 記録マスター SET 資格級 = 'kept'"));
    run(1, {false, true});
    EXPECT_EQ(QStringLiteral("kept||") + reachedText(2) + QStringLiteral("|||"), gradeAndStandards(1, 1, 1));
    EXPECT_EQ(QStringLiteral("|||||"), gradeAndStandards(1, 1, 4));
}

TEST_F(EventRejudgingTest, ARelayIsGradedOnItsSplitByTheLeadOffSwimmersAgeAndSex) {
    const EventRejudge r = run(2);
    ASSERT_EQ(1u, r.lines.size());
    // Swimmer 6, a girl of 12, swam the first 50 m in 34.50: grade 2 of the girls' 50 m.
    EXPECT_EQ(QStringLiteral(" 2級|||||"), gradeAndStandards(2, 1, 4));
    // The split against the 50 m freestyle standards of the event's sex.
    EXPECT_EQ(reachedText(1) + QStringLiteral("||||"), splitStandards(2, 1, 4));
    EXPECT_EQ(QStringLiteral("標準１    "), r.lines[0].judged->splitCells[0]);

    // A Null split gives no age by birth date: no grade, no split standard.
    meet.exec(QStringLiteral("UPDATE 記録マスター SET 中間記録 = NULL WHERE UID = 2"));
    run(2);
    EXPECT_EQ(cleared(), gradeAndStandards(2, 1, 4));
    EXPECT_EQ(QStringLiteral("||||"), splitStandards(2, 1, 4));

    // A lead-off number that is no swimmer: no grade.
    meet.exec(QStringLiteral("UPDATE 記録マスター SET 中間記録 = '   34.50', 第１泳者 = 99 WHERE UID = 2"));
    run(2);
    EXPECT_EQ(QString(), stored(2, 1, 4, QStringLiteral("資格級")));
}

TEST_F(EventRejudgingTest, JudgingAgainAfterTheStandardsChangeFollowsTheNewTimes) {
    run(1);
    EXPECT_EQ(QStringLiteral(" 3級||") + reachedText(2) + QStringLiteral("|||"), gradeAndStandards(1, 1, 1));
    // Standard 1 eased to 1:12.00, standard 2 tightened to 1:09.99, grade 4 given a time.
    meet.exec(QStringLiteral("UPDATE 新記録 SET 記録 = ' 1:12.00' WHERE 記録区分番号 = 100 AND 距離 = ' 100m'"));
    meet.exec(QStringLiteral("UPDATE 新記録 SET 記録 = ' 1:09.99' WHERE 記録区分番号 = 200"));
    meet.exec(QStringLiteral("UPDATE CLASS SET タイム = ' 1:10.00' WHERE クラス = 4 AND 距離 = 3"));
    run(1);
    EXPECT_EQ(QStringLiteral(" 4級|") + reachedText(1) + QStringLiteral("||||"), gradeAndStandards(1, 1, 1));
    EXPECT_EQ(QStringLiteral(" 2級|") + reachedText(1) + QStringLiteral("||||"), gradeAndStandards(1, 1, 2));
    // A standard whose name row is gone is never reached.
    meet.exec(QStringLiteral("DELETE FROM 新記録名称 WHERE 記録区分番号 = 100"));
    run(1);
    EXPECT_EQ(QStringLiteral(" 4級|||||"), gradeAndStandards(1, 1, 1));
}

TEST_F(EventRejudgingTest, BySchoolAndGradeTheAgeComesFromTheGradeAgeTable) {
    meet.setting("iBaseAge", 2);
    meet.exec(QStringLiteral("UPDATE 選手マスター SET 学校 = '大学', 学年 = 9 WHERE 選手番号 = 2"));
    run(1, {true, false});
    // 小学 6 counts as 12: swimmer 3, born after the reference date, is graded now.
    EXPECT_EQ(QStringLiteral(" 3級"), stored(1, 1, 1, QStringLiteral("資格級")));
    EXPECT_EQ(QStringLiteral(" 3級"), stored(1, 1, 3, QStringLiteral("資格級")));
    // No grade-age row for 大学 9: no age.
    EXPECT_EQ(QString(), stored(1, 1, 2, QStringLiteral("資格級")));
    // An age without a class reached: four blanks.
    meet.exec(QStringLiteral("UPDATE 記録マスター SET ゴール = ' 1:40.00' WHERE UID = 1 AND 組 = 1 AND 水路 = 1"));
    run(1, {true, false});
    EXPECT_EQ(QStringLiteral("    "), stored(1, 1, 1, QStringLiteral("資格級")));
}

TEST_F(EventRejudgingTest, AGradeAgeTableThatCannotBeReadStopsTheEventInsteadOfBlankingItsGrades) {
    meet.setting("iBaseAge", 2);
    meet.exec(QStringLiteral("DROP TABLE 学種年齢"));
    const EventRejudge r = run(1, {true, false});
    EXPECT_TRUE(r.failed);
    for (const RejudgeLine& line : r.lines) EXPECT_FALSE(line.judged);
    EXPECT_EQ(QStringLiteral("old"), stored(1, 1, 1, QStringLiteral("資格級")));
    EXPECT_EQ(QStringLiteral("old"), stored(1, 1, 3, QStringLiteral("資格級")));
}

TEST_F(EventRejudgingTest, AHeatWhoseMarkAnotherScreenHoldsIsSkippedAndNamed) {
    WriteMarkOwner editor;  // a heat editor showing heat 2
    ASSERT_TRUE(DBWrite_Check(1016, true, 1, 2, editor));
    const EventRejudge r = run(1);
    EXPECT_FALSE(r.failed);
    ASSERT_EQ(1u, r.held.size());
    EXPECT_EQ(1, r.held[0].eventNumber);
    EXPECT_EQ(2, r.held[0].heat);
    EXPECT_EQ(QStringLiteral("old|old|old|old|old|old"), gradeAndStandards(1, 2, 2));
    EXPECT_FALSE(r.lines[6].judged);
    EXPECT_EQ(QStringLiteral(" 3級"), stored(1, 1, 1, QStringLiteral("資格級")));
    EXPECT_EQ(QStringLiteral("次の組は他の処理で記録データの登録中のため、判定していません。\r\n競技No1　2組"),
              heldHeatsNotice(r.held));

    // The run released its own marks and left the editor's alone.
    WriteMarkOwner third;
    EXPECT_TRUE(DBWrite_Check(1016, true, 1, 1, third));
    EXPECT_FALSE(DBWrite_Check(1016, true, 1, 2, third));
    EXPECT_TRUE(DBWrite_Check(1016, false, 1, 1, third));
    EXPECT_TRUE(DBWrite_Check(1016, false, 1, 2, editor));
}

TEST_F(EventRejudgingTest, AFailureInTheMiddleOfAnEventLeavesTheWholeEventAsItWas) {
    gdbMain.Execute(QStringLiteral("CREATE TEMP TRIGGER judging_fails BEFORE UPDATE OF 資格級 ON 記録マスター"
                                   " WHEN NEW.水路 = 3 BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    const EventRejudge r = run(1);
    gdbMain.Execute(QStringLiteral("DROP TRIGGER judging_fails"));
    EXPECT_TRUE(r.failed);
    EXPECT_NE(0, r.errorNumber);
    for (const RejudgeLine& line : r.lines) EXPECT_FALSE(line.judged);
    EXPECT_EQ(QStringLiteral("old|old|old|old|old|old"), gradeAndStandards(1, 1, 1));
    EXPECT_EQ(QStringLiteral("old|old|old|old|old|old"), gradeAndStandards(1, 1, 2));
    EXPECT_EQ(7u, r.lines.size());  // the rows are still shown
    WriteMarkOwner other;           // and no mark is left behind
    EXPECT_TRUE(DBWrite_Check(1016, true, 1, 1, other));
    EXPECT_TRUE(DBWrite_Check(1016, false, 1, 1, other));
}

TEST_F(EventRejudgingTest, ARiriOffHasTheLanesOfTheRoundItWasSeededFor) {
    meet.setting("使用水路予選", 10).setting("使用水路準決勝", 9).setting("使用水路決勝", 6);
    GameSetting gs;
    ASSERT_TRUE(funGetGameSetting(gs));
    meet.addEvent({.uid = 11, .eventNumber = 11, .round = QStringLiteral("予選")});
    meet.addEvent({.uid = 12, .eventNumber = 12, .round = QStringLiteral("準決勝"), .extra = {{"lYosenUID", 11}}});
    meet.addEvent({.uid = 13, .eventNumber = 13, .round = QStringLiteral("スイムオフ"), .extra = {{"lYosenUID", 11}}});
    meet.addEvent({.uid = 14, .eventNumber = 14, .round = QStringLiteral("スイムオフ")});
    EXPECT_EQ(9, eventLaneCount(gs, 13, QStringLiteral("スイムオフ")));   // seeded for the semi-final
    EXPECT_EQ(10, eventLaneCount(gs, 14, QStringLiteral("スイムオフ")));  // unknown: the preliminaries'
    EXPECT_EQ(6, eventLaneCount(gs, 12, QStringLiteral("決勝")));

    for (int laneNo : {9, 10, 50}) meet.addLane({.uid = 13, .lane = laneNo, .swimmer = 1});
    const std::optional<EventHead> head = funGetEventHead(13, gs);
    ASSERT_TRUE(head);
    EXPECT_EQ(9, head->lanes);
    const std::vector<RejudgeLine> lines = readRejudgeLines(*head, gs);
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(9, lines[0].lane);
}

}  // namespace
