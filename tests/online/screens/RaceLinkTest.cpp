// A race belongs to its heat, tried over the link: the simulated timing unit on a
// pseudo-terminal sends its races (a reset of its timer, then the race's records) while
// the operator moves from heat to heat. Every record lands in the heat of its race (the
// heat shown when the race's first frame began to arrive), whatever the operator did
// meanwhile; another heat asks first, naming that heat and how many records wait, and No
// leaves its stored and typed times as they are while it goes on with its own race. A
// race received with no intake open is the meet's that was open then, and the heat's that
// takes it: without a word where its lanes hold nothing, after one question naming the
// lanes and both times where they do; one received with no meet open is asked about as
// such. A cell is the race's to write again only while it holds what the race wrote: a
// time another terminal stored there is asked about.
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QTest>

#include "online/IntakeScreenFixture.h"
#include "online/intake/IntakeRules.h"
#include "platform/db/Database.h"
#include "platform/db/Workspace.h"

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
    // The screen's timer takes the head record: the heat asks, answered No, and goes on
    // without asking again.
    void askedAndRefused(frmKSetOnline* s) {
        const size_t before = boxes.shown().size();
        boxes.answer(vbNo);
        s->timGetList->start();
        ASSERT_SOON(boxes.shown().size() > before);
        waitFor([] { return false; }, 100);
        EXPECT_EQ(boxes.shown().size(), before + 1) << boxes.prompts().join(u'|').toStdString();
        EXPECT_TRUE(s->timGetList->isActive());
    }
    // The heat holds nothing stored in these lanes.
    void clearGoals(int uid, int heat, std::initializer_list<int> lanes) {
        for (int lane : lanes) setGoal(uid, heat, lane, QString());
    }
    // Another terminal stores a goal.
    void storeElsewhere(int uid, int heat, int lane, const QString& goal) {
        Workspace ws;
        Database terminal = meet->openSecondTerminal(ws);
        terminal.Execute(QStringLiteral("UPDATE 記録マスター SET ゴール = ? WHERE UID = ? AND 組 = ? AND 水路 = ?"),
                         {goal, uid, heat, lane});
        terminal.Close();
    }
    // The operator closes the meet and opens the one at `path` from the meet list.
    void openOtherMeet(const QString& path) {
        main->GetMenuSet(false);
        closeMeet();
        ASSERT_TRUE(openMeet(path));
        gsMdbPath = path;
        main->GetMenuSet(true);
    }
    // 1-1 asks once, answered No: the lane keeps its goal, stored and shown.
    void askedOnceKeeping(frmKSetOnline* s, const QString& asked, int lane, const QString& kept) {
        ASSERT_SOON(!boxes.shown().empty());
        waitFor([] { return false; }, 100);
        EXPECT_EQ(boxes.prompts(), QStringList{asked});
        EXPECT_EQ(goal(1, 1, lane), kept);
        EXPECT_EQ(shown(s, lane, frmKSetOnline::kTime), kept);
    }
    void closeIntake(frmKSetOnline* s) {
        EXPECT_TRUE(main->closeForm(s));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(main->findForm(QStringLiteral("frmKSetOnline")), nullptr);
    }
};

QString storedOverQuestion(int lane, const char* held, const char* received) {
    return QStringLiteral("競技No.1 1組の次のタイムは受信データと異なります。\r\n%1水路 ゴール %2 → %3\r\n"
                          "受信データで書き換えますか？")
        .arg(lane)
        .arg(QString::fromLatin1(held), QString::fromLatin1(received));
}

// Heat 1-1 shown, lane 3 empty as loaded; the race has begun when a second terminal stores a
// goal there. The unit's goal for lane 3 is judged on the lane as stored now: the intake
// asks, naming the heat, the lane and both times. No keeps the other terminal's goal, shown
// and stored, and nothing more is asked (closing, or opening the heat again); Yes writes
// the race's goal over it without a second question.
TEST_F(RaceLinkTest, AGoalAnotherTerminalStoredAfterTheLoadIsAskedAboutAtTheWrite) {
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        clearGoals(1, 1, {3});
        frmKSetOnline* s = open(1, 1);
        ASSERT_NE(s, nullptr);
        feed({kTimerReset});
        storeElsewhere(1, 1, 3, QStringLiteral(" 1:00.50"));
        boxes.clear();
        boxes.answer(yes ? vbYes : vbNo);
        unit.queueRecord(record('3', '1', "   59.00", 'G'));
        ASSERT_SOON(!boxes.shown().empty() && (yes ? waiting() == 0 && !s->changed() : true));
        waitFor([] { return false; }, 100);
        const QString kept = yes ? QStringLiteral("   59.00") : QStringLiteral(" 1:00.50");
        EXPECT_EQ(boxes.prompts(), QStringList{storedOverQuestion(3, "1:00.50", "59.00")});
        EXPECT_EQ(goal(1, 1, 3), kept);
        EXPECT_EQ(shown(s, 3, frmKSetOnline::kTime), kept);
        EXPECT_FALSE(s->changed());
        EXPECT_EQ(waiting(), yes ? 0 : 1);
        closeIntake(s);
        s = open(1, 1);
        ASSERT_NE(s, nullptr);
        waitFor([] { return false; }, 100);
        EXPECT_EQ(boxes.shown().size(), 1u) << boxes.prompts().join(u'|').toStdString();
        EXPECT_EQ(goal(1, 1, 3), kept);
        closeIntake(s);
        boxes.clear();
        OnlineBar::of(main)->records().clear();
    }
}

// 1-1 shown: lane 3 holds a time stored before the race, lanes 4 and 5 nothing. The race's
// reset and lane 3's goal arrive: the question names lane 3, and No keeps its time. Lanes
// 4 and 5 of the same race come: taken without a word. Neither 取込開始 nor the heat loaded
// again (F9, F8) asks about lane 3 again: its goal, of a race its heat let in, is set aside
// (listed once for the stored time kept), offered to no other heat.
TEST_F(RaceLinkTest, ANoKeepsTheLaneItNamedAndTheRestOfTheRaceGoesIn) {
    meet->addLane({.uid = 1, .heat = 1, .lane = 5, .swimmer = 103});
    clearGoals(1, 1, {4});
    frmKSetOnline* s = open(1, 1);
    ASSERT_NE(s, nullptr);
    boxes.answer(vbNo);
    unit.queueRecord(kTimerReset);
    unit.queueRecord(record('3', '1', "   59.00", 'G'));
    askedOnceKeeping(s, storedOverQuestion(3, "1:01.11", "59.00"), 3, QStringLiteral(" 1:01.11"));
    unit.queueRecord(record('4', '2', "   59.50", 'G'));
    unit.queueRecord(record('5', '3', "   59.60", 'G'));
    ASSERT_SOON(goal(1, 1, 4) == QStringLiteral("   59.50") && goal(1, 1, 5) == QStringLiteral("   59.60") &&
                !s->changed());
    EXPECT_EQ(shown(s, 5, frmKSetOnline::kTime), QStringLiteral("   59.60"));
    EXPECT_EQ(waiting(), 0);

    main->subOnlineFormShow();  // 取込開始
    waitFor([] { return false; }, 100);
    QTest::keyClick(s, Qt::Key_F9);
    ASSERT_EQ(s->heat().heat(), 2);
    waitFor([] { return false; }, 100);
    QTest::keyClick(s, Qt::Key_F8);
    ASSERT_EQ(s->heat().heat(), 1);
    waitFor([] { return false; }, 100);
    EXPECT_EQ(boxes.prompts(), QStringList{storedOverQuestion(3, "1:01.11", "59.00")});
    EXPECT_EQ(goal(1, 1, 3), QStringLiteral(" 1:01.11"));
    EXPECT_EQ(shown(s, 3, frmKSetOnline::kTime), QStringLiteral(" 1:01.11"));
    EXPECT_EQ(goals(1, 2), (QStringList{"   59.99", " 1:00.50", "", "", "", "", "", ""}));
    EXPECT_EQ(waiting(), 0);
}

// The wrong heat shown: 1-2, whose lanes 1 and 2 hold their goals, gets the race of those
// lanes; the question names both, and No keeps them. 1-1 (F8), shown next, asks before it
// takes the race, naming 1-2; No. Back on 1-2 (F9) nothing is asked again; on 1-1 again the
// question comes, and Yes takes the race there, without a further word.
TEST_F(RaceLinkTest, ARaceWhoseEveryRecordWasDeclinedIsTakenByAnotherHeatOnItsQuestion) {
    frmKSetOnline* s = open(1, 2);
    ASSERT_NE(s, nullptr);
    const QString stored2 = QStringLiteral("競技No.1 2組の次のタイムは受信データと異なります。\r\n"
                                           "1水路 ゴール 59.99 → 58.10\r\n2水路 ゴール 1:00.50 → 58.20\r\n"
                                           "受信データで書き換えますか？");
    boxes.answer(vbNo);
    sendWaiting(s, {kTimerReset, record('1', '1', "   58.10", 'G'), record('2', '2', "   58.20", 'G')});
    s->timGetList->start();
    ASSERT_SOON(!boxes.shown().empty());
    waitFor([] { return false; }, 100);
    EXPECT_EQ(boxes.prompts(), QStringList{stored2});
    EXPECT_EQ(waiting(), 2);

    boxes.answer(vbNo);
    QTest::keyClick(s, Qt::Key_F8);
    ASSERT_EQ(s->heat().heat(), 1);
    ASSERT_SOON(boxes.shown().size() == 2);
    QTest::keyClick(s, Qt::Key_F9);
    ASSERT_EQ(s->heat().heat(), 2);
    waitFor([] { return false; }, 100);
    EXPECT_EQ(boxes.prompts(), (QStringList{stored2, question(1, 2, 2)}));

    boxes.answer(vbYes);
    QTest::keyClick(s, Qt::Key_F8);
    ASSERT_EQ(s->heat().heat(), 1);
    ASSERT_SOON(waiting() == 0 && !s->changed());
    EXPECT_EQ(boxes.prompts(), (QStringList{stored2, question(1, 2, 2), question(1, 2, 2)}));
    EXPECT_EQ(goals(1, 1), (QStringList{"   58.10", "   58.20", " 1:01.11", " 1:01.22", "", "", "", ""}));
    EXPECT_EQ(goals(1, 2), (QStringList{"   59.99", " 1:00.50", "", "", "", "", "", ""}));
}

// The race saved lane 3's goal; another terminal corrected it. Shown again (F9, F8), the
// heat holds the correction, no longer what the race wrote: a second goal of the race for
// lane 3 is asked about, naming both times, and No keeps the correction. A goal the race
// saved and nobody changed is followed by its next goal without a word. The declined goal
// is set aside: offered to no other heat (F9) and not asked about again (F8).
TEST_F(RaceLinkTest, AGoalCorrectedElsewhereAfterTheRaceSavedItIsAskedAboutAtTheRacesNextGoal) {
    clearGoals(1, 1, {3, 4});
    frmKSetOnline* s = open(1, 1);
    ASSERT_NE(s, nullptr);
    feed({kTimerReset, record('3', '1', "   59.00", 'G'), record('4', '2', "   59.20", 'G')});
    ASSERT_SOON(!s->changed());
    EXPECT_EQ(goal(1, 1, 3), QStringLiteral("   59.00"));
    storeElsewhere(1, 1, 3, QStringLiteral(" 1:00.50"));
    QTest::keyClick(s, Qt::Key_F9);
    QTest::keyClick(s, Qt::Key_F8);
    ASSERT_EQ(s->heat().heat(), 1);
    EXPECT_EQ(shown(s, 3, frmKSetOnline::kTime), QStringLiteral(" 1:00.50"));
    boxes.clear();
    boxes.answer(vbNo);
    sendWaiting(s, {record('4', '2', "   59.30", 'G'), record('3', '1', "   59.10", 'G')});
    s->timGetList->start();
    askedOnceKeeping(s, storedOverQuestion(3, "1:00.50", "59.10"), 3, QStringLiteral(" 1:00.50"));
    ASSERT_SOON(waiting() == 0 && !s->changed());
    EXPECT_EQ(goal(1, 1, 4), QStringLiteral("   59.30"));
    QTest::keyClick(s, Qt::Key_F9);
    ASSERT_EQ(s->heat().heat(), 2);
    waitFor([] { return false; }, 100);
    QTest::keyClick(s, Qt::Key_F8);
    ASSERT_EQ(s->heat().heat(), 1);
    waitFor([] { return false; }, 100);
    EXPECT_EQ(boxes.prompts(), QStringList{storedOverQuestion(3, "1:00.50", "59.10")});
    EXPECT_EQ(goal(1, 1, 3), QStringLiteral(" 1:00.50"));
    EXPECT_EQ(goal(1, 1, 4), QStringLiteral("   59.30"));
    EXPECT_EQ(waiting(), 0);
}

// A race received while meet 01 was open with no intake is meet 01's: the operator opens
// meet 02 and its intake on 1-1, which neither writes it nor asks about it; back on meet
// 01, 1-1 takes it without a word.
TEST_F(RaceLinkTest, ARaceReceivedWithNoIntakeOpenIsTheMeetsThatWasOpen) {
    clearGoals(1, 1, {4});
    const QString first = gdbMain.Name();
    const QString second = QFileInfo(first).absolutePath() + QStringLiteral("/Riri02.mdb");
    ASSERT_TRUE(QFile::copy(first, second));
    start();
    const int before = received;
    unit.queueRecord(kTimerReset);
    unit.queueRecord(record('4', '1', " 1:02.04", 'G'));
    ASSERT_SOON(received == before + 2);

    openOtherMeet(second);
    frmKSetOnline* s = open(1, 1);
    ASSERT_NE(s, nullptr);
    waitFor([] { return false; }, 200);  // the intake's timer ticks meanwhile
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'|').toStdString();
    EXPECT_EQ(waiting(), 2);
    EXPECT_TRUE(shown(s, 4, frmKSetOnline::kTime).isEmpty());
    closeIntake(s);
    EXPECT_TRUE(goal(1, 1, 4).trimmed().isEmpty());

    openOtherMeet(first);
    s = open(1, 1);
    ASSERT_NE(s, nullptr);
    ASSERT_SOON(waiting() == 0 && !s->changed());
    EXPECT_EQ(goal(1, 1, 4), QStringLiteral(" 1:02.04"));
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'|').toStdString();
}

// A race received before any meet was opened is of no meet: the first meet whose intake
// would take it asks, naming it as such. No leaves it waiting; Yes takes it into the heat
// shown, where a stored time is asked about as for any race.
TEST_F(RaceLinkTest, ARaceReceivedWithNoMeetOpenIsTakenOnlyOnTheOperatorsWord) {
    clearGoals(1, 1, {4});
    const QString path = gdbMain.Name();
    closeMeet();
    startMain();
    ASSERT_NE(OnlineBar::of(main)->link(), nullptr);
    QObject::connect(OnlineBar::of(main)->link(), &clsTBX::ReceiveData, main, [this] { ++received; });
    for (const QByteArray& r : {kTimerReset, record('4', '1', " 1:02.04", 'G'), record('1', '2', " 1:02.05", 'G')})
        unit.queueRecord(r);
    ASSERT_SOON(received == 3);
    ASSERT_TRUE(openMeet(path));
    gsMdbPath = path;
    main->GetMenuSet(true);

    const QString noMeet = QStringLiteral("大会を開いていない間の受信データが3件あります。\r\nこの組に取り込みますか？");
    boxes.answer(vbNo);
    frmKSetOnline* s = open(1, 1);
    ASSERT_NE(s, nullptr);
    ASSERT_SOON(!boxes.shown().empty());
    waitFor([] { return false; }, 100);
    EXPECT_EQ(boxes.prompts(), QStringList{noMeet});
    EXPECT_EQ(waiting(), 3);
    EXPECT_TRUE(goal(1, 1, 4).isEmpty());

    // 1-2, Yes: its stored time in lane 1 is asked about; No keeps it, and the rest of the
    // race goes in: lane 4, which holds nothing, takes its goal without a word.
    boxes.clear();
    boxes.answer(vbYes).answer(vbNo);
    QTest::keyClick(s, Qt::Key_F9);
    ASSERT_EQ(s->heat().heat(), 2);
    ASSERT_SOON(boxes.shown().size() == 2);
    EXPECT_EQ(boxes.prompts(), (QStringList{noMeet, QStringLiteral("競技No.1 2組の次のタイムは受信データと異なります。\r\n"
                                                                   "1水路 ゴール 59.99 → 1:02.05\r\n"
                                                                   "受信データで書き換えますか？")}));
    ASSERT_SOON(goal(1, 2, 4) == QStringLiteral(" 1:02.04") && !s->changed());
    EXPECT_EQ(goal(1, 2, 1), QStringLiteral("   59.99"));
    // The declined goal, of a race 1-2 let in, is set aside: nothing is left waiting.
    EXPECT_SOON(waiting() == 0);
    waitFor([] { return false; }, 100);
    EXPECT_EQ(goal(1, 2, 1), QStringLiteral("   59.99"));
    EXPECT_EQ(boxes.shown().size(), 2u) << boxes.prompts().join(u'|').toStdString();
}

// A race received with no intake open reaches 1-1, which holds goals in lanes 3 and 4. The
// question about lane 3 stands while lane 4's goal arrives; Yes writes lane 3's goal, and
// the question that then names lane 4, answered No, takes nothing of it back: lane 3 shows
// and stores the race's goal, lane 4 keeps its own. Moved away and back (F9, F8), nothing
// more is asked: lane 4's goal, of a race 1-1 let in, is set aside, offered to no other heat.
TEST_F(RaceLinkTest, AYesTakesWhatItNamedWhateverTheNextQuestionIsAnswered) {
    start();
    for (const QByteArray& r : {kTimerReset, record('3', '1', "   59.00", 'G')}) unit.queueRecord(r);
    ASSERT_SOON(received == 2);
    boxes.whileShown([this](const MsgBoxRequest&) {
        if (received != 2) return;
        unit.queueRecord(record('4', '2', "   59.50", 'G'));
        EXPECT_TRUE(waitFor([this] { return received == 3; }));
    });
    boxes.answer(vbYes).answer(vbNo);
    frmKSetOnline* s = open(1, 1);
    ASSERT_NE(s, nullptr);
    ASSERT_SOON(boxes.shown().size() == 2 && !s->changed());
    boxes.whileShown({});
    waitFor([] { return false; }, 100);
    EXPECT_EQ(boxes.prompts(),
              (QStringList{storedOverQuestion(3, "1:01.11", "59.00"), storedOverQuestion(4, "1:01.22", "59.50")}));
    EXPECT_EQ(goal(1, 1, 3), QStringLiteral("   59.00"));
    EXPECT_EQ(shown(s, 3, frmKSetOnline::kTime), QStringLiteral("   59.00"));
    EXPECT_EQ(goal(1, 1, 4), QStringLiteral(" 1:01.22"));
    EXPECT_EQ(shown(s, 4, frmKSetOnline::kTime), QStringLiteral(" 1:01.22"));
    EXPECT_EQ(waiting(), 0);

    boxes.clear();
    QTest::keyClick(s, Qt::Key_F9);
    ASSERT_EQ(s->heat().heat(), 2);
    waitFor([] { return false; }, 100);
    QTest::keyClick(s, Qt::Key_F8);
    ASSERT_EQ(s->heat().heat(), 1);
    waitFor([] { return false; }, 100);
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'|').toStdString();
    EXPECT_EQ(goal(1, 1, 3), QStringLiteral("   59.00"));
    EXPECT_EQ(goal(1, 1, 4), QStringLiteral(" 1:01.22"));
    EXPECT_EQ(waiting(), 0);
}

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
        // The heat that takes the race held nothing in its lanes.
        clearGoals(1, c.from, {1, 2, 3, 4, 5, 6, 7, 8});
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
        EXPECT_EQ(boxes.last().style, vbYesNo + vbQuestion + vbDefaultButton2);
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
    clearGoals(1, 1, {3, 4});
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
    ASSERT_SOON(!boxes.shown().empty());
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
    clearGoals(1, 1, {4});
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
    ASSERT_SOON(!boxes.shown().empty());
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

// A reset that came while 1-1 was shown begins 1-1's race, even when it still waits as
// the intake closes (a heat leaving takes nothing from beyond a reset after its data). The heat opened next asks, naming 1-1; No keeps its times and it goes on.
// Back on 1-1, the race's goal over the time 1-1 held before the race is asked about,
// naming the lane and both times; Yes writes it.
TEST_F(RaceLinkTest, AResetWaitingAtClosingIsTheRaceOfTheHeatShownWhenItCame) {
    clearGoals(1, 1, {5});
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

    boxes.answer(vbNo);
    s = open(1, 2);
    ASSERT_NE(s, nullptr);
    ASSERT_SOON(!boxes.shown().empty());
    waitFor([] { return false; }, 100);
    EXPECT_EQ(boxes.prompts(), QStringList{question(1, 1, 2)});
    EXPECT_EQ(goal(1, 2, 4), QString());
    EXPECT_EQ(waiting(), 2);

    boxes.answer(vbYes);
    QTest::keyClick(s, Qt::Key_F8);
    ASSERT_EQ(s->heat().heat(), 1);
    ASSERT_SOON(waiting() == 0 && !s->changed());
    EXPECT_EQ(boxes.prompts(),
              (QStringList{question(1, 1, 2), QStringLiteral("競技No.1 1組の次のタイムは受信データと異なります。\r\n"
                                                             "4水路 ゴール 1:01.22 → 54.44\r\n受信データで書き換えますか？")}));
    EXPECT_EQ(goal(1, 1, 4), QStringLiteral("   54.44"));
    EXPECT_EQ(goal(1, 1, 5), QStringLiteral("   55.55"));
    EXPECT_EQ(goals(1, 2), (QStringList{"   59.99", " 1:00.50", "", "", "", "", "", ""}));
}

// The first frame of all, a goal, half received when the operator presses F9 with no
// race going on: its race begins in the heat shown when it began to arrive (1-1). 1-2
// asks, and No takes nothing; 1-1 takes it without a word.
TEST_F(RaceLinkTest, AFirstFrameHalfReceivedAtF9BeginsTheRaceOfTheHeatLeft) {
    clearGoals(1, 1, {3});
    frmKSetOnline* s = open(1, 1);
    ASSERT_NE(s, nullptr);
    bool halfSent = false;
    unit.setBeforeAnswer([&] { halfSent = true; });
    const QByteArray frame = TbxSimulator::frame(record('3', '1', "   59.20", 'G'));
    unit.queueTimedPieces({{0, QByteArray("\xC1\x40", 2) + frame.left(7)}, {400, frame.mid(7)}});
    ASSERT_SOON(halfSent);
    waitFor([] { return false; }, 60);  // the first half is on the line
    boxes.answer(vbNo);
    QTest::keyClick(s, Qt::Key_F9);
    ASSERT_EQ(s->heat().heat(), 2);
    ASSERT_SOON(received == 1);
    ASSERT_SOON(!boxes.shown().empty());
    EXPECT_EQ(boxes.prompts(), QStringList{question(1, 1, 1)});
    EXPECT_EQ(goal(1, 2, 3), QString());
    QTest::keyClick(s, Qt::Key_F8);
    ASSERT_EQ(s->heat().heat(), 1);
    ASSERT_SOON(waiting() == 0 && !s->changed());
    EXPECT_EQ(goal(1, 1, 3), QStringLiteral("   59.20"));
    EXPECT_EQ(boxes.shown().size(), 1u) << boxes.prompts().join(u'|').toStdString();
}

// A race received while no intake was open (a reset and goals after F10) is the heat's
// that takes it. A finished heat holding times in those lanes asks once for the race,
// naming the heat, the lanes and both times, and No leaves every stored time as it was;
// a heat holding nothing there takes the race without a word.
TEST_F(RaceLinkTest, ARaceOfNoHeatNeverWritesOverAFinishedHeatUnasked) {
    meet->addLane({.uid = 2, .heat = 1, .lane = 1, .swimmer = 103}).addLane({.uid = 2, .heat = 1, .lane = 2, .swimmer = 104});
    frmKSetOnline* s = open(3, 1);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(main->closeForm(s));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(main->findForm(QStringLiteral("frmKSetOnline")), nullptr);
    const int before = received;
    for (const QByteArray& r : {kTimerReset, record('1', '1', " 3:55.05", 'G'), record('2', '2', " 3:56.06", 'G')})
        unit.queueRecord(r);
    ASSERT_SOON(received == before + 3);

    boxes.answer(vbNo);
    main->txtEvNo->setText(QStringLiteral("1"));
    main->txtKumi->setText(QStringLiteral("2"));
    s = open(1, 2);
    ASSERT_NE(s, nullptr);
    ASSERT_SOON(!boxes.shown().empty());
    waitFor([] { return false; }, 100);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("競技No.1 2組の次のタイムは受信データと異なります。\r\n"
                                                         "1水路 ゴール 59.99 → 3:55.05\r\n"
                                                         "2水路 ゴール 1:00.50 → 3:56.06\r\n受信データで書き換えますか？")});
    EXPECT_EQ(goals(1, 2), (QStringList{"   59.99", " 1:00.50", "", "", "", "", "", ""}));
    EXPECT_EQ(shown(s, 1, frmKSetOnline::kTime), QStringLiteral("   59.99"));
    EXPECT_EQ(waiting(), 2);  // the reset taken: it places the race in no heat

    // 3-1 holds nothing in lanes 1 and 2: it takes the race without a word.
    QTest::keyClick(s, Qt::Key_F9);
    ASSERT_EQ(s->heat().eventNo(), 3);
    ASSERT_SOON(waiting() == 0 && !s->changed());
    EXPECT_EQ(goal(2, 1, 1), QStringLiteral(" 3:55.05"));
    EXPECT_EQ(goal(2, 1, 2), QStringLiteral(" 3:56.06"));
    EXPECT_EQ(goals(1, 2), (QStringList{"   59.99", " 1:00.50", "", "", "", "", "", ""}));
    EXPECT_EQ(boxes.shown().size(), 1u) << boxes.prompts().join(u'|').toStdString();
}

}  // namespace
