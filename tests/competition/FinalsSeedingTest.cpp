// Finals, semi-finals and riri-offs seeded on a fixture meet: the rows of 記録マスター,
// the programme rows, the questions and messages, and that a failure leaves nothing
// written.
#include "FinalsSeedingTestSupport.h"

#include "competition/FinalsSeeding.h"
#include "meet/WriteMarks.h"

namespace {

// Only the final seeding puts this question. The semi-final seeding creates the riri-off without
// asking, so its tests expect just the announcement.
const QString kRiriQuestion = QStringLiteral("スイムオフが発生しました。スイムオフ競技を作成しますか？");

class FinalSeedingTest : public FinalsMeet {
protected:
    // The holder source is set through a free function and not kept in the fixture, so it is
    // emptied after each test and cannot carry over into the next one.
    void TearDown() override { setWriteMarkHolderSource({}); }
};

// Lanes fill from the middle outwards: finisher 1 gets lane 4, 2 lane 5, 3 lane 3, 4 lane 6, and
// so on to 8 in lane 8. The B final deals finishers 9 to 16 the same way and then takes 17, 18 and
// 19 as alternates, so finisher 20 gets no place.
TEST_F(FinalSeedingTest, FillsTheFinalAndTheBFinalAndReplacesTheirRows) {
    swum(20);
    // Leftovers in a second heat and in an alternate's lane: replacing has to clear the whole
    // event, not just the lanes it writes again.
    meet.addLane({.uid = 2, .heat = 2, .lane = 3, .swimmer = 77});
    meet.addLane({.uid = 3, .heat = 1, .lane = 60, .swimmer = 78});
    // After the list come the preliminary's UID, the B final's (0 for none) and the target's.
    ASSERT_TRUE(funKessyouHan(finishers(), 1, 3, 2));
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_EQ(QStringLiteral("7 5 3 1 2 4 6 8"), heat(2, 1));
    EXPECT_EQ(QStringLiteral("15 13 11 9 10 12 14 16 17 18 19"), heat(3, 1));
    EXPECT_EQ(QStringLiteral("17 18 19"), alternates(3));
    // Eight rows in the whole event show that the old heat 2 is gone and that the final has no
    // alternates of its own beside a B final.
    EXPECT_EQ(8, rows(2));
    EXPECT_EQ(1, programme(2, "lYosenUID"));
    EXPECT_EQ(1, programme(3, "lYosenUID"));
    EXPECT_EQ(QStringLiteral("   31.00"), cell(2, 1, 4, "予選タイム"));
    EXPECT_EQ(2, cell(2, 1, 4, "競技番号"));
    // Lane 50 is the first alternate's, here finisher 17.
    EXPECT_EQ(3, cell(3, 1, 50, "競技番号"));
    EXPECT_EQ(QString(), cell(2, 1, 4, "引継タイム１"));
}

// A listed finisher is not yet a seedable one: the seeding itself has to pass over finisher 8, who
// then takes neither the free lane 8 nor an alternate's place.
TEST_F(FinalSeedingTest, ResultsWithoutATimeAreListedButNeverSeeded) {
    swum(7);
    // Finisher 8 has "99:99.99", finisher 9 a blank goal: both status 0.
    meet.addSwimmer({.number = 8}).addSwimmer({.number = 9});
    meet.addLane({.uid = 1, .heat = 1, .lane = 8, .swimmer = 8, .goal = QStringLiteral("99:99.99")});
    meet.addLane({.uid = 1, .heat = 2, .lane = 1, .swimmer = 9, .goal = QStringLiteral("         ")});
    const std::vector<FinisherRow> rows = finishers();
    ASSERT_EQ(8u, rows.size());  // the blank goal is not listed; "99:99.99" is, last
    EXPECT_EQ(8, rows.back().number);
    ASSERT_TRUE(funKessyouHan(rows, 1, 0, 2));
    EXPECT_EQ(QStringLiteral("7 5 3 1 2 4 6 -"), heat(2, 1));
    EXPECT_EQ(QString(), alternates(2));
    EXPECT_EQ(0, meet.scalar(QStringLiteral("SELECT COUNT(*) FROM 記録マスター WHERE 予選タイム = '99:99.99'")).toInt());

    // A semi-final neither.
    ASSERT_TRUE(funJunKetuHan(rows, 1, 0, 4));
    EXPECT_EQ(QStringLiteral("7 5 3 1 2 4 6 -"), heat(4, 1));
    EXPECT_EQ(QString(), alternates(4));
}

TEST_F(FinalSeedingTest, AFinalOpenInAHeatEditorElsewhereIsNotSeededAndReseedingRemovesItsPoints) {
    swum(10);
    meet.addLane({.uid = 2, .heat = 1, .lane = 4, .swimmer = 77, .goal = QStringLiteral("   50.00 ")});
    // Makes the final look already scored, with a points row in SWRSTN. Reseeding must drop both,
    // since they belong to the swimmers it replaces.
    meet.exec(QStringLiteral("UPDATE プログラム SET Point = 1, 計算 = 1 WHERE UID = 2"));
    meet.insert(QStringLiteral("SWRSTN"), {{"FLDA", 2}, {"FLDB", "11"}, {"FLDC", "13"}, {"FLDE", "  10.0"}, {"FLDSex", "1"}});
    const WriteMarkHolder terminal2 = otherTerminal();
    // The other terminal holds only heat 1 of event 2, and that one mark is enough to stop the
    // seeding of the event.
    ASSERT_TRUE(otherTerminalMark(true, 1016, 2, 1));
    const std::vector<FinisherRow> rows = finishers();

    EXPECT_FALSE(funKessyouHan(rows, 1, 0, 2));
    ASSERT_EQ(1, boxes.prompts().size());
    EXPECT_TRUE(boxes.prompts().front().startsWith(QStringLiteral("競技№2の1組は他の処理（端末") + terminal2.hostKey));
    EXPECT_EQ(QStringLiteral("77"), heat(2, 1));
    EXPECT_FALSE(funJunKetuHan(rows, 1, 0, 2));  // the same for a semi-final seeding

    // With the mark released, the same call on the same list goes through.
    ASSERT_TRUE(otherTerminalMark(false, 1016, 2, 1));
    boxes.clear();
    ASSERT_TRUE(funKessyouHan(rows, 1, 0, 2));
    EXPECT_EQ(QStringLiteral("7 5 3 1 2 4 6 8 9 10"), heat(2, 1));  // with the alternates
    EXPECT_EQ(0, meet.scalar(QStringLiteral("SELECT COUNT(*) FROM SWRSTN WHERE FLDA = 2")).toInt());
    EXPECT_FALSE(programme(2, "計算").toBool());
    // No mark stays set, neither from the two refused calls nor from the seeding that went
    // through.
    EXPECT_EQ(0, meet.scalar(QStringLiteral("SELECT COUNT(*) FROM ACCESS_TABLE WHERE 番号 = 1016 AND フラグ <> 0")).toInt());
}

// Six finishers fill lanes 2 to 7 and leave nobody for the B final. Its old row is still removed
// and its link to the preliminary still set.
TEST_F(FinalSeedingTest, OneHeatWhenTheBFinalIsNotNeeded) {
    swum(6);
    meet.addLane({.uid = 3, .heat = 1, .lane = 4, .swimmer = 78});
    ASSERT_TRUE(funKessyouHan(finishers(), 1, 3, 2));
    EXPECT_EQ(QStringLiteral("- 5 3 1 2 4 6 -"), heat(2, 1));
    // An unused lane still gets a row, with class 0 and a null preliminary time.
    EXPECT_EQ(0, cell(2, 1, 1, "クラス番号"));
    EXPECT_TRUE(cell(2, 1, 1, "予選タイム").isNull());
    EXPECT_EQ(0, rows(3));
    EXPECT_EQ(1, programme(3, "lYosenUID"));
}

// The failure comes before anything is cleared: the old swimmer 77 stays and the programme row is
// not linked to the preliminary.
TEST_F(FinalSeedingTest, EveryLaneClosedIsAFailureThatWritesNothing) {
    swum(4);
    meet.addLane({.uid = 2, .heat = 1, .lane = 4, .swimmer = 77});
    closeLanes({1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_FALSE(funKessyouHan(finishers(), 1, 0, 2));
    ASSERT_EQ(1u, boxes.shown().size());
    EXPECT_EQ(QStringLiteral("割り当てる水路がありません。"), boxes.last().prompt);
    EXPECT_EQ(QStringLiteral("Warning"), boxes.last().title);
    EXPECT_EQ(QStringLiteral("77"), heat(2, 1));
    EXPECT_EQ(0, programme(2, "lYosenUID"));
}

TEST_F(FinalSeedingTest, TieAtTheCutCreatesARiriOffWithTheFinal) {
    // Finisher 9 is given the time of finisher 8, so the tie lies across the cut between the last
    // of the eight lanes and the first alternate.
    swum(12, {{9, 8}});
    meet.exec(QStringLiteral("UPDATE mt1000 SET D0150 = 40000"));
    boxes.answer(vbYes);
    ASSERT_TRUE(funKessyouHan(finishers(), 1, 0, 2));
    ASSERT_EQ(2u, boxes.shown().size());
    EXPECT_EQ(kRiriQuestion, boxes.shown()[0].prompt);
    // The second button is the default, so Enter alone answers No.
    EXPECT_EQ(vbYesNo + vbInformation + vbDefaultButton2, boxes.shown()[0].style);
    EXPECT_EQ(QStringLiteral("競技№5でスイムオフが作成されます。"), boxes.shown()[1].prompt);
    EXPECT_EQ(QStringLiteral("Information"), boxes.shown()[1].title);
    // Both sides of the tie carry the same mark: finisher 8 in lane 8 and finisher 9 in the
    // alternate's lane 50.
    EXPECT_EQ(QStringLiteral("*a"), cell(2, 1, 8, "引継タイム１"));
    EXPECT_EQ(QStringLiteral("*a"), cell(2, 1, 50, "引継タイム１"));

    // The counter is above 32767: the UID goes on from it.
    const int riri = 40001;
    EXPECT_EQ(QStringLiteral("スイムオフ"), programme(riri, "予決"));
    // The fixture's programme has four events, so the new one takes number 5.
    EXPECT_EQ(5, programme(riri, "競技番号"));
    EXPECT_EQ(1, programme(riri, "組"));
    EXPECT_EQ(0, programme(riri, "印刷用番号"));
    EXPECT_EQ(1, programme(riri, "lYosenUID"));
    EXPECT_EQ(QStringLiteral("自由形"), programme(riri, "種目").toString().trimmed());
    // The counter is moved on to the UID just given out, so the next event created does not get it
    // again.
    EXPECT_EQ(riri, meet.scalar(QStringLiteral("SELECT D0150 FROM mt1000")));
    EXPECT_EQ(QStringLiteral("- - - 8 9 - - -"), heat(riri, 1));
    // The tie time as the list shows it.
    EXPECT_EQ(QStringLiteral("38.00"), cell(riri, 1, 4, "予選タイム").toString());
    EXPECT_EQ(QString(), cell(riri, 1, 1, "予選タイム"));
}

// No is not a cancel: the call succeeds, finishers 8 and 9 keep the order of the list, and 9 and
// 10 become the alternates.
TEST_F(FinalSeedingTest, NoToTheRiriOffWritesOnlyTheFinal) {
    swum(12, {{9, 8}});
    boxes.answer(vbNo);
    ASSERT_TRUE(funKessyouHan(finishers(), 1, 0, 2));
    EXPECT_EQ(QStringList{kRiriQuestion}, boxes.prompts());
    EXPECT_EQ(4, meet.count(QStringLiteral("プログラム")));
    EXPECT_EQ(QStringLiteral("7 5 3 1 2 4 6 8 9 10"), heat(2, 1));
}

// The riri-off and the final are one change: when the final cannot be written, the
// riri-off is gone too.
TEST_F(FinalSeedingTest, AFailedWriteLeavesNeitherFinalNorRiriOff) {
    swum(12, {{9, 8}});
    const QVariant counter = meet.scalar(QStringLiteral("SELECT D0150 FROM mt1000"));
    meet.addLane({.uid = 2, .heat = 1, .lane = 4, .swimmer = 77});
    // The trigger lets the eight lanes be written and refuses the first alternate. In SQLite,
    // ABORT undoes only the failing statement, so the earlier rows go only if the seeding rolls
    // back its transaction.
    meet.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON 記録マスター WHEN NEW.UID = 2 AND NEW.水路 = 50"
                             " BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    boxes.answer(vbYes);
    EXPECT_FALSE(funKessyouHan(finishers(), 1, 0, 2));
    // The question and the error are the only boxes: a riri-off that was rolled back is not
    // announced.
    ASSERT_EQ(2u, boxes.shown().size());
    EXPECT_TRUE(boxes.last().prompt.startsWith(QStringLiteral("[funKessyouHan:"))) << boxes.last().prompt.toStdString();
    EXPECT_EQ(4, meet.count(QStringLiteral("プログラム")));
    EXPECT_EQ(QStringLiteral("77"), heat(2, 1));
    EXPECT_EQ(counter, meet.scalar(QStringLiteral("SELECT D0150 FROM mt1000")));
}

// A tie group larger than the riri-off's lanes: the members beyond them are named.
TEST_F(FinalSeedingTest, RiriOffWithTooFewLanesNamesTheMembersLeftOut) {
    // Finishers 3 to 7 share one time. With lanes 3 to 6 open the cut falls after finisher 4,
    // inside the group.
    swum(10, {{4, 3}, {5, 3}, {6, 3}, {7, 3}});
    closeLanes({1, 2, 7, 8});
    boxes.answer(vbYes);
    ASSERT_TRUE(funKessyouHan(finishers(), 1, 0, 2));
    EXPECT_EQ(QStringLiteral("- - 3 1 2 4 - - 5 6 7"), heat(2, 1));
    EXPECT_EQ(QStringLiteral("5 6 7"), alternates(2));
    const QStringList prompts = boxes.prompts();
    ASSERT_EQ(3, prompts.size());
    EXPECT_EQ(QStringLiteral("スイムオフの水路が足りません。次の選手はスイムオフに入りません。\n7"), prompts[1]);
    const int riri = meet.scalar(QStringLiteral("SELECT UID FROM プログラム WHERE 予決 = 'スイムオフ'")).toInt();
    // The closed lanes count for the riri-off too: five tied members meet four lanes, so 3, 4, 5
    // and 6 are dealt from the middle and 7 is left over.
    EXPECT_EQ(QStringLiteral("- - 5 3 4 6 - -"), heat(riri, 1));
}

TEST_F(FinalSeedingTest, MissingTargetIsReported) {
    swum(3);
    EXPECT_FALSE(funKessyouHan(finishers(), 1, 0, 99));
    EXPECT_EQ(QStringLiteral("[funKessyouHan:ﾌﾟﾛｸﾞﾗﾑﾃｰﾌﾞﾙに対象のﾃﾞｰﾀがありません。このDBは使用できません。"),
              boxes.last().prompt);
}

using SemiFinalSeedingTest = FinalsMeet;

// The finishers alternate between the heats, heat 2 first: 1 gets its lane 4, 2 lane 4 of heat 1,
// 3 and 4 the lanes 5. Seven open lanes in two heats make 14 places. With lane 1 closed, 13 and 14
// go on to lane 8, and 15, 16 and 17 become alternates in heat 1.
TEST_F(SemiFinalSeedingTest, DealsTwoHeatsPassingOverAClosedLane) {
    swum(17);
    closeLanes({1});
    ASSERT_TRUE(funJunKetuHan(finishers(), 1, 0, 4));
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_EQ(2, heats(4));
    EXPECT_EQ(QStringLiteral("- 10 6 2 4 8 12 14 15 16 17"), heat(4, 1));
    EXPECT_EQ(QStringLiteral("- 9 5 1 3 7 11 13"), heat(4, 2));
    EXPECT_EQ(1, programme(4, "lYosenUID"));
}

TEST_F(SemiFinalSeedingTest, TieAtTheCutCreatesTheRiriOffWithoutAsking) {
    // Two heats of eight put the cut after finisher 16, whose time finisher 17 is given.
    swum(20, {{17, 16}});
    ASSERT_TRUE(funJunKetuHan(finishers(), 1, 0, 4));
    EXPECT_EQ(QStringList{QStringLiteral("競技№5でスイムオフが作成されます。")}, boxes.prompts());
    const int riri = meet.scalar(QStringLiteral("SELECT UID FROM プログラム WHERE 予決 = 'スイムオフ'")).toInt();
    EXPECT_EQ(QStringLiteral("- - - 16 17 - - -"), heat(riri, 1));
    EXPECT_EQ(QStringLiteral("*a"), cell(4, 1, 50, "引継タイム１"));
    EXPECT_EQ(17, cell(4, 1, 50, "選手番号"));
}

TEST_F(SemiFinalSeedingTest, EveryLaneClosedIsAFailure) {
    swum(4);
    closeLanes({1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_FALSE(funJunKetuHan(finishers(), 1, 0, 4));
    EXPECT_EQ(QStringLiteral("割り当てる水路がありません。"), boxes.last().prompt);
    EXPECT_EQ(0, rows(4));
}

// Each leg number holds its team and position, so 21 is the first leg of team 2. Team 1 swims in
// lane 4 of heat 2 and team 2 in lane 4 of heat 1, which shows that the legs move with their team.
TEST_F(SemiFinalSeedingTest, RelayLegsGoToQualifiersOnly) {
    meet.addEvent({.uid = 5, .eventNumber = 5, .stroke = QStringLiteral("リレー"), .distance = QStringLiteral(" 200m"),
                   .round = QStringLiteral("予選")});
    meet.addEvent({.uid = 6, .eventNumber = 6, .stroke = QStringLiteral("リレー"), .distance = QStringLiteral(" 200m"),
                   .round = QStringLiteral("準決勝")});
    for (int k = 1; k <= 9; ++k) {
        meet.addTeam({.number = k, .name = QStringLiteral("チーム%1").arg(k)});
        meet.addLane({.uid = 5, .heat = 1, .lane = k, .swimmer = k, .legs = {k * 10 + 1, k * 10 + 2, k * 10 + 3, k * 10 + 4},
                      .goal = goal(100 + k)});
    }
    const std::vector<FinisherRow> list = finishers(5);
    ASSERT_EQ(9u, list.size());
    EXPECT_EQ(QStringLiteral("チーム1"), list[0].name);
    EXPECT_EQ(QStringLiteral("11:12:13:14"), list[0].legs);
    ASSERT_TRUE(funJunKetuHan(list, 5, 0, 6));
    EXPECT_EQ(11, cell(6, 2, 4, "第１泳者"));
    EXPECT_EQ(14, cell(6, 2, 4, "第４泳者"));
    EXPECT_EQ(21, cell(6, 1, 4, "第１泳者"));
}

}  // namespace
