// A race belongs to its heat, tried over the link: the simulated timing unit on a
// pseudo-terminal sends its races (a reset of its timer, then the race's records) while
// the operator moves from heat to heat. Every record lands in the heat of its race (the
// heat that took the race's reset), whatever the operator did meanwhile; another heat
// asks first, naming that heat and how many records wait, and No leaves its stored and
// typed times as they are.
#include <QMdiSubWindow>
#include <QTest>

#include "IntakeScreenFixture.h"
#include "online/IntakeRules.h"

namespace {

QString question(int eventNo, int heat, int waiting) {
    return QStringLiteral("競技No.%1 %2組の受信データが%3件あります。\r\nこの組に取り込みますか？")
        .arg(eventNo)
        .arg(heat)
        .arg(waiting);
}

class RaceLinkTest : public IntakeScreenFixture {
protected:
    void SetUp() override {
        IntakeScreenFixture::SetUp();
        // Results stored in 1-1 (lanes 3 and 4), typed and stored in 1-2 (lanes 1 and 2),
        // and in 3-1 (lane 5).
        meet->addSwimmer({.number = 103}).addSwimmer({.number = 104});
        meet->addLane({.uid = 1, .heat = 2, .lane = 1, .swimmer = 103, .goal = QStringLiteral("   59.99")})
            .addLane({.uid = 1, .heat = 2, .lane = 2, .swimmer = 104, .goal = QStringLiteral(" 1:00.50")});
        setGoal(1, 1, 3, QStringLiteral(" 1:01.11"));
        setGoal(1, 1, 4, QStringLiteral(" 1:01.22"));
        setGoal(2, 1, 5, QStringLiteral(" 3:06.06"));
    }

    void setGoal(int uid, int heat, int lane, const QString& goal) {
        gdbMain.Execute(QStringLiteral("UPDATE 記録マスター SET ゴール = ? WHERE UID = ? AND 組 = ? AND 水路 = ?"),
                        {goal, uid, heat, lane});
    }
    // The stored goal of a lane of event 1 (uid 1) or 3 (uid 2); "" without a row.
    QString goal(int uid, int heat, int lane) { return stored(uid, heat, lane, QStringLiteral("ゴール")).toString(); }
    // The goals of lanes 1-8 of a heat, as stored.
    QStringList goals(int uid, int heat) {
        QStringList all;
        for (int lane = 1; lane <= 8; ++lane) all << goal(uid, heat, lane);
        return all;
    }

    // The unit sends the records while the screen's queue timer stands; they wait.
    void sendWaiting(frmKSetOnline* s, const QList<QByteArray>& records) {
        s->timGetList->stop();
        const int expected = received + int(records.size());
        for (const QByteArray& r : records) unit.queueRecord(r);
        ASSERT_SOON(received == expected);
    }
    // The screen's timer takes the head record: the heat asks (answered No) and stops.
    void askedAndRefused(frmKSetOnline* s) {
        boxes.answer(vbNo);
        s->timGetList->start();
        ASSERT_SOON(!s->timGetList->isActive());
    }
};

// F9 and F8 while the unit goes on with the race (no reset since the heat took it): the
// heat moved to asks, naming the race's heat and the count; No leaves its stored and
// typed times alone; moving back, the race's heat takes the records without a word.
TEST_F(RaceLinkTest, RecordsStillArrivingAfterF9OrF8GoIntoTheHeatThatTookTheRace) {
    struct Case {
        const char* name;
        int from;        // the heat that takes the reset (event 1)
        Qt::Key away;    // the move while the race goes on
        Qt::Key back;
        QList<QByteArray> first;  // taken by `from` after the reset
        QList<QByteArray> late;   // arriving after the move
        QStringList fromGoals;    // heat `from` at the end, lanes 1-8
    };
    const Case cases[] = {
        {"F9",
         1,
         Qt::Key_F9,
         Qt::Key_F8,
         {record('4', '1', "   58.10", 'G'), record('5', '2', "   58.20", 'G'), record('3', '3', "   58.30", 'G'),
          record('6', '4', "   58.40", 'G')},
         {record('2', '5', "   58.50", 'G'), record('7', '6', "   58.60", 'G'), record('1', '7', "   58.70", 'G'),
          record('8', '8', "   58.90", 'G')},
         {"   58.70", "   58.50", "   58.30", "   58.10", "   58.20", "   58.40", "   58.60", "   58.90"}},
        {"F8",
         2,
         Qt::Key_F8,
         Qt::Key_F9,
         {record('1', '1', "   57.10", 'G'), record('2', '2', "   57.20", 'G')},
         {record('3', '3', "   57.30", 'G'), record('4', '4', "   57.40", 'G')},
         {"   57.10", "   57.20", "   57.30", "   57.40", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int to = c.from == 1 ? 2 : 1;
        const QStringList toGoals = goals(1, to);
        frmKSetOnline* s = open(1, c.from);
        ASSERT_NE(s, nullptr);
        s->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(s));
        boxes.clear();
        feed(QList<QByteArray>{kTimerReset} + c.first);
        QTest::keyClick(s, c.away);
        ASSERT_EQ(s->heat().heat(), to);
        sendWaiting(s, c.late);
        askedAndRefused(s);
        EXPECT_EQ(boxes.prompts(), QStringList{question(1, c.from, int(c.late.size()))});
        EXPECT_EQ(boxes.last().style, vbYesNo + vbQuestion);
        EXPECT_EQ(waiting(), c.late.size());
        EXPECT_EQ(goals(1, to), toGoals);
        for (int lane = 1; lane <= 8; ++lane)
            EXPECT_EQ(shown(s, lane, frmKSetOnline::kTime), intakeShownTime(toGoals.at(lane - 1))) << lane;

        QTest::keyClick(s, c.back);
        ASSERT_EQ(s->heat().heat(), c.from);
        ASSERT_SOON(waiting() == 0 && !s->changed());
        EXPECT_EQ(goals(1, c.from), c.fromGoals);
        EXPECT_EQ(goals(1, to), toGoals);
        EXPECT_EQ(goals(2, 1)[4], QStringLiteral(" 3:06.06"));
        EXPECT_EQ(boxes.shown().size(), 1u) << boxes.prompts().join(u'|').toStdString();
        EXPECT_TRUE(main->closeForm(s));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A goal frame half received when the operator presses F9 completes after the move: it is
// the race's that 1-1 took, and lands there, never in 1-2.
TEST_F(RaceLinkTest, AFrameHalfReceivedAtAMoveGoesIntoItsRacesHeat) {
    frmKSetOnline* s = open(1, 1);
    ASSERT_NE(s, nullptr);
    feed({kTimerReset, record('4', '1', "   59.10", 'G')});
    bool halfSent = false;
    unit.setBeforeAnswer([&] { halfSent = true; });
    const QByteArray frame = TbxSimulator::frame(record('3', '2', "   59.20", 'G'));
    unit.queueTimedPieces({{0, QByteArray("\xC1\x40", 2) + frame.left(7)}, {400, frame.mid(7)}});
    ASSERT_SOON(halfSent);
    waitFor([] { return false; }, 60);  // the first half is on the line
    const int before = received;
    boxes.answer(vbNo);
    QTest::keyClick(s, Qt::Key_F9);
    ASSERT_EQ(s->heat().heat(), 2);
    EXPECT_EQ(received, before);  // the frame is not whole yet
    ASSERT_SOON(received == before + 1);
    ASSERT_SOON(!s->timGetList->isActive());
    EXPECT_EQ(boxes.prompts(), QStringList{question(1, 1, 1)});
    EXPECT_EQ(goal(1, 2, 3), QString());
    EXPECT_TRUE(shown(s, 3, frmKSetOnline::kTime).isEmpty());
    QTest::keyClick(s, Qt::Key_F8);
    ASSERT_EQ(s->heat().heat(), 1);
    ASSERT_SOON(waiting() == 0 && !s->changed());
    EXPECT_EQ(goal(1, 1, 3), QStringLiteral("   59.20"));
    EXPECT_EQ(goal(1, 1, 4), QStringLiteral("   59.10"));
    EXPECT_EQ(goals(1, 2), (QStringList{"   59.99", " 1:00.50", "", "", "", "", "", ""}));
    EXPECT_EQ(boxes.shown().size(), 1u) << boxes.prompts().join(u'|').toStdString();
}

// F10 on a heat that took nothing closes the intake; a late goal of the race another heat
// took waits. The heat opened next (another event's, with its stored time) asks; No keeps
// its time; a Yes on the heat moved to makes the race that heat's, and the race's later
// goal follows it without a word.
TEST_F(RaceLinkTest, AfterF10OnAHeatThatTookNothingALateGoalIsNotTakenUnasked) {
    frmKSetOnline* s = open(1, 1);
    ASSERT_NE(s, nullptr);
    feed({kTimerReset, record('4', '1', "   59.30", 'G')});
    QTest::keyClick(s, Qt::Key_F9);
    ASSERT_EQ(s->heat().heat(), 2);
    QTest::keyClick(s, Qt::Key_F10);  // 1-2 took nothing
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(main->findForm(QStringLiteral("frmKSetOnline")), nullptr);
    ASSERT_EQ(main->txtEvNo->text(), QStringLiteral("3"));
    unit.queueRecord(record('5', '2', "   59.40", 'G'));  // no reset: 1-1's race
    ASSERT_SOON(waiting() == 1);

    boxes.answer(vbNo);
    s = open(3, 1);
    ASSERT_NE(s, nullptr);
    ASSERT_SOON(!s->timGetList->isActive());
    EXPECT_EQ(boxes.prompts(), QStringList{question(1, 1, 1)});
    EXPECT_EQ(goal(2, 1, 5), QStringLiteral(" 3:06.06"));
    EXPECT_EQ(shown(s, 5, frmKSetOnline::kTime), QStringLiteral(" 3:06.06"));

    // To 1-2, which the operator tells to take it.
    boxes.answer(vbYes);
    QTest::keyClick(s, Qt::Key_F8);
    ASSERT_EQ(s->heat().heat(), 2);
    ASSERT_SOON(waiting() == 0 && !s->changed());
    EXPECT_EQ(boxes.prompts(), (QStringList{question(1, 1, 1), question(1, 1, 1)}));
    EXPECT_EQ(goal(1, 2, 5), QStringLiteral("   59.40"));
    unit.queueRecord(record('6', '3', "   59.50", 'G'));
    ASSERT_SOON(waiting() == 0 && goal(1, 2, 6) == QStringLiteral("   59.50"));
    EXPECT_EQ(boxes.shown().size(), 2u) << boxes.prompts().join(u'|').toStdString();
    EXPECT_EQ(goal(2, 1, 5), QStringLiteral(" 3:06.06"));
    EXPECT_EQ(goals(1, 1), (QStringList{"", "", " 1:01.11", "   59.30", "", "", "", ""}));
}

// A reset still waiting when the intake closes is not the closed heat's: its race is the
// heat's that takes it (1-2 opened next). The race's later goal then asks on 1-1, naming
// 1-2, and No keeps 1-1's stored time; 1-2 takes it without a word.
TEST_F(RaceLinkTest, AResetWaitingAtClosingBeginsTheRaceOfTheHeatThatTakesIt) {
    frmKSetOnline* s = open(1, 1);
    ASSERT_NE(s, nullptr);
    feed({kTimerReset, record('5', '1', "   55.55", 'G')});
    sendWaiting(s, {kTimerReset, record('4', '1', "   54.44", 'G')});
    boxes.clear();
    EXPECT_TRUE(main->closeForm(s));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'|').toStdString();
    EXPECT_EQ(waiting(), 2);
    EXPECT_EQ(goal(1, 1, 4), QStringLiteral(" 1:01.22"));

    s = open(1, 2);
    ASSERT_NE(s, nullptr);
    ASSERT_SOON(waiting() == 0 && !s->changed());
    EXPECT_EQ(goal(1, 2, 4), QStringLiteral("   54.44"));
    QTest::keyClick(s, Qt::Key_F8);
    ASSERT_EQ(s->heat().heat(), 1);
    sendWaiting(s, {record('5', '2', "   56.66", 'G')});
    askedAndRefused(s);
    EXPECT_EQ(boxes.prompts(), QStringList{question(1, 2, 1)});
    EXPECT_EQ(goal(1, 1, 5), QStringLiteral("   55.55"));
    EXPECT_EQ(shown(s, 5, frmKSetOnline::kTime), QStringLiteral("   55.55"));
    QTest::keyClick(s, Qt::Key_F9);
    ASSERT_EQ(s->heat().heat(), 2);
    ASSERT_SOON(waiting() == 0 && !s->changed());
    EXPECT_EQ(goal(1, 2, 5), QStringLiteral("   56.66"));
    EXPECT_EQ(goals(1, 1), (QStringList{"", "", " 1:01.11", " 1:01.22", "   55.55", "", "", ""}));
    EXPECT_EQ(boxes.shown().size(), 1u) << boxes.prompts().join(u'|').toStdString();
}

}  // namespace
