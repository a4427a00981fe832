// The intake screen as the staff use it: timing records come from a simulated unit on a
// pseudo-terminal through the link and the receive queue, the operator works the keys,
// the grids and the buttons; the tests check what the screen shows and what is stored.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

#include "online/IntakeScreenFixture.h"
#include "common/IniFile.h"
#include "common/ProgramFolder.h"
#include "competition/CompetitionScreens.h"
#include "online/scoreboard/Denko.h"
#include "online/scoreboard/DenkoLines.h"
#include "online/intake/IntakeRules.h"
#include "online/screens/OnlineBar.h"
#include "online/races/TimingJournal.h"
#include "online/link/clsTBX.h"
#include "online/screens/frmKSetLight.h"
#include "online/screens/frmKSetOnline.h"
#include "online/screens/frmKSetPT.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "platform/grid/GridModel.h"
#include "platform/grid/GridTestSupport.h"
#include "platform/grid/SpreadGrid.h"
#include "report/PrintParameters.h"
#include "report/ReportRegistry.h"
#include "reports/ResultReports.h"
#include "reports/Rpt030501.h"
#include "reports/Rpt030502.h"
#include "reports/Rpt030504.h"
#include "shell/IProgrammeList.h"
#include "meet/WriteMarks.h"
#include "support/CloseRoads.h"
#include "support/FakePrinters.h"
#include "support/MeetFixture.h"
#include "support/ScoreboardPeer.h"
#include "support/ScreenFit.h"
#include "support/ScriptedFileDialogs.h"
#include "support/TbxSimulator.h"
#include "support/WaitFor.h"

namespace {

const QString kOtherHolderQuestion = QStringLiteral(
    "この組は他の処理で編集中でした。このまま登録を行うと\r\n以前の登録がキャンセルされる可能性があります。\r\nここでの登録を行いますか？");

// A message box that stays open (the event loop running: polls, frames, ticks) until
// `closeWhen` holds, then answers like the scripted boxes.
class BoxOpenUntil final : public MsgBoxService {
public:
    BoxOpenUntil(ScriptedMsgBox& answers, std::function<bool()> closeWhen)
        : m_answers(answers), m_closeWhen(std::move(closeWhen)), m_previous(setMsgBoxService(this)) {}
    ~BoxOpenUntil() override { setMsgBoxService(m_previous); }
    int show(const MsgBoxRequest& request) override {
        if (request.buttons() != vbOKOnly) EXPECT_TRUE(waitFor(m_closeWhen)) << "the box closed before its time";
        return m_answers.show(request);
    }

private:
    ScriptedMsgBox& m_answers;
    std::function<bool()> m_closeWhen;
    MsgBoxService* m_previous;
};

class frmKSetOnlineTest : public IntakeScreenFixture {};

TEST_F(frmKSetOnlineTest, LoadingShowsTheHeatAndHoldsItsMarkUntilTheScreenCloses) {
    gdbMain.Execute(QStringLiteral("UPDATE 記録マスター SET LapCount = 2, ラップ１ = ? WHERE UID = 1 AND 組 = 1 AND 水路 = 3"),
                    {QStringLiteral("         ") + QStringLiteral("   30.12 ")});
    frmKSetOnline* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->windowTitle().startsWith(QStringLiteral("競技No.1  ")));
    EXPECT_TRUE(s->windowTitle().endsWith(QStringLiteral("1組  ／ 2組")));
    EXPECT_EQ(shown(s, 3, frmKSetOnline::kName), QStringLiteral("山田太郎"));
    EXPECT_EQ(shown(s, 3, frmKSetOnline::kKana), QStringLiteral("ヤマダタロウ"));
    EXPECT_EQ(shown(s, 4, frmKSetOnline::kName), QStringLiteral("鈴木次郎"));
    // Only the 50 m and 100 m columns; lanes 9 and 10 are not used by the round.
    EXPECT_FALSE(s->vasOnlineLap->colHidden(4));
    EXPECT_FALSE(s->vasOnlineLap->colHidden(6));
    EXPECT_TRUE(s->vasOnlineLap->colHidden(3));
    EXPECT_TRUE(s->vasOnlineLap->colHidden(8));
    EXPECT_TRUE(s->vasOnline->rowHidden(9));
    EXPECT_TRUE(s->vasOnlineLap->rowHidden(10));
    EXPECT_EQ(s->vasOnlineLap->text(4, 3), QStringLiteral("   30.12"));
    // The saved counter is the next lap: the distance shown is that of the lap taken.
    EXPECT_EQ(s->vasOnlineLap->text(frmKSetOnline::kLapNo, 3), QStringLiteral("2"));
    EXPECT_EQ(shown(s, 3, frmKSetOnline::kDistance), QStringLiteral("50m"));
    EXPECT_EQ(s->vasOnlineLap->text(frmKSetOnline::kLapNo, 7), QStringLiteral("1"));
    EXPECT_TRUE(markHeld(1, 1));
    EXPECT_FALSE(main->txtEvNo->isEnabled());
    EXPECT_TRUE(main->closeForm(s));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(markHeld(1, 1));
    EXPECT_TRUE(main->txtEvNo->isEnabled());
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(frmKSetOnlineTest, GoalsFromTheUnitAreShownAndSavedAtOnce) {
    frmKSetOnline* s = open(3, 1);  // 200 m in a 50 m pool: 4 laps
    ASSERT_NE(s, nullptr);
    feed({record('5', '1', "   30.10", 'L'), record('5', '1', " 0:58.20", 'L'), record('5', '2', " 1:30.00", 'L'),
          record('5', '2', "   +0.65", 'J')});
    EXPECT_EQ(s->vasOnlineLap->text(4, 5), QStringLiteral("   30.10"));
    EXPECT_EQ(s->vasOnlineLap->text(6, 5), QStringLiteral("   58.20"));  // a "0:" minutes field
    EXPECT_EQ(s->vasOnlineLap->text(frmKSetOnline::kLapNo, 5), QStringLiteral("4"));
    EXPECT_EQ(shown(s, 5, frmKSetOnline::kDistance), QStringLiteral("150m"));
    EXPECT_EQ(shown(s, 5, frmKSetOnline::kPlace), QStringLiteral(" 2"));
    EXPECT_EQ(s->vasOnlineLap->text(frmKSetOnline::kReaction, 5), QStringLiteral("+0.65"));
    EXPECT_TRUE(s->changed());
    feed({record('5', '0', " 2:01.99", 'G')});
    EXPECT_EQ(s->vasOnlineLap->text(10, 5), QStringLiteral(" 2:01.99"));
    EXPECT_EQ(shown(s, 5, frmKSetOnline::kDistance), QStringLiteral("Fin."));
    EXPECT_EQ(shown(s, 5, frmKSetOnline::kTime), QStringLiteral(" 2:01.99"));
    EXPECT_EQ(shown(s, 5, frmKSetOnline::kPlace), QStringLiteral("10"));
    // Saved at once, in the stored forms, laps and reaction with it.
    EXPECT_EQ(stored(2, 1, 5, QStringLiteral("ゴール")).toString(), QStringLiteral(" 2:01.99"));
    EXPECT_EQ(stored(2, 1, 5, QStringLiteral("LapCount")).toInt(), 4);
    EXPECT_EQ(stored(2, 1, 5, QStringLiteral("リアクション")).toString(), QStringLiteral("+0.65"));
    const QString laps = stored(2, 1, 5, QStringLiteral("ラップ１")).toString();
    EXPECT_EQ(laps.mid(9, 9), QStringLiteral("   30.10 "));
    EXPECT_EQ(laps.mid(27, 9), QStringLiteral("   58.20 "));
    EXPECT_EQ(laps.mid(45, 9), QStringLiteral(" 1:30.00 "));
    EXPECT_EQ(laps.mid(63, 9), QStringLiteral(" 2:01.99 "));
    EXPECT_FALSE(s->changed());
    EXPECT_TRUE(boxes.shown().empty());
}

// A goal stores the lap count the intake counts, iLapCnt (1 for a 50 m event in a
// 50 m pool, 2 for a 100 m), and the take-overs as the save writes them, six blanks
// each where the lane has none, over a row that held 0 and Nulls.
TEST_F(frmKSetOnlineTest, AGoalStoresTheEventsLapCountAndBlankTakeOvers) {
    meet->addEvent({.uid = 4, .eventNumber = 7, .distance = QStringLiteral("  50m")})
        .addLane({.uid = 4, .heat = 1, .lane = 3, .swimmer = 101});
    struct Case {
        int event, uid, lapCount;
    };
    for (const Case& c : {Case{7, 4, 1}, Case{1, 1, 2}}) {
        SCOPED_TRACE(c.event);
        ASSERT_EQ(stored(c.uid, 1, 3, QStringLiteral("LapCount")).toInt(), 0);
        ASSERT_TRUE(stored(c.uid, 1, 3, QStringLiteral("引継ぎ３")).isNull());
        frmKSetOnline* s = open(c.event, 1);
        ASSERT_NE(s, nullptr);
        feed({kTimerReset, record('3', '1', "   29.99", 'G')});
        ASSERT_SOON(!s->changed());
        EXPECT_EQ(stored(c.uid, 1, 3, QStringLiteral("ゴール")).toString(), QStringLiteral("   29.99"));
        EXPECT_EQ(stored(c.uid, 1, 3, QStringLiteral("LapCount")).toInt(), c.lapCount);
        for (const char* column : {"引継ぎ１", "引継ぎ２", "引継ぎ３"})
            EXPECT_EQ(stored(c.uid, 1, 3, QString::fromUtf8(column)), QVariant(QStringLiteral("      "))) << column;
        EXPECT_TRUE(main->closeForm(s));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'|').toStdString();
}

// The screen destroyed while the operator types a lap cell (as the main window's end
// destroys it) commits nothing: no check of the cell speaks, nothing is stored, and
// nothing of the screen is read once it is going (run under AddressSanitizer).
TEST_F(frmKSetOnlineTest, DestroyedWhileACellIsTypedTheScreenCommitsNothing) {
    for (const char* typed : {"59.0x", "57.55"}) {
        SCOPED_TRACE(typed);
        frmKSetOnline* s = openCorrecting();
        ASSERT_NE(s, nullptr);
        s->vasOnlineLap->showCell(6, 3);
        gridtest::clickCell(*s->vasOnlineLap, 6, 3);
        gridtest::typeKeys(*s->vasOnlineLap, QString::fromLatin1(typed));
        ASSERT_TRUE(s->vasOnlineLap->isEditing());
        boxes.clear();
        delete s;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'|').toStdString();
        EXPECT_TRUE(stored(1, 1, 3, QStringLiteral("ゴール")).toString().trimmed().isEmpty());
        for (QMdiSubWindow* sub : main->findChildren<QMdiSubWindow*>()) delete sub;  // the emptied child window
    }
}

// Ctrl+F4 closes the intake as it closes every other child window, asking about results
// not saved as closing does; it never runs F4's command (a save that leaves the
// correction mode).
TEST_F(frmKSetOnlineTest, CtrlF4ClosesTheScreenAsItClosesEveryChildWindow) {
    frmKSetOnline* s = openCorrecting();
    ASSERT_NE(s, nullptr);
    choose(s, frmKSetOnline::kReason, 3, 1);
    boxes.clear();
    boxes.answer(vbCancel);
    QTest::keyClick(s->vasOnline, Qt::Key_F4, Qt::ControlModifier);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("内容が変更されています。保存しますか？")});
    EXPECT_TRUE(s->editMode());
    EXPECT_EQ(stored(1, 1, 3, QStringLiteral("事由表示")).toInt(), 0);
    boxes.answer(vbNo);
    QTest::keyClick(s->vasOnline, Qt::Key_F4, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main->findForm(QStringLiteral("frmKSetOnline")), nullptr);
    EXPECT_EQ(stored(1, 1, 3, QStringLiteral("事由表示")).toInt(), 0);
    EXPECT_EQ(boxes.shown().size(), 2u) << boxes.prompts().join(u'|').toStdString();
}

// Every road that closes the program or the intake takes the time being typed as Enter
// does and asks as the intake asks: Cancel keeps the intake (and the program) with the
// time shown and nothing stored; Yes stores it and the intake goes.
TEST_F(frmKSetOnlineTest, EveryRoadThatClosesTakesTheTimeBeingTypedAndAsks) {
    const QString exitQuestion = QStringLiteral("終了します。よろしいですか？ ");
    const QString saveQuestion = QStringLiteral("内容が変更されています。保存しますか？");
    int n = 0;
    for (const CloseRoadCase& road : closeRoads()) {
        // The intake's window has neither a close box nor a window menu: F10 closes it.
        if (road.road == CloseRoad::ScreenCloseBox || road.road == CloseRoad::WindowMenuClose) continue;
        SCOPED_TRACE(road.name);
        if (!gdbMain.isOpen()) gdbMain = gwsMain.OpenDatabase(meet->path());  // a road before closed it
        frmKSetOnline* s = openCorrecting();
        ASSERT_NE(s, nullptr);
        const QString typed = QStringLiteral("5%1.%2").arg(n % 10).arg(10 + n);  // another time each road
        ++n;
        s->vasOnlineLap->showCell(6, 3);
        gridtest::clickCell(*s->vasOnlineLap, 6, 3);
        gridtest::typeKeys(*s->vasOnlineLap, typed);
        ASSERT_TRUE(s->vasOnlineLap->isEditing());
        const QString before = stored(1, 1, 3, QStringLiteral("ゴール")).toString();
        for (int answer : {vbCancel, vbYes}) {
            SCOPED_TRACE(answer == vbYes ? "Yes" : "Cancel");
            QWidget* keys = QApplication::focusWidget();
            ASSERT_NE(keys, nullptr);
            ScriptedMsgBox answers;
            if (road.endsProgram) answers.answer(vbYes);
            answers.answer(answer);
            closeThrough(road.road, *main, *s, *keys);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_EQ(answers.prompts(),
                      (road.endsProgram ? QStringList{exitQuestion, saveQuestion} : QStringList{saveQuestion}));
            EXPECT_EQ(answers.pendingAnswers(), 0);
            if (answer == vbCancel) {
                ASSERT_EQ(main->findForm(QStringLiteral("frmKSetOnline")), s);
                EXPECT_TRUE(main->isVisible());
                EXPECT_EQ(s->vasOnlineLap->text(6, 3).trimmed(), typed);
                EXPECT_EQ(stored(1, 1, 3, QStringLiteral("ゴール")).toString(), before);
            } else {
                EXPECT_EQ(main->isVisible(), !road.endsProgram);
                if (road.endsProgram) {
                    EXPECT_FALSE(gdbMain.isOpen());  // the program closed its meet
                    gdbMain = gwsMain.OpenDatabase(meet->path());
                    delete main.data();
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                } else {
                    EXPECT_EQ(main->findForm(QStringLiteral("frmKSetOnline")), nullptr);
                }
                EXPECT_EQ(stored(1, 1, 3, QStringLiteral("ゴール")).toString().trimmed(), typed);
            }
        }
    }
}

// ウィンドウ → 重ねて表示 gives the intake its designed size beside another child window:
// every control and its caption show whole, never a stub titled 「競…」.
TEST_F(frmKSetOnlineTest, CascadedTheScreenKeepsItsDesignedSizeAndShowsWhole) {
    start();
    main->showNormal();
    main->setGeometry(0, 0, 1280, 1024 - 30 - 40);  // maximised on a 1280x1024 screen
    QApplication::processEvents();
    boxes.answer(vbOK);  // no timing data today
    OnlineBar::of(main)->button(QStringLiteral("TBXData"))->trigger();
    ASSERT_NE(main->findForm(QStringLiteral("frmKSetPT")), nullptr);
    frmKSetOnline* s = open();
    ASSERT_NE(s, nullptr);
    auto* sub = qobject_cast<QMdiSubWindow*>(s->parentWidget());
    ASSERT_NE(sub, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s));
    main->runMenuItem(QStringLiteral("mnuWindowCascade"));
    QApplication::processEvents();
    EXPECT_EQ(s->size(), s->sizeHint());
    EXPECT_GE(sub->width(), QFontMetrics(sub->font()).horizontalAdvance(s->windowTitle()));
    QStringList faults;
    for (const FitFault& f : contentFitFaults(s)) faults << f.text();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("\n  ")).toStdString();
    for (QWidget* part : {static_cast<QWidget*>(s->vasOnline), static_cast<QWidget*>(s->vasOnlineLap),
                          static_cast<QWidget*>(s->vasNewRec), static_cast<QWidget*>(s->fraSpecial)})
        EXPECT_TRUE(s->rect().contains(part->geometry())) << part->objectName().toStdString();
}

// The programme list open beside the intake shows a goal under 記録 as soon as it is
// saved, without being opened again.
TEST_F(frmKSetOnlineTest, TheProgrammeListShowsASavedGoalAtOnce) {
    registerCompetitionScreens();
    start();
    if (QWidget* init = main->findForm(QStringLiteral("frmInit"))) main->closeForm(init);
    ASSERT_TRUE(main->GetMenuSet(true));
    main->runMenuItem(QStringLiteral("mnuKSetGame"));
    auto* list = qobject_cast<QWidget*>(main->findForm(QStringLiteral("frmKSetGame")));
    ASSERT_NE(list, nullptr);
    auto* rows = list->findChild<QTreeWidget*>();
    ASSERT_NE(rows, nullptr);
    QTreeWidgetItem* event1 = rows->topLevelItem(0);
    ASSERT_EQ(QStringLiteral("1"), event1->text(kListEventNumber));
    EXPECT_EQ(QStringLiteral("未"), event1->text(kListResults));
    frmKSetOnline* s = open(1, 1);
    ASSERT_NE(s, nullptr);
    feed({record('3', '1', " 1:01.00", 'G')});
    ASSERT_EQ(stored(1, 1, 3, QStringLiteral("ゴール")).toString(), QStringLiteral(" 1:01.00"));
    EXPECT_EQ(QStringLiteral("済"), event1->text(kListResults));
    EXPECT_EQ(QStringLiteral("未"), rows->topLevelItem(1)->text(kListResults));  // event 3 has no time
}

// The first and only touch of a 50 m race in a 50 m pool, and the last-lap touch of
// 100 m, are goals taken without a question; only a touch after the goal asks.
TEST_F(frmKSetOnlineTest, TheLastTouchIsTheGoalWithoutAQuestion) {
    meet->addEvent({.uid = 5, .eventNumber = 8, .distance = QStringLiteral("  50m")})
        .addLane({.uid = 5, .heat = 1, .lane = 3, .swimmer = 101});
    frmKSetOnline* s = open(8, 1);
    ASSERT_NE(s, nullptr);
    feed({record('3', '1', "   25.50", 'L')});
    EXPECT_EQ(shown(s, 3, frmKSetOnline::kDistance), QStringLiteral("Fin."));
    EXPECT_EQ(stored(5, 1, 3, QStringLiteral("ゴール")).toString(), QStringLiteral("   25.50"));
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'|').toStdString();
    EXPECT_TRUE(main->closeForm(s));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    s = open(1, 1);
    ASSERT_NE(s, nullptr);
    feed({kTimerReset, record('3', '1', "   30.00", 'L'), record('3', '1', " 1:02.34", 'L')});  // the next race
    EXPECT_EQ(stored(1, 1, 3, QStringLiteral("ゴール")).toString(), QStringLiteral(" 1:02.34"));
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'|').toStdString();
    boxes.answer(vbNo);
    feed({record('3', '1', " 1:09.00", 'L')});
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("3水路はゴール済みです。この記録をゴールとして取り込みますか？")});
    EXPECT_EQ(shown(s, 3, frmKSetOnline::kTime), QStringLiteral(" 1:02.34"));
    EXPECT_EQ(stored(1, 1, 3, QStringLiteral("ゴール")).toString(), QStringLiteral(" 1:02.34"));
}

// What the heat asks, the screen asks with the heat's own texts and buttons, and does
// as answered: after a timer reset that followed data, No stops taking records with the
// record first in the queue, and the 取込 button takes again; Yes takes the record. A
// touch of a finished lane, answered Yes, is its goal, saved at once.
TEST_F(frmKSetOnlineTest, TheScreenAsksWhatTheHeatAsksAndDoesAsAnswered) {
    frmKSetOnline* s = open();
    ASSERT_NE(s, nullptr);
    feed({record('3', '1', "   30.00", 'L'), QByteArray(" R31  1:02.34G")});
    EXPECT_TRUE(boxes.shown().empty());
    boxes.answer(vbNo);
    unit.queueRecord(record('4', '1', "   31.00", 'L'));
    ASSERT_SOON(!s->timGetList->isActive());
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("データの取り込みを継続しますか？")});
    EXPECT_EQ(boxes.last().style, vbYesNo + vbInformation);
    EXPECT_EQ(waiting(), 1);
    EXPECT_TRUE(s->vasOnlineLap->text(4, 4).isEmpty());

    boxes.clear();
    boxes.answer(vbYes);
    OnlineBar::of(main)->button(QStringLiteral("取込"))->trigger();
    ASSERT_SOON(waiting() == 0);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("データの取り込みを継続しますか？")});
    EXPECT_EQ(s->vasOnlineLap->text(4, 4), QStringLiteral("   31.00"));
    EXPECT_TRUE(s->timGetList->isActive());

    feed({record('3', '2', " 1:02.34", 'L')});
    EXPECT_EQ(stored(1, 1, 3, QStringLiteral("ゴール")).toString(), QStringLiteral(" 1:02.34"));
    boxes.clear();
    boxes.answer(vbYes);
    feed({record('3', '1', " 1:01.90", 'L')});
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("3水路はゴール済みです。この記録をゴールとして取り込みますか？")});
    EXPECT_EQ(boxes.last().style, vbYesNo + vbQuestion);
    EXPECT_EQ(shown(s, 3, frmKSetOnline::kTime), QStringLiteral(" 1:01.90"));
    EXPECT_EQ(shown(s, 3, frmKSetOnline::kPlace), QStringLiteral(" 1"));
    EXPECT_EQ(stored(1, 1, 3, QStringLiteral("ゴール")).toString(), QStringLiteral(" 1:01.90"));
    EXPECT_TRUE(s->changed());  // lane 4's lap waits for its goal, unsaved
}

// Two goals of one poll, the second 80 ms after the first or byte by byte: both are
// shown and stored.
TEST_F(frmKSetOnlineTest, EveryGoalOfOnePollIsTakenHoweverItArrives) {
    frmKSetOnline* s = open();
    ASSERT_NE(s, nullptr);
    const QByteArray poll("\xC1\x40", 2);
    const QByteArray first = TbxSimulator::frame(record('3', '1', " 1:02.34", 'G'));
    const QByteArray second = TbxSimulator::frame(record('4', '2', " 1:03.45", 'G'));
    unit.queueTimedPieces({{0, poll + first}, {80, second}});
    ASSERT_SOON(received == 2 && waiting() == 0);
    EXPECT_EQ(shown(s, 3, frmKSetOnline::kTime), QStringLiteral(" 1:02.34"));
    EXPECT_EQ(shown(s, 4, frmKSetOnline::kTime), QStringLiteral(" 1:03.45"));
    EXPECT_EQ(stored(1, 1, 3, QStringLiteral("ゴール")).toString(), QStringLiteral(" 1:02.34"));
    EXPECT_EQ(stored(1, 1, 4, QStringLiteral("ゴール")).toString(), QStringLiteral(" 1:03.45"));

    boxes.answer(vbOK);
    s->cmdSpecial[0]->click();  // a false start: the race again
    unit.queueTimedPieces(TbxSimulator::byteByByte(poll + TbxSimulator::frame(record('3', '2', " 1:04.00", 'G')) +
                                                       TbxSimulator::frame(record('4', '1', " 1:03.00", 'G')),
                                                   2));
    ASSERT_SOON(received == 4 && waiting() == 0);
    EXPECT_EQ(stored(1, 1, 3, QStringLiteral("ゴール")).toString(), QStringLiteral(" 1:04.00"));
    EXPECT_EQ(stored(1, 1, 4, QStringLiteral("ゴール")).toString(), QStringLiteral(" 1:03.00"));
    EXPECT_EQ(main->lblOnline->styleSheet().contains(QStringLiteral("rgb(255, 0, 0)")), false);
}

// A frame that arrives while a question is open does not make the screen apply the
// record it is working on a second time.
TEST_F(frmKSetOnlineTest, AFrameArrivingWhileAQuestionIsOpenDoesNotApplyTheHeadTwice) {
    WriteMarkOwner other;  // the heat editor holds the heat
    ASSERT_TRUE(DBWrite_Check(1016, true, 1, 1, other));
    boxes.answer(vbOK);
    frmKSetOnline* s = open();
    ASSERT_NE(s, nullptr);
    boxes.clear();
    // The goal's save asks; while the box is open the lap of lane 5 comes in.
    BoxOpenUntil open(boxes, [this] { return received == 2; });
    boxes.answer(vbNo);
    unit.queueRecord(record('3', '1', " 1:02.34", 'G'));
    unit.queueRecord(record('5', '1', "   30.00", 'L'));
    ASSERT_SOON(received == 2 && waiting() == 0);
    EXPECT_EQ(boxes.prompts(), QStringList{kOtherHolderQuestion});  // asked once: the goal was applied once
    EXPECT_EQ(s->vasOnlineLap->text(4, 5), QStringLiteral("   30.00"));
    EXPECT_EQ(s->vasOnlineLap->text(6, 5), QString());
    EXPECT_EQ(s->vasOnlineLap->text(frmKSetOnline::kLapNo, 5), QStringLiteral("2"));
    EXPECT_EQ(shown(s, 3, frmKSetOnline::kTime), QStringLiteral(" 1:02.34"));
    EXPECT_TRUE(stored(1, 1, 3, QStringLiteral("ゴール")).toString().trimmed().isEmpty());
}

// A record that cannot be applied is set aside and listed; the queue goes on.
TEST_F(frmKSetOnlineTest, ARecordThatCannotBeAppliedIsSetAsideAndTheQueueGoesOn) {
    frmKSetOnline* s = open();
    ASSERT_NE(s, nullptr);
    feed({record('3', '1', " 1:02.34", 'x'), record('4', '1', "ABCDEFGH", 'G'), record('3', '1', " 1:02.34", 'G')});
    EXPECT_EQ(stored(1, 1, 3, QStringLiteral("ゴール")).toString(), QStringLiteral(" 1:02.34"));
    EXPECT_TRUE(stored(1, 1, 4, QStringLiteral("ゴール")).toString().trimmed().isEmpty());
    EXPECT_TRUE(shown(s, 4, frmKSetOnline::kTime).isEmpty());
    EXPECT_TRUE(s->timGetList->isActive());
    // Both are listed by the timing-data viewer, with why.
    frmKSetPT viewer;
    ASSERT_EQ(viewer.lstPT->topLevelItemCount(), 2);
    EXPECT_EQ(viewer.lstPT->topLevelItem(0)->text(6), QStringLiteral("信号エラー:PT=x"));
    EXPECT_EQ(viewer.lstPT->topLevelItem(1)->text(3), QStringLiteral("ABCDEFGH"));
    EXPECT_EQ(viewer.lstPT->topLevelItem(1)->text(6), QStringLiteral("タイムエラー"));
}

// 200 m in a 50 m pool: lane 5's first lap comes with a time the line check refuses. It is
// set aside and listed, and still takes its place: the 100 m lap goes into the 100 m cell
// and every later touch into its own, shown and stored, with the lane's lap count.
TEST_F(frmKSetOnlineTest, ALapSetAsideForItsTimeStillTakesItsPlace) {
    frmKSetOnline* s = open(3, 1);
    ASSERT_NE(s, nullptr);
    feed({kTimerReset, record('5', '1', "   30.0x", 'L'), record('5', '1', " 1:02.00", 'L'),
          record('5', '1', " 1:35.00", 'L'), record('5', '1', " 2:08.00", 'G')});
    ASSERT_SOON(!s->changed());
    const QStringList laps{QString(), QStringLiteral(" 1:02.00"), QStringLiteral(" 1:35.00"), QStringLiteral(" 2:08.00")};
    const QString stored50 = stored(2, 1, 5, QStringLiteral("ラップ１")).toString();
    for (int lap = 1; lap <= 4; ++lap) {
        EXPECT_EQ(s->vasOnlineLap->text(2 + 2 * lap, 5).trimmed(), laps[lap - 1].trimmed()) << lap;
        if (lap < 4) EXPECT_EQ(stored50.mid(18 * lap - 9, 9).trimmed(), laps[lap - 1].trimmed()) << lap;
    }
    EXPECT_EQ(stored(2, 1, 5, QStringLiteral("ゴール")).toString(), QStringLiteral(" 2:08.00"));
    EXPECT_EQ(stored(2, 1, 5, QStringLiteral("LapCount")).toInt(), 4);
    frmKSetPT viewer;
    ASSERT_EQ(viewer.lstPT->topLevelItemCount(), 1);
    EXPECT_EQ(viewer.lstPT->topLevelItem(0)->text(3), QStringLiteral("   30.0x"));
    EXPECT_EQ(viewer.lstPT->topLevelItem(0)->text(6), QStringLiteral("タイムエラー"));
}

// The same lap set aside, then the intake closed with No to 「内容が変更されています。保存
// しますか？」: the record goes back with the lane, listed meanwhile with why. Opened again,
// the heat takes it again with its place: the next lap goes into the 100 m cell.
TEST_F(frmKSetOnlineTest, ALapSetAsideKeepsItsPlaceWhenTheIntakeClosesWithNo) {
    frmKSetOnline* s = open(3, 1);
    ASSERT_NE(s, nullptr);
    feed({kTimerReset, record('5', '1', "   30.0x", 'L')});
    ASSERT_TRUE(s->changed());
    EXPECT_EQ(s->vasOnlineLap->text(frmKSetOnline::kLapNo, 5), QStringLiteral("2"));
    {
        frmKSetPT viewer;
        ASSERT_EQ(viewer.lstPT->topLevelItemCount(), 1);
        EXPECT_EQ(viewer.lstPT->topLevelItem(0)->text(6), QStringLiteral("タイムエラー"));
    }
    boxes.answer(vbNo);
    ASSERT_TRUE(main->closeForm(s));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("内容が変更されています。保存しますか？")});
    EXPECT_EQ(stored(2, 1, 5, QStringLiteral("LapCount")).toInt(), 0);

    s = open(3, 1);
    ASSERT_NE(s, nullptr);
    feed({record('5', '1', " 1:02.00", 'L')});
    EXPECT_TRUE(s->vasOnlineLap->text(4, 5).trimmed().isEmpty());
    EXPECT_EQ(s->vasOnlineLap->text(6, 5), QStringLiteral(" 1:02.00"));
    EXPECT_EQ(s->vasOnlineLap->text(frmKSetOnline::kLapNo, 5), QStringLiteral("3"));
    feed({record('5', '1', " 1:35.00", 'L'), record('5', '1', " 2:08.00", 'G')});
    ASSERT_SOON(!s->changed());
    const QString laps = stored(2, 1, 5, QStringLiteral("ラップ１")).toString();
    EXPECT_TRUE(laps.mid(9, 9).trimmed().isEmpty());
    EXPECT_EQ(laps.mid(27, 9).trimmed(), QStringLiteral("1:02.00"));
    EXPECT_EQ(laps.mid(45, 9).trimmed(), QStringLiteral("1:35.00"));
    EXPECT_EQ(stored(2, 1, 5, QStringLiteral("LapCount")).toInt(), 4);
    // Saved with its lane, it is listed as set aside once.
    frmKSetPT viewer;
    ASSERT_EQ(viewer.lstPT->topLevelItemCount(), 1);
    EXPECT_EQ(viewer.lstPT->topLevelItem(0)->text(3), QStringLiteral("   30.0x"));
    EXPECT_EQ(viewer.lstPT->topLevelItem(0)->text(6), QStringLiteral("タイムエラー"));
    EXPECT_EQ(waiting(), 0);
}

// The error of a record set aside shows on the online bar, in red, until the unit next
// answers: then the bar shows how things stand, the records come meanwhile counted; a
// second error shows in its turn. Each stays listed by the timing-data viewer.
TEST_F(frmKSetOnlineTest, ARecordsErrorShowsUntilTheUnitAnswersAgain) {
    frmKSetOnline* s = open();
    ASSERT_NE(s, nullptr);
    clsTBX* link = OnlineBar::of(main)->link();
    QLabel* label = main->lblOnline;
    const auto red = [label] { return label->styleSheet().contains(QStringLiteral("rgb(255, 0, 0)")); };
    // The screen takes the record only once the unit has been told to wait: no answer of
    // the unit comes between the error and the moment the test lets polling go on.
    const auto takeWhileTheUnitWaits = [&](const QByteArray& bad) {
        s->timGetList->stop();
        unit.queueRecord(bad);
        ASSERT_SOON(waiting() == 1 && !link->busy());
        link->StopBufCheck();
        s->timGetList->start();
        ASSERT_SOON(waiting() == 0);
        int ticks = 0;  // the screen's timer goes on ticking: nothing replaces the error
        const QMetaObject::Connection counting = QObject::connect(s->timGetList, &QTimer::timeout, [&] { ++ticks; });
        ASSERT_SOON(ticks >= 3);
        QObject::disconnect(counting);
    };

    takeWhileTheUnitWaits(record('3', '1', " 1:02.34", 'x'));
    EXPECT_EQ(label->text(), QStringLiteral("TBＸ信号エラー:PT=x"));
    EXPECT_TRUE(red());
    link->StartBufCheck();
    ASSERT_SOON(label->text() == QStringLiteral("オンライン"));
    EXPECT_FALSE(red());

    takeWhileTheUnitWaits(record('4', '1', "ABCDEFGH", 'G'));
    EXPECT_EQ(label->text(), QStringLiteral("TBＸ信号エラー:PT=G"));
    s->timGetList->stop();  // records wait
    unit.queueRecord(record('3', '1', " 1:02.34", 'G'));
    link->StartBufCheck();
    ASSERT_SOON(label->text() == QStringLiteral("データ蓄積中 1件"));
    EXPECT_FALSE(red());

    frmKSetPT viewer;
    ASSERT_EQ(viewer.lstPT->topLevelItemCount(), 3);
    EXPECT_EQ(viewer.lstPT->topLevelItem(0)->text(6), QStringLiteral("信号エラー:PT=x"));
    EXPECT_EQ(viewer.lstPT->topLevelItem(1)->text(6), QStringLiteral("タイムエラー"));
    EXPECT_EQ(viewer.lstPT->topLevelItem(2)->text(6), QStringLiteral("取込待ち"));  // the goal still waiting
}

// The time column is not typed: times are corrected in the lap grid, and what is typed
// there is shown and stored.
TEST_F(frmKSetOnlineTest, TimesAreCorrectedInTheLapGridAndStoredAsShown) {
    funINIWrite(QStringLiteral("PrintSetting"), QStringLiteral("REACTION"), QStringLiteral("1"));  // reaction shown
    frmKSetOnline* s = open();
    ASSERT_NE(s, nullptr);
    s->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s));
    for (int c = 1; c <= 36; ++c)
        EXPECT_EQ(s->vasOnline->lock(c, 3), c != frmKSetOnline::kReason && c != frmKSetOnline::kNewRec &&
                                                c != frmKSetOnline::kSplitRec)
            << c;
    gridtest::typeIntoCell(*s->vasOnline, frmKSetOnline::kTime, s->funGetLaneRow(3), QStringLiteral("1:01.00"));
    EXPECT_TRUE(shown(s, 3, frmKSetOnline::kTime).isEmpty());
    EXPECT_FALSE(s->changed());
    QTest::keyClick(s, Qt::Key_F5);  // the correction mode
    ASSERT_TRUE(s->editMode());
    typeLap(s, 6, 3, QStringLiteral("1:01.5"));
    typeLap(s, 4, 3, QStringLiteral("29.9"));
    typeLap(s, frmKSetOnline::kReaction, 3, QStringLiteral("+0.66"));
    EXPECT_EQ(s->vasOnlineLap->text(6, 3), QStringLiteral(" 1:01.50"));
    EXPECT_EQ(shown(s, 3, frmKSetOnline::kTime), QStringLiteral(" 1:01.50"));
    typeLap(s, frmKSetOnline::kLapNo, 4, QStringLiteral("9"));
    EXPECT_EQ(s->vasOnlineLap->text(frmKSetOnline::kLapNo, 4), QStringLiteral("2"));
    choose(s, frmKSetOnline::kReason, 4, 1);
    EXPECT_EQ(shown(s, 4, frmKSetOnline::kReason), QStringLiteral("1:棄権"));
    EXPECT_TRUE(s->changed());
    QTest::keyClick(s, Qt::Key_F6);
    EXPECT_EQ(stored(1, 1, 3, QStringLiteral("ゴール")).toString(), QStringLiteral(" 1:01.50"));
    EXPECT_EQ(stored(1, 1, 3, QStringLiteral("ラップ１")).toString().mid(9, 9), QStringLiteral("   29.90 "));
    EXPECT_EQ(stored(1, 1, 3, QStringLiteral("リアクション")).toString(), QStringLiteral("+0.66"));
    EXPECT_EQ(stored(1, 1, 4, QStringLiteral("LapCount")).toInt(), 2);
    EXPECT_EQ(stored(1, 1, 4, QStringLiteral("棄権印刷マーク")).toString(), QStringLiteral("棄権"));
    EXPECT_FALSE(s->changed());
    // Nothing is left unsaved: closing asks nothing.
    EXPECT_TRUE(main->closeForm(s));
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'|').toStdString();
}

// タイム修正: 「abc」 typed over a received lap, then F5. The lap is refused as every refused
// cell is: one message, the lap kept (shown and stored), the typed text left in the cell
// to correct, and F5 does nothing else: the other lane's change waits unsaved. Esc drops
// the text; F5 then saves.
TEST_F(frmKSetOnlineTest, ATextThatIsNoTimeOverAReceivedLapIsRefusedAndTheLapKept) {
    frmKSetOnline* s = open();
    ASSERT_NE(s, nullptr);
    feed({record('3', '1', "   27.25", 'L')});
    s->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s));
    const auto lapStored = [&] { return stored(1, 1, 3, QStringLiteral("ラップ１")).toString().mid(9, 9); };
    QTest::keyClick(s, Qt::Key_F5);  // saves, and the correction mode
    ASSERT_TRUE(s->editMode());
    ASSERT_EQ(lapStored(), QStringLiteral("   27.25 "));
    choose(s, frmKSetOnline::kReason, 4, 1);  // lane 4 withdrawn, not saved yet
    ASSERT_TRUE(s->changed());

    s->vasOnlineLap->showCell(4, 3);
    gridtest::clickCell(*s->vasOnlineLap, 4, 3);
    gridtest::typeKeys(*s->vasOnlineLap, QStringLiteral("abc"));
    gridtest::pressKey(*s->vasOnlineLap, Qt::Key_F5);
    ASSERT_EQ(boxes.shown().size(), 1u) << boxes.prompts().join(u'|').toStdString();
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("入力範囲外です。"));
    EXPECT_EQ(boxes.last().title, QStringLiteral("タイム入力チェック"));
    EXPECT_EQ(boxes.last().icon(), vbInformation);
    EXPECT_EQ(s->vasOnlineLap->text(4, 3), QStringLiteral("   27.25"));
    EXPECT_EQ(s->heat().lane(3).laps[2], QStringLiteral("   27.25"));
    EXPECT_EQ(lapStored(), QStringLiteral("   27.25 "));
    // The cell has the focus again, with what was typed.
    EXPECT_TRUE(s->vasOnlineLap->isEditing());
    EXPECT_EQ(s->vasOnlineLap->activeCol(), 4);
    EXPECT_EQ(s->vasOnlineLap->activeRow(), 3);
    EXPECT_EQ(s->vasOnlineLap->editText(), QStringLiteral("abc"));
    EXPECT_TRUE(s->vasOnlineLap->containsFocus());
    // Nothing was saved while the refusal stood.
    EXPECT_EQ(stored(1, 1, 4, QStringLiteral("事由入力ステータス")).toInt(), 0);
    EXPECT_TRUE(s->changed());

    gridtest::pressKey(*s->vasOnlineLap, Qt::Key_Escape);
    EXPECT_FALSE(s->vasOnlineLap->isEditing());
    QTest::keyClick(s, Qt::Key_F5);
    EXPECT_EQ(boxes.shown().size(), 1u) << boxes.prompts().join(u'|').toStdString();
    EXPECT_EQ(stored(1, 1, 4, QStringLiteral("棄権印刷マーク")).toString(), QStringLiteral("棄権"));
    EXPECT_EQ(lapStored(), QStringLiteral("   27.25 "));
    EXPECT_FALSE(s->changed());
}

// Every time cell of the lap grid refuses a text that is no time the same way, by Enter
// as by F5: the goal, the reaction and a relay's take-over, each as the unit sent it.
TEST_F(frmKSetOnlineTest, EveryTimeCellOfTheLapGridRefusesATextThatIsNoTime) {
    funINIWrite(QStringLiteral("PrintSetting"), QStringLiteral("REACTION"), QStringLiteral("1"));  // reaction shown
    addRelay();
    struct Case {
        const char* cell;
        int event, uid, lane, col;
        QList<QByteArray> received;
        QString typed, column, kept;
        int key;
    };
    const Case cases[] = {
        {"goal", 1, 1, 3, 6, {record('3', '1', " 1:02.34", 'G')}, QStringLiteral("1:02.3x"),
         QStringLiteral("ゴール"), QStringLiteral(" 1:02.34"), Qt::Key_Return},
        {"goal by F5", 1, 1, 3, 6, {record('3', '1', " 1:02.34", 'G')}, QStringLiteral("abc"),
         QStringLiteral("ゴール"), QStringLiteral(" 1:02.34"), Qt::Key_F5},
        {"reaction", 1, 1, 3, frmKSetOnline::kReaction, {record('3', '1', "   +0.65", 'J')}, QStringLiteral("0.6.5"),
         QStringLiteral("リアクション"), QStringLiteral("+0.65"), Qt::Key_Return},
        {"take-over", 5, 3, 2, frmKSetOnline::kTakeOver1,
         {record('2', '1', "   30.00", 'L'), record('2', '1', " 1:01.00", 'L'), record('2', '1', "   -0.05", 'K')},
         QStringLiteral("-0.O5"), QStringLiteral("引継ぎ１"), QStringLiteral(" -0.05"), Qt::Key_F5},
        // Digits beyond what the cell keeps: no reaction or take-over time.
        {"reaction: eight digits", 1, 1, 3, frmKSetOnline::kReaction, {record('3', '1', "   +0.65", 'J')},
         QStringLiteral("12345678"), QStringLiteral("リアクション"), QStringLiteral("+0.65"), Qt::Key_Return},
        {"take-over: eight digits", 5, 3, 2, frmKSetOnline::kTakeOver1,
         {record('2', '1', "   30.00", 'L'), record('2', '1', " 1:01.00", 'L'), record('2', '1', "   -0.05", 'K')},
         QStringLiteral("12345678"), QStringLiteral("引継ぎ１"), QStringLiteral(" -0.05"), Qt::Key_Return},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        frmKSetOnline* s = open(c.event, 1);
        ASSERT_NE(s, nullptr);
        feed(QList<QByteArray>{kTimerReset} + c.received);  // each case a race of its own
        s->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(s));
        QTest::keyClick(s, Qt::Key_F5);  // saves, and the correction mode
        ASSERT_TRUE(s->editMode());
        ASSERT_EQ(s->vasOnlineLap->text(c.col, c.lane), c.kept);
        ASSERT_EQ(stored(c.uid, 1, c.lane, c.column).toString(), c.kept);
        boxes.clear();

        s->vasOnlineLap->showCell(c.col, c.lane);
        gridtest::clickCell(*s->vasOnlineLap, c.col, c.lane);
        gridtest::typeKeys(*s->vasOnlineLap, c.typed);
        gridtest::pressKey(*s->vasOnlineLap, c.key);
        EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("入力範囲外です。")});
        EXPECT_EQ(s->vasOnlineLap->text(c.col, c.lane), c.kept);
        EXPECT_EQ(s->vasOnlineLap->editText(), c.typed);
        EXPECT_FALSE(s->changed());
        gridtest::pressKey(*s->vasOnlineLap, Qt::Key_Escape);
        QTest::keyClick(s, Qt::Key_F5);
        EXPECT_EQ(stored(c.uid, 1, c.lane, c.column).toString(), c.kept);
        EXPECT_EQ(boxes.shown().size(), 1u);
        EXPECT_TRUE(main->closeForm(s));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        boxes.clear();
    }
}

// タイム修正 on a relay: a reaction and take-overs typed as the unit gives them, with
// their signs and the mark of one not timed, are taken without a word, shown as typed
// and stored so.
TEST_F(frmKSetOnlineTest, ReactionsAndTakeOversTypedAreTakenAndStoredAsTyped) {
    funINIWrite(QStringLiteral("PrintSetting"), QStringLiteral("REACTION"), QStringLiteral("1"));  // reaction shown
    addRelay();
    frmKSetOnline* s = open(5, 1);
    ASSERT_NE(s, nullptr);
    s->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s));
    QTest::keyClick(s, Qt::Key_F5);  // the correction mode
    ASSERT_TRUE(s->editMode());
    const struct {
        int col;
        QString typed, column, stored;
    } cells[] = {
        {frmKSetOnline::kReaction, QStringLiteral("0.62"), QStringLiteral("リアクション"), QStringLiteral(" 0.62")},
        {frmKSetOnline::kTakeOver1, QStringLiteral("-0.03"), QStringLiteral("引継ぎ１"), QStringLiteral(" -0.03")},
        {frmKSetOnline::kTakeOver1 + 1, QStringLiteral("+0.25"), QStringLiteral("引継ぎ２"), QStringLiteral(" +0.25")},
        {frmKSetOnline::kTakeOver1 + 2, QStringLiteral("------"), QStringLiteral("引継ぎ３"), QStringLiteral("------")},
    };
    for (const auto& c : cells) {
        typeLap(s, c.col, 2, c.typed);
        EXPECT_EQ(s->vasOnlineLap->text(c.col, 2), c.typed) << c.column.toStdString();
    }
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'|').toStdString();
    QTest::keyClick(s, Qt::Key_F6);  // saves, then prints
    for (const auto& c : cells) EXPECT_EQ(stored(3, 1, 2, c.column).toString(), c.stored) << c.column.toStdString();
    EXPECT_FALSE(s->changed());
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'|').toStdString();
}

// A blank or unknown heat: one message, no rows written by any key, and F10 closes.
TEST_F(frmKSetOnlineTest, AHeatThatDoesNotExistWritesNothingAndF10Closes) {
    for (const auto& [event, heat] : {std::pair{QString::number(1), QString()}, std::pair{QString::number(1), QStringLiteral("7")},
                                      std::pair{QStringLiteral("9"), QStringLiteral("1")}}) {
        if (!main) start();
        main->txtEvNo->setText(event);
        main->txtKumi->setText(heat);
        boxes.clear();
        main->subOnlineFormShow();
        auto* s = qobject_cast<frmKSetOnline*>(main->findForm(QStringLiteral("frmKSetOnline")));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(boxes.prompts().size(), 1) << boxes.prompts().join(u'|').toStdString();
        for (Qt::Key key : {Qt::Key_F1, Qt::Key_F5, Qt::Key_F2, Qt::Key_F3}) QTest::keyClick(s, key);
        QTest::keyClick(s, Qt::Key_F10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(main->findForm(QStringLiteral("frmKSetOnline")), nullptr) << event.toStdString() << "-" << heat.toStdString();
        Recordset bare = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM 記録マスター WHERE 組 = 0 OR 組 > 2"),
                                               dbOpenSnapshot);
        EXPECT_TRUE(bare.Eof());
        Recordset marks = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM ACCESS_TABLE WHERE フラグ <> 0"), dbOpenSnapshot);
        EXPECT_TRUE(marks.Eof());
    }
}

TEST_F(frmKSetOnlineTest, AnotherHoldersMarkIsReportedAndEverySaveAsks) {
    WriteMarkOwner other;  // the heat editor, or another terminal
    ASSERT_TRUE(DBWrite_Check(1016, true, 1, 1, other));
    boxes.answer(vbOK);
    frmKSetOnline* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("他の処理でこの組を編集中です。ご確認ください。")});
    // A goal arrives: the question; No leaves the lane unsaved on the screen.
    boxes.clear();
    boxes.answer(vbNo);
    feed({record('3', '1', " 1:02.34", 'G')});
    EXPECT_EQ(boxes.prompts(), QStringList{kOtherHolderQuestion});
    EXPECT_EQ(boxes.last().style, vbYesNo + vbCritical);
    EXPECT_TRUE(stored(1, 1, 3, QStringLiteral("ゴール")).toString().trimmed().isEmpty());
    EXPECT_EQ(shown(s, 3, frmKSetOnline::kTime), QStringLiteral(" 1:02.34"));
    EXPECT_TRUE(s->changed());
    // F6 asks again; No: nothing is written and nothing printed.
    boxes.clear();
    boxes.answer(vbNo);
    QTest::keyClick(s, Qt::Key_F6);
    EXPECT_EQ(boxes.prompts(), QStringList{kOtherHolderQuestion});
    EXPECT_TRUE(printers.jobs().empty());
    // Yes writes, and the other holder keeps its mark.
    boxes.clear();
    boxes.answer(vbYes);
    QTest::keyClick(s, Qt::Key_F6);
    EXPECT_EQ(boxes.prompts(), QStringList{kOtherHolderQuestion});
    EXPECT_EQ(stored(1, 1, 3, QStringLiteral("ゴール")).toString(), QStringLiteral(" 1:02.34"));
    EXPECT_EQ(printers.jobs().size(), 1u);
    EXPECT_FALSE(DBWrite_Check(1016, true, 1, 1, WriteMarkOwner()));
}

// Another writer changed a lane since the screen loaded it: the save names it and asks.
TEST_F(frmKSetOnlineTest, ALaneChangedByAnotherWriterIsNotOverwrittenWithoutAsking) {
    frmKSetOnline* s = open();
    ASSERT_NE(s, nullptr);
    QTest::keyClick(s, Qt::Key_F5);
    typeLap(s, 6, 3, QStringLiteral("1:05.00"));
    // Another terminal's heat editor saves lane 3.
    gdbMain.Execute(QStringLiteral("UPDATE 記録マスター SET ゴール = ' 1:09.99' WHERE UID = 1 AND 組 = 1 AND 水路 = 3"));
    boxes.answer(vbNo);
    QTest::keyClick(s, Qt::Key_F6);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral(
                                   "競技No.1 1組の次の水路は、この画面に読み込んだ後に他の処理で変更されています。\r\n"
                                   "3水路 ゴール 1:09.99 → 1:05.00\r\n"
                                   "このまま登録を行うと、その変更は失われます。\r\nここでの登録を行いますか？")});
    EXPECT_EQ(stored(1, 1, 3, QStringLiteral("ゴール")).toString(), QStringLiteral(" 1:09.99"));
    EXPECT_TRUE(printers.jobs().empty());
    EXPECT_TRUE(s->changed());
}

// A lane's result is one: a time typed here beside the 失格 the heat editor stored on
// another terminal is asked about, naming the lane with what the editor changed; No
// writes nothing and the screen keeps the time to save.
TEST_F(frmKSetOnlineTest, ATimeBesideAnotherTerminalsStatusIsAskedAndNoWritesNothing) {
    frmKSetOnline* s = open();
    ASSERT_NE(s, nullptr);
    Workspace ws;
    Database editor = meet->openSecondTerminal(ws);
    editor.Execute(QStringLiteral("UPDATE 記録マスター SET 事由入力ステータス = 2, 棄権印刷マーク = '失格',"
                                  " 棄権電光マーク = 'DQ   DSQ', 事由表示 = 1 WHERE UID = 1 AND 組 = 1 AND 水路 = 3"));
    QTest::keyClick(s, Qt::Key_F5);
    typeLap(s, 6, 3, QStringLiteral("58.12"));
    boxes.answer(vbNo);
    QTest::keyClick(s, Qt::Key_F6);
    EXPECT_EQ(boxes.prompts(),
              QStringList{QStringLiteral("競技No.1 1組の次の水路は、この画面に読み込んだ後に他の処理で変更されています。\r\n"
                                         "3水路（棄権印刷マーク・棄権電光マーク・事由入力ステータス・事由表示）\r\n"
                                         "このまま登録を行うと、その変更は失われます。\r\nここでの登録を行いますか？")});
    EXPECT_TRUE(stored(1, 1, 3, QStringLiteral("ゴール")).toString().trimmed().isEmpty());
    EXPECT_EQ(stored(1, 1, 3, QStringLiteral("事由入力ステータス")).toInt(), 2);
    EXPECT_EQ(shown(s, 3, frmKSetOnline::kTime), QStringLiteral("   58.12"));
    EXPECT_TRUE(s->changed());
    EXPECT_TRUE(printers.jobs().empty());
}

// F10 closes the intake and moves the online bar to the next heat, letting the heat's
// mark go, only once the close is sure: a lap that arrived while the key's save asked about
// another terminal's change is taken as the screen closes, and Cancel to the question about
// unsaved results leaves the screen on its heat, taking records, with its mark, and the
// online bar where it was.
TEST_F(frmKSetOnlineTest, F10MovesTheOnlineBarOnlyOnceTheCloseIsSure) {
    frmKSetOnline* s = openCorrecting(1, 1);
    ASSERT_NE(s, nullptr);
    feed({kTimerReset});
    typeLap(s, 6, 3, QStringLiteral("1:05.00"));
    gdbMain.Execute(QStringLiteral("UPDATE 記録マスター SET ゴール = ' 1:09.99' WHERE UID = 1 AND 組 = 1 AND 水路 = 3"));
    boxes.whileShown([&](const MsgBoxRequest& box) {
        if (!box.prompt.contains(QStringLiteral("他の処理で変更されています"))) return;
        unit.queueRecord(record('4', '1', "   30.00", 'L'));
        EXPECT_SOON(received == 2);
    });
    boxes.answer(vbYes).answer(vbCancel);
    QTest::keyClick(s, Qt::Key_F10);
    boxes.whileShown({});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(main->findForm(QStringLiteral("frmKSetOnline")), s);
    ASSERT_EQ(boxes.prompts().size(), 2);
    EXPECT_EQ(boxes.prompts().last(), QStringLiteral("内容が変更されています。保存しますか？"));
    EXPECT_EQ(s->heat().lane(4).laps[2], QStringLiteral("   30.00"));
    EXPECT_EQ(main->txtEvNo->text(), QStringLiteral("1"));
    EXPECT_EQ(main->txtKumi->text(), QStringLiteral("1"));
    EXPECT_TRUE(markHeld(1, 1));
    EXPECT_TRUE(s->timGetList->isActive());
    // F10 again saves the lap and closes, and the bar moves on.
    QTest::keyClick(s, Qt::Key_F10);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main->findForm(QStringLiteral("frmKSetOnline")), nullptr);
    EXPECT_EQ(main->txtKumi->text(), QStringLiteral("2"));
    EXPECT_FALSE(markHeld(1, 1));
}

TEST_F(frmKSetOnlineTest, PlacesOrderAndCorrectionMode) {
    frmKSetOnline* s = open();
    ASSERT_NE(s, nullptr);
    feed({record('4', '1', " 1:01.00", 'G'), record('3', '2', " 1:02.00", 'G'), record('6', '2', " 1:02.00", 'G'),
          record('5', '4', " 1:03.00", 'G')});
    s->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s));
    // Lanes 5 and 6 have no rows: the operator sets their reason; lane 4 is disqualified.
    choose(s, frmKSetOnline::kReason, 5, 0);
    choose(s, frmKSetOnline::kReason, 6, 0);
    choose(s, frmKSetOnline::kReason, 4, 2);
    s->cmdSpecial[1]->click();
    EXPECT_EQ(s->cmdSpecial[1]->text(), QStringLiteral("水路順に並び替え"));
    // Lanes 3 and 6 share first place, lane 5 third; the disqualified lane 4 has none.
    EXPECT_EQ(s->vasOnline->text(frmKSetOnline::kLane, 1), QStringLiteral("3"));
    EXPECT_EQ(s->vasOnline->text(frmKSetOnline::kLane, 2), QStringLiteral("6"));
    EXPECT_EQ(s->vasOnline->text(frmKSetOnline::kLane, 3), QStringLiteral("5"));
    EXPECT_EQ(s->vasOnline->text(frmKSetOnline::kPlace, 1), QStringLiteral("1"));
    EXPECT_EQ(s->vasOnline->text(frmKSetOnline::kPlace, 2), QStringLiteral("1"));
    EXPECT_EQ(s->vasOnline->text(frmKSetOnline::kPlace, 3), QStringLiteral("3"));
    EXPECT_TRUE(shown(s, 4, frmKSetOnline::kPlace).isEmpty());
    EXPECT_EQ(s->vasOnline->foreColor(3, s->funGetLaneRow(4)), QColor(0x90, 0x90, 0x90));
    EXPECT_EQ(s->vasOnline->foreColor(3, s->funGetLaneRow(3)), QColor(255, 0, 0));
    s->cmdSpecial[1]->click();
    EXPECT_EQ(s->cmdSpecial[1]->text(), QStringLiteral("順位順に並び替え"));
    for (int r = 1; r <= 10; ++r) EXPECT_EQ(s->vasOnline->text(frmKSetOnline::kLane, r), QString::number(r));

    // F5 saves and enters the correction mode: the lap cells can be typed.
    EXPECT_TRUE(s->vasOnlineLap->lock(4, 3));
    QTest::keyClick(s, Qt::Key_F5);
    EXPECT_TRUE(s->editMode());
    EXPECT_TRUE(s->lblEdit->isVisible());
    // Its caption shows its key as a caption does: F5, the F underlined, no "&".
    QTextDocument caption;
    caption.setHtml(s->lblEdit->text());
    EXPECT_EQ(s->lblEdit->textFormat(), Qt::RichText);
    EXPECT_EQ(caption.toPlainText(), QStringLiteral("タイム修正中(F5)"));
    EXPECT_TRUE(caption.find(QStringLiteral("F")).charFormat().fontUnderline());
    EXPECT_FALSE(s->vasOnlineLap->lock(4, 3));
    EXPECT_FALSE(s->cmdSpecial[1]->isEnabled());
    EXPECT_EQ(stored(1, 1, 4, QStringLiteral("事由表示")).toInt(), 1);
    // F5 again saves and stays in the mode; a click on the label leaves it.
    QTest::keyClick(s, Qt::Key_F5);
    EXPECT_TRUE(s->editMode());
    QTest::mouseClick(s->lblEdit, Qt::LeftButton);
    EXPECT_FALSE(s->editMode());
    EXPECT_TRUE(s->vasOnlineLap->lock(4, 3));
}

TEST_F(frmKSetOnlineTest, TheFunctionKeysSaveFirstAndSendTheScoreboardCommands) {
    ownScoreboardScope();
    funINIWrite(QStringLiteral("DENKO"), QStringLiteral("Denko_USE"), true);
    gsDenkoVenue = QStringLiteral("RAC");  // racing: F4 shown, first F1 sends 5 then 7
    funINIWrite(QStringLiteral("Denko"), QStringLiteral("Denko_Line"), QStringLiteral("2"));
    ScoreboardPeer peer;
    start();
    ASSERT_TRUE(gbDenkoUse);
    frmKSetOnline* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->denkoReady());
    EXPECT_TRUE(s->cmdOnline[4]->isVisibleTo(s));
    feed({record('3', '1', " 1:05.00", 'G')});  // saved at once
    for (Qt::Key key : {Qt::Key_F1, Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4}) QTest::keyClick(s, key);
    s->cmdSpecial[2]->click();
    EXPECT_EQ(stored(1, 1, 3, QStringLiteral("ゴール")).toString(), QStringLiteral(" 1:05.00"));
    QStringList expected{QStringLiteral("14:") + main->windowTitle(), QStringLiteral("11:") + gsMdbPath};
    for (const char* c : {"5:1:1:2", "7:1:1:2", "1:1:1:2", "2:1:1:2", "5:1:1:2", "6:1:1:2", "4:1:1:2"})
        expected << QString::fromLatin1(c);
    ASSERT_SOON(peer.texts() == expected);
    // F9 moves to heat 2 and reloads, taking that heat's mark and leaving the first.
    QTest::keyClick(s, Qt::Key_F9);
    EXPECT_EQ(s->heat().heat(), 2);
    EXPECT_EQ(main->txtKumi->text(), QStringLiteral("2"));
    EXPECT_FALSE(markHeld(1, 1));
    EXPECT_TRUE(markHeld(1, 2));
    // F10 on heat 2 moves the bar on to the next event and closes the screen.
    QTest::keyClick(s, Qt::Key_F10);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main->findForm(QStringLiteral("frmKSetOnline")), nullptr);
    EXPECT_EQ(main->txtEvNo->text(), QStringLiteral("3"));
    EXPECT_FALSE(markHeld(1, 2));
}

// A move whose next event cannot be read (the programme has become unreadable) is told
// by that read's error alone: the screen stays on its heat instead of loading it again
// and telling the same failure a second time.
TEST_F(frmKSetOnlineTest, AMoveThatCannotReadTheProgrammeIsToldOnceAndStaysOnTheHeat) {
    frmKSetOnline* s = open(1, 2);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'|').toStdString();
    // The programme becomes unreadable while the heat is shown.
    Workspace otherWs;
    Database other = meet->openSecondTerminal(otherWs);
    other.Execute(QStringLiteral("ALTER TABLE プログラム RENAME TO 退避"));
    QTest::keyClick(s, Qt::Key_F9);
    ASSERT_EQ(boxes.prompts().size(), 1) << boxes.prompts().join(u'|').toStdString();
    EXPECT_TRUE(boxes.prompts()[0].startsWith(QStringLiteral("[GetMoveProg:"))) << boxes.prompts()[0].toStdString();
    EXPECT_EQ(main->txtEvNo->text(), QStringLiteral("1"));
    EXPECT_EQ(main->txtKumi->text(), QStringLiteral("2"));
    EXPECT_EQ(s->heat().heat(), 2);
    EXPECT_TRUE(s->heat().loaded());
    EXPECT_TRUE(markHeld(1, 2));
    other.Execute(QStringLiteral("ALTER TABLE 退避 RENAME TO プログラム"));
}

// A scoreboard program that starts but never answers: the load waits for it without
// stopping the program's own work, so the timing unit is polled on meanwhile.
TEST_F(frmKSetOnlineTest, WaitingForTheScoreboardProgramKeepsPolling) {
    ownScoreboardScope();
    funINIWrite(QStringLiteral("DENKO"), QStringLiteral("Denko_USE"), true);
    // A scoreboard program that starts and never opens its window.
    QFile program(QDir(gsAppPath).filePath(QStringLiteral("電光表示.exe")));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\nsleep 8\n");
    program.close();
    program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    start();
    bool opening = false;
    int duringOpening = 0;
    QObject::connect(OnlineBar::of(main)->link(), &clsTBX::ReceiveData, main, [&] { duringOpening += opening ? 1 : 0; });
    unit.queueRecord(record('3', '1', "   30.00", 'L'));
    main->txtEvNo->setText(QStringLiteral("1"));
    main->txtKumi->setText(QStringLiteral("1"));
    opening = true;
    main->subOnlineFormShow();
    opening = false;
    EXPECT_EQ(duringOpening, 1);
    auto* s = qobject_cast<frmKSetOnline*>(main->findForm(QStringLiteral("frmKSetOnline")));
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->denkoReady());
}

TEST_F(frmKSetOnlineTest, F6PrintsTheShownHeatAndF7TheWholeEventAfterSaving) {
    funINIWrite(QStringLiteral("PrintSetting"), QStringLiteral("LAP"), QStringLiteral("2"));
    frmKSetOnline* s = open(1, 2);
    ASSERT_NE(s, nullptr);
    feed({record('4', '1', " 1:05.00", 'G')});
    QTest::keyClick(s, Qt::Key_F6);
    EXPECT_EQ(stored(1, 2, 4, QStringLiteral("ゴール")).toString(), QStringLiteral(" 1:05.00"));
    ASSERT_EQ(printers.jobs().size(), 1u);
    const QStringList heat = printers.jobs()[0].textsOfPage(1);
    EXPECT_TRUE(heat.contains(QStringLiteral("組別競技結果"))) << heat.join(u'|').toStdString();
    EXPECT_TRUE(heat.contains(QStringLiteral("鈴木次郎"))) << heat.join(u'|').toStdString();
    EXPECT_FALSE(heat.contains(QStringLiteral("山田太郎")));  // heat 1 only in the event

    // F7: the event over both heats, the lap option from [PrintSetting] LAP.
    QTest::keyClick(s, Qt::Key_F7);
    ASSERT_EQ(printers.jobs().size(), 2u);
    const QStringList event = printers.jobs()[1].textsOfPage(1);
    EXPECT_TRUE(event.contains(QStringLiteral("種目別競技結果"))) << event.join(u'|').toStdString();
    EXPECT_TRUE(event.contains(QStringLiteral("鈴木次郎")));
    EXPECT_EQ(giLapPrint, 2);
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'\n').toStdString();
}

// Without a printer F6 and F7 offer PDF files named after the event and round they
// print: event 3 of the intake, not event 1 selected in the programme list behind it.
TEST_F(frmKSetOnlineTest, F6AndF7OfferPdfNamesOfTheEventTheyPrint) {
    funINIWrite(QStringLiteral("PrintSetting"), QStringLiteral("LAP"), QStringLiteral("2"));
    // The result reports with their titles, as the program registers them.
    struct ResultReports {
        ResultReports() { registerResultReports(); }
        ~ResultReports() {
            for (const QString& id : {kResultsByHeatId, kEventResultsId, kEventLapResultsId}) unregisterReport(id);
        }
    } reports;
    registerCompetitionScreens();
    start();
    if (QWidget* init = main->findForm(QStringLiteral("frmInit"))) main->closeForm(init);
    ASSERT_TRUE(main->GetMenuSet(true));
    main->runMenuItem(QStringLiteral("mnuKSetGame"));
    auto* list = qobject_cast<QWidget*>(main->findForm(QStringLiteral("frmKSetGame")));
    ASSERT_NE(list, nullptr);
    auto* rows = list->findChild<QTreeWidget*>();
    ASSERT_NE(rows, nullptr);
    QTreeWidgetItem* event1 = rows->topLevelItem(0);
    ASSERT_EQ(QStringLiteral("1"), event1->text(kListEventNumber));
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualItemRect(event1).center());
    ASSERT_TRUE(event1->isSelected());

    frmKSetOnline* s = open(3, 1);
    ASSERT_NE(s, nullptr);
    feed({record('5', '0', " 2:01.99", 'G')});
    ASSERT_EQ(stored(2, 1, 5, QStringLiteral("ゴール")).toString(), QStringLiteral(" 2:01.99"));
    FakePrinters none;  // no printer installed: printing offers a PDF file
    ScriptedFileDialogs files;
    files.answer(QString()).answer(QString());  // both cancelled
    QTest::keyClick(s, Qt::Key_F6);
    QTest::keyClick(s, Qt::Key_F7);
    ASSERT_EQ(files.requests().size(), 2u);
    const QString heat = QFileInfo(files.requests()[0].directory).fileName();
    const QString event = QFileInfo(files.requests()[1].directory).fileName();
    EXPECT_TRUE(heat.startsWith(QStringLiteral("組別競技結果_競技№3_"))) << heat.toStdString();
    EXPECT_TRUE(event.startsWith(QStringLiteral("種目別競技結果_競技№3_"))) << event.toStdString();
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'\n').toStdString();
}

TEST_F(frmKSetOnlineTest, ClosingWithUnsavedResultsAsksAndGivesUnsavedRecordsBack) {
    frmKSetOnline* s = open();
    ASSERT_NE(s, nullptr);
    s->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s));
    choose(s, frmKSetOnline::kReason, 3, 1);
    boxes.answer(vbCancel);
    EXPECT_FALSE(main->closeForm(s));
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("内容が変更されています。保存しますか？")});
    EXPECT_EQ(boxes.last().title, QStringLiteral("Warning"));  // the question every screen asks
    boxes.answer(vbYes);
    EXPECT_TRUE(main->closeForm(s));
    EXPECT_EQ(stored(1, 1, 3, QStringLiteral("事由表示")).toInt(), 6);
    EXPECT_EQ(stored(1, 1, 3, QStringLiteral("棄権印刷マーク")).toString(), QStringLiteral("棄権"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A lap taken and not saved: No gives the record back to the queue, in order.
    s = open();
    ASSERT_NE(s, nullptr);
    feed({record('5', '1', "   30.00", 'L')});
    boxes.answer(vbNo);
    EXPECT_TRUE(main->closeForm(s));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    OnlineBar::of(main)->link()->StopBufCheck();
    ASSERT_EQ(waiting(), 1);
    EXPECT_EQ(OnlineBar::of(main)->queue().oldest()->record.text,
              QString::fromLatin1(TbxSimulator::frame(record('5', '1', "   30.00", 'L'))));
    // Opened again, it takes the lap once.
    s = open();
    ASSERT_NE(s, nullptr);
    ASSERT_SOON(waiting() == 0);
    EXPECT_EQ(s->vasOnlineLap->text(4, 5), QStringLiteral("   30.00"));
    EXPECT_EQ(s->vasOnlineLap->text(frmKSetOnline::kLapNo, 5), QStringLiteral("2"));
}

// The shown heat takes the unit's reset; the unit sends a goal of that race, resets its
// timer for the next race and sends that race's goal; the operator moves on before the
// screen's ticks took them. What came before the reset is applied to the heat shown,
// without a word, whichever way the operator leaves it (F8, F9, F10, closing); what came
// after is the next race, begun while that heat showed: it waits, and the heat moved to
// asks before it takes it, naming the heat left and how many wait. Nothing of the heat
// left goes into another heat unasked.
TEST_F(frmKSetOnlineTest, RecordsWaitingForTheShownHeatAreAppliedToItBeforeTheScreenLeavesIt) {
    struct Case {
        const char* leave;
        int heat;    // the heat shown
        int key;      // 0: the screen is closed
        int movedTo;  // the heat the screen shows after; 0 when it closed
        const char* shownGoal;
    };
    const Case cases[] = {
        {"F9", 1, Qt::Key_F9, 2, " 1:03.11"},
        {"F8", 2, Qt::Key_F8, 1, " 1:03.22"},
        {"F10", 1, Qt::Key_F10, 0, " 1:03.33"},
        {"closing", 2, 0, 0, " 1:03.44"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leave);
        // Both heats hold nothing in lane 4.
        gdbMain.Execute(QStringLiteral("UPDATE 記録マスター SET ゴール = '', ラップ１ = '', LapCount = 0 WHERE UID = 1"));
        const int other = c.heat == 1 ? 2 : 1;
        const QVariant otherBefore = stored(1, other, 4, QStringLiteral("ゴール"));
        frmKSetOnline* s = open(1, c.heat);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->heat().heat(), c.heat);
        s->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(s));
        feed({kTimerReset});  // the race of the heat shown: it takes the unit's reset
        s->timGetList->stop();  // the screen's ticks have not come round yet
        const int before = received;
        unit.queueRecord(record('4', '1', c.shownGoal, 'G'));
        unit.queueRecord(" R41  9:99.99G");  // the unit's timer reset for the next race
        unit.queueRecord(record('4', '2', " 1:05.99", 'G'));
        ASSERT_SOON(received == before + 3);
        ASSERT_EQ(waiting(), 3);
        boxes.clear();

        if (c.key)
            QTest::keyClick(s, Qt::Key(c.key));
        else
            EXPECT_TRUE(main->closeForm(s));
        EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'|').toStdString();
        EXPECT_EQ(stored(1, c.heat, 4, QStringLiteral("ゴール")).toString(), QString::fromLatin1(c.shownGoal));
        if (c.movedTo) {
            ASSERT_EQ(s->heat().heat(), c.movedTo);
            // The next race goes into the heat moved to on the operator's Yes.
            boxes.answer(vbYes);
            s->timGetList->start();
            ASSERT_SOON(waiting() == 0 && !s->changed());
            EXPECT_EQ(stored(1, c.movedTo, 4, QStringLiteral("ゴール")).toString(), QStringLiteral(" 1:05.99"));
            EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("競技No.1 %1組の受信データが2件あります。\r\n"
                                                                 "この組に取り込みますか？").arg(c.heat)});
            EXPECT_TRUE(main->closeForm(s));
        } else {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_EQ(main->findForm(QStringLiteral("frmKSetOnline")), nullptr);
            EXPECT_EQ(stored(1, other, 4, QStringLiteral("ゴール")), otherBefore);
            // The next race's records wait for the heat opened next.
            EXPECT_EQ(waiting(), 2);
            boxes.answer(vbOK);
            OnlineBar::of(main)->tbOnlineBar_ButtonClick(QStringLiteral("TBXClear"));
            ASSERT_EQ(waiting(), 0);
            // The unit clears its buffer before it is sent the next case's records.
            ASSERT_SOON(unit.commands().contains(QByteArray(1, clsTBX::kClear)));
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        boxes.clear();
    }
}

// Records received for a heat the screen left wait for it: those given back unsaved when
// the screen closed, and what the unit sent after it closed before its timer was reset.
// Another heat opened asks before it takes them, naming the heat and how many; No leaves
// them waiting, and the heat they came for takes them without a word.
TEST_F(frmKSetOnlineTest, RecordsReceivedForAHeatLeftAreTakenIntoAnotherOnlyWhenTheOperatorSaysSo) {
    const QString question = QStringLiteral("競技No.1 1組の受信データが2件あります。\r\nこの組に取り込みますか？");
    frmKSetOnline* s = open(1, 1);
    ASSERT_NE(s, nullptr);
    feed({record('4', '1', "   30.00", 'L')});  // a lap of heat 1, not saved
    boxes.answer(vbNo);                          // closing: not saved
    EXPECT_TRUE(main->closeForm(s));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    unit.queueRecord(record('4', '1', " 1:02.00", 'G'));  // heat 1's goal, after the screen closed
    ASSERT_SOON(received == 2 && waiting() == 2);
    boxes.clear();

    boxes.answer(vbNo);
    s = open(1, 2);
    ASSERT_NE(s, nullptr);
    ASSERT_SOON(!boxes.shown().empty());
    EXPECT_EQ(boxes.prompts(), QStringList{question});
    EXPECT_EQ(boxes.last().style, vbYesNo + vbQuestion + vbDefaultButton2);
    EXPECT_EQ(waiting(), 2);
    EXPECT_TRUE(s->vasOnlineLap->text(4, 4).isEmpty());
    EXPECT_TRUE(stored(1, 2, 4, QStringLiteral("ゴール")).toString().trimmed().isEmpty());
    // Nor does a move take them into heat 2 on its way.
    QTest::keyClick(s, Qt::Key_F8);
    ASSERT_EQ(s->heat().heat(), 1);
    ASSERT_SOON(waiting() == 0);
    EXPECT_EQ(boxes.prompts(), QStringList{question});
    EXPECT_EQ(s->vasOnlineLap->text(4, 4), QStringLiteral("   30.00"));
    EXPECT_EQ(stored(1, 1, 4, QStringLiteral("ゴール")).toString(), QStringLiteral(" 1:02.00"));
    EXPECT_TRUE(stored(1, 2, 4, QStringLiteral("ゴール")).toString().trimmed().isEmpty());
    EXPECT_TRUE(main->closeForm(s));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // After a reset of the unit's timer the records are the next race's: no question.
    unit.queueRecord(" R41  9:99.99G");
    unit.queueRecord(record('4', '1', " 1:04.00", 'G'));
    ASSERT_SOON(received == 4 && waiting() == 2);
    boxes.clear();
    s = open(1, 2);
    ASSERT_NE(s, nullptr);
    ASSERT_SOON(waiting() == 0);
    EXPECT_EQ(stored(1, 2, 4, QStringLiteral("ゴール")).toString(), QStringLiteral(" 1:04.00"));
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'|').toStdString();
}

// The question of a time the operator typed while its lane's record waited.
QString overTypedQuestion(int lane, const QString& typed, const QString& received) {
    return QStringLiteral("%1水路の入力タイム %2 と受信データのタイム %3 が異なります。\r\n受信データを取り込みますか？")
        .arg(lane)
        .arg(typed.trimmed(), received.trimmed());
}

// The operator types into a cell of the lap grid and leaves its editor open.
void startTyping(frmKSetOnline* s, int col, int lane, const QString& text) {
    s->vasOnlineLap->showCell(col, lane);
    gridtest::clickCell(*s->vasOnlineLap, col, lane);
    gridtest::typeKeys(*s->vasOnlineLap, text);
    ASSERT_TRUE(s->vasOnlineLap->isEditing());
}

// How many rows of TBXﾃﾞｰﾀ list a record of `time` set aside as the typed time's.
int listedAsTyped(const QString& time) {
    const ScriptedMsgBox quiet;  // a day without a timing log says so
    frmKSetPT viewer;
    int rows = 0;
    for (int r = 0; r < viewer.lstPT->topLevelItemCount(); ++r) {
        const QTreeWidgetItem* row = viewer.lstPT->topLevelItem(r);
        rows += row->text(3) == time && row->text(6) == QStringLiteral("入力タイム優先");
    }
    return rows;
}

// タイム修正: while the operator types lane 3's goal (the cell open, not yet committed), a
// goal of lane 3 arrives, and one of lane 4. Lane 4's is taken at once; lane 3's waits,
// the typed text left as it is, until the edit ends with Enter; then the intake asks,
// naming the lane and both times, and No keeps what was typed. A refused edit keeps the
// cell open to correct, and the lane's record waiting, until Esc ends it with nothing
// typed: the record is then taken as any goal.
TEST_F(frmKSetOnlineTest, ARecordForTheLaneBeingTypedWaitsUntilTheEditEnds) {
    frmKSetOnline* s = openCorrecting();
    ASSERT_NE(s, nullptr);
    const int goal = 6;  // 100 m in a 50 m pool
    const auto goalStored = [&](int lane) { return stored(1, 1, lane, QStringLiteral("ゴール")).toString(); };

    startTyping(s, goal, 3, QStringLiteral("57.55"));
    unit.queueRecord(record('3', '1', "   57.66", 'G'));
    unit.queueRecord(record('4', '2', "   58.00", 'G'));
    ASSERT_SOON(received == 2 && goalStored(4) == QStringLiteral("   58.00"));
    EXPECT_EQ(waiting(), 1);
    EXPECT_TRUE(s->vasOnlineLap->isEditing());
    EXPECT_EQ(s->vasOnlineLap->activeRow(), 3);
    EXPECT_EQ(s->vasOnlineLap->editText(), QStringLiteral("57.55"));
    EXPECT_TRUE(s->heat().lane(3).time.isEmpty());
    EXPECT_TRUE(goalStored(3).trimmed().isEmpty());
    boxes.answer(vbNo);
    gridtest::pressKey(*s->vasOnlineLap, Qt::Key_Return);
    ASSERT_SOON(waiting() == 0);
    EXPECT_EQ(boxes.prompts(), QStringList{overTypedQuestion(3, "57.55", "57.66")});
    EXPECT_EQ(boxes.last().style, vbYesNo + vbQuestion);
    EXPECT_EQ(s->vasOnlineLap->text(goal, 3), QStringLiteral("   57.55"));
    EXPECT_EQ(shown(s, 3, frmKSetOnline::kTime), QStringLiteral("   57.55"));
    EXPECT_EQ(listedAsTyped(QStringLiteral("   57.66")), 1);

    // Refused: the cell stays open with what was typed, and lane 4's goal waits; a lap
    // of lane 5 is taken meanwhile.
    boxes.clear();
    startTyping(s, goal, 4, QStringLiteral("59.0x"));
    gridtest::pressKey(*s->vasOnlineLap, Qt::Key_Return);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("入力範囲外です。")});
    ASSERT_TRUE(s->vasOnlineLap->isEditing());
    unit.queueRecord(record('4', '1', "   59.11", 'G'));
    unit.queueRecord(record('5', '1', "   30.00", 'L'));
    ASSERT_SOON(received == 4 && s->heat().lane(5).laps[2] == QStringLiteral("   30.00"));
    EXPECT_EQ(waiting(), 1);
    EXPECT_TRUE(s->vasOnlineLap->isEditing());
    EXPECT_EQ(s->vasOnlineLap->editText(), QStringLiteral("59.0x"));
    EXPECT_EQ(goalStored(4), QStringLiteral("   58.00"));
    gridtest::pressKey(*s->vasOnlineLap, Qt::Key_Escape);
    ASSERT_SOON(waiting() == 0);
    EXPECT_EQ(s->vasOnlineLap->text(goal, 4), QStringLiteral("   59.11"));
    EXPECT_EQ(goalStored(4), QStringLiteral("   59.11"));
    EXPECT_EQ(boxes.shown().size(), 1u) << boxes.prompts().join(u'|').toStdString();
}

// However the edit of a typed goal ends (Enter, Tab, a click on another cell, F5, F9, F10,
// closing), a goal of the lane that waited meanwhile with another time is asked about,
// naming the lane and both times, before anything else: Yes takes the record at once,
// shown and stored; No keeps what was typed, shown and stored as typed, and the record is
// listed in TBXﾃﾞｰﾀ, never written into the lane while the screen's timer goes on.
TEST_F(frmKSetOnlineTest, ATimeTypedWhileItsLanesRecordWaitsIsReplacedOnlyWhenTheOperatorSaysSo) {
    enum End { Enter, Tab, Click, F5, F9, F10, Close };
    struct Case {
        const char* name;
        End end;
        int answer;
        const char* received;  // lane 3's goal from the unit
    };
    const Case cases[] = {
        {"Enter, Yes", Enter, vbYes, "   57.61"}, {"Enter, No", Enter, vbNo, "   57.62"},
        {"Tab, Yes", Tab, vbYes, "   57.63"},     {"Tab, No", Tab, vbNo, "   57.64"},
        {"click, Yes", Click, vbYes, "   57.65"}, {"click, No", Click, vbNo, "   57.66"},
        {"F5, Yes", F5, vbYes, "   57.73"},       {"F5, No", F5, vbNo, "   57.74"},
        {"F9, Yes", F9, vbYes, "   57.67"},       {"F9, No", F9, vbNo, "   57.68"},
        {"F10, Yes", F10, vbYes, "   57.69"},     {"F10, No", F10, vbNo, "   57.70"},
        {"closing, Yes", Close, vbYes, "   57.71"}, {"closing, No", Close, vbNo, "   57.72"},
    };
    const int goal = 6;  // 100 m in a 50 m pool
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString fromUnit = QString::fromLatin1(c.received);
        const QString kept = c.answer == vbYes ? fromUnit : QStringLiteral("   57.55");
        frmKSetOnline* s = openCorrecting(1, 1);
        ASSERT_NE(s, nullptr);
        startTyping(s, goal, 3, QStringLiteral("57.55"));
        const int before = received;
        unit.queueRecord(record('3', '1', c.received, 'G'));
        ASSERT_SOON(received == before + 1);
        ASSERT_EQ(waiting(), 1);
        boxes.clear();
        boxes.answer(c.answer);
        // Closing with the typed time kept asks to save it, as for every change.
        if (c.end == Close && c.answer == vbNo) boxes.answer(vbYes);

        switch (c.end) {
        case Enter: gridtest::pressKey(*s->vasOnlineLap, Qt::Key_Return); break;
        case Tab: gridtest::pressKey(*s->vasOnlineLap, Qt::Key_Tab); break;
        case Click: gridtest::clickCell(*s->vasOnlineLap, goal, 4); break;
        case F5:
        case F9:
        case F10:
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            QTest::keyClick(QApplication::focusWidget(),  // into the open cell
                            c.end == F5 ? Qt::Key_F5 : c.end == F9 ? Qt::Key_F9 : Qt::Key_F10);
            // The key saved the lane as the operator chose, before the screen's timer ticked.
            EXPECT_EQ(stored(1, 1, 3, QStringLiteral("ゴール")).toString(), kept);
            break;
        case Close: EXPECT_TRUE(main->closeForm(s)); break;
        }
        ASSERT_SOON(!boxes.shown().empty() && waiting() == 0);
        EXPECT_EQ(boxes.prompts().first(), overTypedQuestion(3, "57.55", fromUnit));
        EXPECT_EQ(boxes.shown().front().style, vbYesNo + vbQuestion);
        EXPECT_EQ(boxes.pendingAnswers(), 0);

        if (c.end == Enter || c.end == Tab || c.end == Click || c.end == F5) {
            ASSERT_SOON(s->vasOnlineLap->text(goal, 3) == kept);
            int ticks = 0;  // the screen's timer goes on ticking: nothing else comes into the lane
            const QMetaObject::Connection counting =
                QObject::connect(s->timGetList, &QTimer::timeout, [&] { ++ticks; });
            ASSERT_SOON(ticks >= 3);
            QObject::disconnect(counting);
            EXPECT_EQ(s->vasOnlineLap->text(goal, 3), kept);
            EXPECT_EQ(shown(s, 3, frmKSetOnline::kTime), kept);
            QTest::keyClick(s, Qt::Key_F5);  // saved
        }
        EXPECT_EQ(stored(1, 1, 3, QStringLiteral("ゴール")).toString(), kept);
        EXPECT_EQ(listedAsTyped(fromUnit), c.answer == vbNo ? 1 : 0);
        EXPECT_EQ(boxes.shown().size(), c.end == Close && c.answer == vbNo ? 2u : 1u)
            << boxes.prompts().join(u'|').toStdString();
        if (c.end == F9) {
            EXPECT_EQ(s->heat().heat(), 2);
            EXPECT_TRUE(stored(1, 2, 3, QStringLiteral("ゴール")).toString().trimmed().isEmpty());
        }
        if (c.end != F10 && c.end != Close) EXPECT_TRUE(main->closeForm(s));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(main->findForm(QStringLiteral("frmKSetOnline")), nullptr);
    }
}

// タイム修正 of a 200 m: F5 ends the edit of lane 5's goal while the unit's goal waits for
// it; No keeps the typed goal, and the goal set aside still takes its place: the lane's
// lap count is the goal's, shown and stored by the key's save and by every save after.
TEST_F(frmKSetOnlineTest, AGoalKeptOutOfATypedCellStoresTheLanesLapCount) {
    frmKSetOnline* s = openCorrecting(3, 1);
    ASSERT_NE(s, nullptr);
    const int goal = 10;  // 200 m in a 50 m pool: four laps
    startTyping(s, goal, 5, QStringLiteral("2:05.00"));
    unit.queueRecord(record('5', '1', " 2:04.00", 'G'));
    ASSERT_SOON(received == 1);
    ASSERT_EQ(waiting(), 1);
    boxes.answer(vbNo);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);  // into the open cell
    ASSERT_SOON(waiting() == 0);
    EXPECT_EQ(boxes.prompts(), QStringList{overTypedQuestion(5, "2:05.00", " 2:04.00")});
    EXPECT_EQ(s->vasOnlineLap->text(frmKSetOnline::kLapNo, 5), QStringLiteral("4"));
    EXPECT_EQ(stored(2, 1, 5, QStringLiteral("ゴール")).toString(), QStringLiteral(" 2:05.00"));
    EXPECT_EQ(stored(2, 1, 5, QStringLiteral("LapCount")).toInt(), 4);
    QTest::keyClick(s, Qt::Key_F5);  // the next save
    EXPECT_EQ(stored(2, 1, 5, QStringLiteral("LapCount")).toInt(), 4);
    EXPECT_EQ(listedAsTyped(QStringLiteral(" 2:04.00")), 1);
}

// A record of another heat's race waited for a lane typed here: before the typed time is
// asked about, the heat asks whether to take that race into this heat at all. No leaves
// the record waiting for its own heat, which takes it without a word; Yes asks about the
// typed time.
TEST_F(frmKSetOnlineTest, ARecordOfAnotherHeatOverATypedTimeAsksAboutItsRaceFirst) {
    const QString raceQuestion = QStringLiteral("競技No.1 1組の受信データが1件あります。\r\nこの組に取り込みますか？");
    struct Case {
        const char* name;
        std::vector<int> answers;  // the race, then the typed time
        const char* typed;         // lane 4's goal typed on heat 2
        const char* fromUnit;      // lane 4's goal of heat 1's race
        int takenBy;               // the heat the record goes into; 0: none (set aside)
    };
    const Case cases[] = {
        {"No: the record waits for its heat", {vbNo}, "1:01.01", " 1:02.01", 1},
        {"Yes, then No: the typed time is kept", {vbYes, vbNo}, "1:01.02", " 1:02.02", 0},
        {"Yes, then Yes: the record is taken here", {vbYes, vbYes}, "1:01.03", " 1:02.03", 2},
    };
    const int goal = 6;  // 100 m in a 50 m pool
    const auto goalStored = [&](int heat) { return stored(1, heat, 4, QStringLiteral("ゴール")).toString(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString typed = QString::fromLatin1(c.typed).rightJustified(8, u' ');
        const QString fromUnit = QString::fromLatin1(c.fromUnit);
        const QString heat1Before = goalStored(1);
        frmKSetOnline* s = open(1, 1);
        ASSERT_NE(s, nullptr);
        feed({kTimerReset});  // heat 1 takes the unit's reset: the race is heat 1's
        QTest::keyClick(s, Qt::Key_F9);
        ASSERT_EQ(s->heat().heat(), 2);
        s->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(s));
        QTest::keyClick(s, Qt::Key_F5);
        ASSERT_TRUE(s->editMode());
        startTyping(s, goal, 4, QString::fromLatin1(c.typed));
        const int before = received;
        unit.queueRecord(record('4', '1', c.fromUnit, 'G'));  // heat 1's race goes on
        ASSERT_SOON(received == before + 1);
        ASSERT_EQ(waiting(), 1);
        boxes.clear();
        for (int answer : c.answers) boxes.answer(answer);
        gridtest::pressKey(*s->vasOnlineLap, Qt::Key_Return);
        ASSERT_SOON(int(boxes.shown().size()) == int(c.answers.size()));
        QStringList asked{raceQuestion};
        if (c.answers.size() > 1) asked << overTypedQuestion(4, typed, fromUnit);
        EXPECT_EQ(boxes.prompts(), asked);
        QTest::keyClick(s, Qt::Key_F5);  // heat 2 saved, the mode kept
        if (c.answers.front() == vbNo) {
            // The record waits, the typed time shown; heat 1 takes it when it is shown again.
            EXPECT_EQ(waiting(), 1);
            EXPECT_EQ(s->vasOnlineLap->text(goal, 4), typed);
            QTest::keyClick(s, Qt::Key_F8);
            ASSERT_EQ(s->heat().heat(), 1);
        }
        ASSERT_SOON(waiting() == 0);
        EXPECT_EQ(goalStored(1), c.takenBy == 1 ? fromUnit : heat1Before);
        EXPECT_EQ(goalStored(2), c.takenBy == 2 ? fromUnit : typed);
        EXPECT_EQ(listedAsTyped(fromUnit), c.takenBy == 0 ? 1 : 0);
        EXPECT_EQ(int(boxes.shown().size()), int(c.answers.size())) << boxes.prompts().join(u'|').toStdString();
        EXPECT_TRUE(main->closeForm(s));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(frmKSetOnlineTest, ARelayShowsItsLegsAndKeepsTakeOversWithTheirSigns) {
    addRelay();
    frmKSetOnline* s = open(5, 1);  // 4 x 100 m in a 50 m pool: 8 laps, a take-over every 2
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->heat().lapCount(), 8);
    EXPECT_EQ(shown(s, 2, frmKSetOnline::kName), QStringLiteral("チームＡ"));
    EXPECT_EQ(shown(s, 2, 5), QStringLiteral("山田太郎"));
    EXPECT_EQ(shown(s, 2, 6), QStringLiteral("鈴木次郎"));
    EXPECT_EQ(shown(s, 3, frmKSetOnline::kReason), QStringLiteral("4:失格３"));
    feed({record('2', '1', "   30.00", 'L'), record('2', '1', " 1:01.00", 'K')});  // too early: one leg not done
    EXPECT_TRUE(s->vasOnlineLap->text(frmKSetOnline::kTakeOver1, 2).isEmpty());
    feed({record('2', '1', " 1:01.00", 'L'), record('2', '1', "   -0.05", 'K')});
    EXPECT_EQ(s->vasOnlineLap->text(frmKSetOnline::kTakeOver1, 2), QStringLiteral(" -0.05"));
    EXPECT_EQ(s->vasOnlineLap->backColor(frmKSetOnline::kTakeOver1, 2), QColor(255, 0, 0));
    // The leading team's row is red in the result grid; its early take-over stays readable.
    ASSERT_EQ(shown(s, 2, frmKSetOnline::kPlace).trimmed(), QStringLiteral("1"));
    EXPECT_EQ(s->vasOnline->foreColor(frmKSetOnline::kName, s->funGetLaneRow(2)), QColor(255, 0, 0));
    EXPECT_EQ(s->vasOnlineLap->foreColor(frmKSetOnline::kTakeOver1, 2), QApplication::palette().color(QPalette::WindowText));
    feed({record('2', '1', " 1:31.00", 'L'), record('2', '1', " 2:02.00", 'L'), record('2', '1', " 1      ", 'K')});
    EXPECT_EQ(s->vasOnlineLap->text(frmKSetOnline::kTakeOver1 + 1, 2), QStringLiteral("------"));
    QTest::keyClick(s, Qt::Key_F6);
    EXPECT_EQ(stored(3, 1, 2, QStringLiteral("引継ぎ１")).toString(), QStringLiteral(" -0.05"));
    EXPECT_EQ(stored(3, 1, 2, QStringLiteral("引継ぎ２")).toString(), QStringLiteral("------"));
    EXPECT_EQ(stored(3, 1, 2, QStringLiteral("中間記録")).toString(), QStringLiteral(" 1:01.00"));
    EXPECT_EQ(stored(3, 1, 2, QStringLiteral("LapCount")).toInt(), 5);
    // The disqualification in leg 3 stays as it was (the lane was not changed).
    EXPECT_EQ(stored(3, 1, 3, QStringLiteral("失格泳者")).toInt(), 3);
    // A disqualification without a leg has no item: it is shown blank and kept as stored.
    EXPECT_TRUE(shown(s, 4, frmKSetOnline::kReason).isEmpty());
    feed({record('4', '1', " 4:10.00", 'G')});
    EXPECT_EQ(stored(3, 1, 4, QStringLiteral("事由入力ステータス")).toInt(), 2);
    EXPECT_EQ(stored(3, 1, 4, QStringLiteral("事由表示")).toInt(), 1);
    EXPECT_TRUE(boxes.shown().empty());
}

// In a meet that shows ages, a relay whose leg has no age (no birth date, or one after the
// reference date) shows the team's age sum blank, not the other legs' sum nor 0; the heat
// opens and its goals are taken and saved. With every leg's age the sum is shown.
TEST_F(frmKSetOnlineTest, ARelayLegWithoutABirthDateLeavesTheAgeSumBlankAndTheHeatTakesItsGoals) {
    meet->setting(QStringLiteral("学校"), 3).setting(QStringLiteral("基準日"), QStringLiteral("2025/04/01"));
    meet->addSwimmer({.number = 103, .name = QStringLiteral("佐藤三郎")})
        .addSwimmer({.number = 104, .name = QStringLiteral("田中四郎")})
        .addTeam({.number = 201, .name = QStringLiteral("チームＡ"), .legs = {101, 102, 103, 104}})
        .addEvent({.uid = 3, .eventNumber = 5, .stroke = QStringLiteral("リレー"), .distance = QStringLiteral(" 400m")})
        .addLane({.uid = 3, .heat = 1, .lane = 2, .swimmer = 201, .legs = {101, 102, 103, 104}});
    const std::pair<int, const char*> born[] = {{101, "2012/4/2"}, {103, "2011/04/01"}, {104, " 2013/12/31 "}};
    for (const auto& [swimmer, date] : born)
        gdbMain.Execute(QStringLiteral("UPDATE 選手マスター SET 生年月日 = ? WHERE 選手番号 = ?"),
                        {QString::fromUtf8(date), swimmer});
    struct Case {
        QVariant born;  // leg 2's birth date
        QString sum;    // as the lane shows it
        const char* goal;
    } cases[] = {
        {QVariant(), QString(), " 4:10.00"},
        {QStringLiteral("          "), QString(), " 4:11.00"},
        {QStringLiteral("2030/01/01"), QString(), " 4:12.00"},  // after the reference date
        {QStringLiteral("2012/04/02"), QStringLiteral("49"), " 4:13.00"},  // 12 + 12 + 14 + 11
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.born.toString().toStdString());
        gdbMain.Execute(QStringLiteral("UPDATE 選手マスター SET 生年月日 = ? WHERE 選手番号 = 102"), {c.born});
        frmKSetOnline* s = open(5, 1);
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'|').toStdString();
        EXPECT_EQ(shown(s, 2, frmKSetOnline::kName), QStringLiteral("チームＡ"));
        EXPECT_EQ(shown(s, 2, frmKSetOnline::kSchool), c.sum);
        EXPECT_TRUE(markHeld(3, 1));
        feed({record('2', '1', c.goal, 'G')});
        EXPECT_EQ(shown(s, 2, frmKSetOnline::kTime), QString::fromLatin1(c.goal));
        EXPECT_EQ(stored(3, 1, 2, QStringLiteral("ゴール")).toString(), QString::fromLatin1(c.goal));
        EXPECT_TRUE(main->closeForm(s));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'|').toStdString();
    }
}

TEST_F(frmKSetOnlineTest, AFalseStartClearsTheRaceAfterTheQuestion) {
    frmKSetOnline* s = open(3, 1);
    ASSERT_NE(s, nullptr);
    feed({record('5', '1', "   30.10", 'L'), record('5', '1', "   +0.65", 'J')});
    boxes.answer(vbCancel);
    s->cmdSpecial[0]->click();
    EXPECT_EQ(s->vasOnlineLap->text(frmKSetOnline::kLapNo, 5), QStringLiteral("2"));
    boxes.answer(vbOK);
    s->cmdSpecial[0]->click();
    EXPECT_EQ(boxes.prompts().value(1),
              QStringLiteral("この処理を行うとラップタイムも含め記録部分が上書きされます。\r\nよろしいですか？"));
    EXPECT_EQ(s->vasOnlineLap->text(frmKSetOnline::kLapNo, 5), QStringLiteral("1"));
    EXPECT_TRUE(s->vasOnlineLap->text(4, 5).isEmpty());
    EXPECT_TRUE(s->vasOnlineLap->text(frmKSetOnline::kReaction, 5).isEmpty());
    EXPECT_TRUE(shown(s, 5, frmKSetOnline::kTime).isEmpty());
    // The next lap lands in the first lap column again.
    feed({record('5', '1', "   29.90", 'L')});
    EXPECT_EQ(s->vasOnlineLap->text(4, 5), QStringLiteral("   29.90"));
}

TEST_F(frmKSetOnlineTest, AGoalUnderTheMeetRecordIsMarkedAndSavedWithItsMark) {
    meetRecord(QStringLiteral(" 200m"), QStringLiteral(" 2:05.00"));
    frmKSetOnline* s = open(3, 1);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->vasNewRec->maxRows(), 1);
    EXPECT_EQ(s->vasNewRec->text(1, 1), QStringLiteral("優先"));
    feed({record('5', '1', " 2:01.99", 'G')});  // saved at once: shown as stored
    EXPECT_EQ(shown(s, 5, frmKSetOnline::kPrintMark), QStringLiteral("新大会") + QString(24, u' '));
    EXPECT_EQ(shown(s, 5, frmKSetOnline::kBoardMark), QStringLiteral("GR") + QString(28, u' '));
    EXPECT_EQ(s->vasOnline->comboIndex(frmKSetOnline::kNewRec, s->funGetLaneRow(5)), 1);
    EXPECT_TRUE(s->timFlash->isActive());
    EXPECT_EQ(stored(2, 1, 5, QStringLiteral("新記録印刷マーク")).toString(), QStringLiteral("新大会") + QString(24, u' '));
    EXPECT_EQ(stored(2, 1, 5, QStringLiteral("新記録電光マーク")).toString(), QStringLiteral("GR") + QString(28, u' '));
}

// A disqualified lane stores no record mark: once saved, the screen shows the lane as
// stored, the marks with it, as the heat shows when it is loaded again.
TEST_F(frmKSetOnlineTest, AfterASaveTheScreenShowsTheMarksAsStored) {
    meetRecord(QStringLiteral(" 200m"), QStringLiteral(" 2:05.00"));
    frmKSetOnline* s = open(3, 1);
    ASSERT_NE(s, nullptr);
    s->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s));
    feed({record('5', '1', " 2:01.99", 'G')});
    ASSERT_EQ(shown(s, 5, frmKSetOnline::kNewRec).trimmed(), QStringLiteral("新大会"));
    choose(s, frmKSetOnline::kReason, 5, 2);  // 2:失格
    EXPECT_EQ(shown(s, 5, frmKSetOnline::kReason), QStringLiteral("2:失格"));
    QTest::keyClick(s, Qt::Key_F6);  // saves, then prints
    EXPECT_EQ(stored(2, 1, 5, QStringLiteral("事由入力ステータス")).toInt(), 2);
    EXPECT_TRUE(stored(2, 1, 5, QStringLiteral("新記録印刷マーク")).toString().trimmed().isEmpty());
    EXPECT_TRUE(stored(2, 1, 5, QStringLiteral("新記録電光マーク")).toString().trimmed().isEmpty());
    const QList<int> columns{frmKSetOnline::kReason, frmKSetOnline::kNewRec, frmKSetOnline::kPrintMark,
                             frmKSetOnline::kBoardMark, frmKSetOnline::kFlash};
    const auto laneShown = [&](frmKSetOnline* screen) {
        QStringList cells;
        for (int c : columns) cells << shown(screen, 5, c).trimmed();
        cells << screen->vasOnline->cellType(frmKSetOnline::kNewRec, screen->funGetLaneRow(5)).items.join(u'|');
        return cells;
    };
    const QStringList afterSave = laneShown(s);
    EXPECT_EQ(afterSave, (QStringList{QStringLiteral("2:失格"), QString(), QString(), QString(), QString(), QString()}));
    EXPECT_TRUE(main->closeForm(s));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmKSetOnline* again = open(3, 1);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(laneShown(again), afterSave);
}

TEST_F(frmKSetOnlineTest, TheLapRecordThatEndsThe800mOfA1500IsJudgedAsItsSplit) {
    meetRecord(QStringLiteral(" 800m"), QStringLiteral(" 8:30.00"));
    meet->addEvent({.uid = 4, .eventNumber = 7, .distance = QStringLiteral("1500m")})
        .addLane({.uid = 4, .heat = 1, .lane = 3, .swimmer = 101});
    frmKSetOnline* s = open(7, 1);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->heat().lapCount(), 30);
    QList<QByteArray> laps;
    for (int lap = 1; lap <= 16; ++lap) {
        const int cs = lap * 49600 / 16;  // 8:16.00 at 800 m
        laps << record('3', '1',
                       QStringLiteral("%1:%2.%3").arg(cs / 6000, 2).arg(cs / 100 % 60, 2, 10, QLatin1Char('0')).arg(cs % 100, 2, 10, QLatin1Char('0')).toLatin1().constData(),
                       'L');
    }
    feed(laps);
    EXPECT_EQ(s->vasOnlineLap->text(34, 3), QStringLiteral(" 8:16.00"));
    EXPECT_EQ(s->vasOnline->comboIndex(frmKSetOnline::kSplitRec, s->funGetLaneRow(3)), 1);
    // A hand-typed split is judged too; no time, no record.
    s->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s));
    QTest::keyClick(s, Qt::Key_F5);
    typeLap(s, 34, 3, QStringLiteral("8:35.00"));
    EXPECT_NE(s->vasOnline->comboIndex(frmKSetOnline::kSplitRec, s->funGetLaneRow(3)), 1);
    typeLap(s, 34, 3, QStringLiteral("8:25.00"));
    EXPECT_EQ(s->vasOnline->comboIndex(frmKSetOnline::kSplitRec, s->funGetLaneRow(3)), 1);
    EXPECT_TRUE(boxes.shown().empty());
}

// Every grid and button shows whole, at the size the screen opens with, maximised and
// resized; the window has no close, minimise or maximise box.
TEST_F(frmKSetOnlineTest, TheScreenPlacesEveryControlWholeAtItsSize) {
    addRelay();
    start();
    main->showNormal();
    main->setGeometry(0, 0, 1280, 1024 - 30 - 40);  // maximised on a 1280x1024 screen
    QApplication::processEvents();
    frmKSetOnline* s = open(5, 1);
    ASSERT_NE(s, nullptr);
    auto* sub = qobject_cast<QMdiSubWindow*>(s->parentWidget());
    ASSERT_NE(sub, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s));
    const Qt::WindowFlags flags = sub->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowSystemMenuHint);
    auto check = [&](const char* size) {
        QApplication::processEvents();
        const QRect screen = s->rect();
        SCOPED_TRACE(QStringLiteral("%1 %2x%3").arg(QString::fromLatin1(size)).arg(screen.width()).arg(screen.height()).toStdString());
        QList<QWidget*> parts{s->vasOnline, s->vasOnlineLap, s->vasNewRec, static_cast<QWidget*>(s->fraSpecial)};
        for (int i = 1; i <= 10; ++i)
            if (s->cmdOnline[i]->isVisibleTo(s)) parts << s->cmdOnline[i];
        for (int a = 0; a < parts.size(); ++a) {
            EXPECT_TRUE(screen.contains(parts[a]->geometry())) << size << " " << parts[a]->objectName().toStdString();
            for (int b = a + 1; b < parts.size(); ++b)
                EXPECT_FALSE(parts[a]->geometry().intersects(parts[b]->geometry()))
                    << size << " " << parts[a]->objectName().toStdString() << " / " << parts[b]->objectName().toStdString();
        }
        // The eight lanes show whole in both grids.
        for (SpreadGrid* grid : {s->vasOnline, s->vasOnlineLap}) {
            const QRect lane8 = grid->view()->visualRect(grid->model()->index(7, 0));
            EXPECT_TRUE(grid->view()->viewport()->rect().contains(lane8)) << size << " " << grid->objectName().toStdString();
        }
        EXPECT_TRUE(screen.contains(s->lblSecondPrinter->geometry())) << size;
        EXPECT_EQ(s->vasOnline->width(), screen.width()) << size;
    };
    check("normal");
    sub->showMaximized();
    check("maximised");
    sub->showNormal();
    sub->resize(sub->width() - 120, sub->height() - 90);
    check("resized");
}

// A heat of eight lanes with every lap and goal taken, and a relay of eight teams with
// their reactions and take-overs (the leading team's early): at the size the screen opens with,
// maximised, and in the correction mode, on the main window of a 1280x1024 screen with
// the tree menu shown, every control, caption, header and value shows whole. With
// MIORA_SCREENSHOTS set, pictures of the main window are written there.
TEST_F(frmKSetOnlineTest, WithEightLanesLapsAndARelayEverythingShowsWhole) {
    meet->addEvent({.uid = 6, .eventNumber = 9, .distance = QStringLiteral(" 400m")});
    const char* names[] = {"長谷川健太郎", "佐々木翔", "山本大輔", "渡辺一郎", "小笠原悠人", "中村陸", "伊藤光", "加藤誠也"};
    for (int lane = 1; lane <= 8; ++lane)
        meet->addSwimmer({.number = 300 + lane, .name = QString::fromUtf8(names[lane - 1]),
                          .kana = QStringLiteral("ハセガワケンタロウ"), .affiliation = QStringLiteral("東京スイミングクラブ")})
            .addLane({.uid = 6, .heat = 1, .lane = lane, .swimmer = 300 + lane});
    meet->addEvent({.uid = 7, .eventNumber = 11, .stroke = QStringLiteral("リレー"), .distance = QStringLiteral(" 400m")});
    for (int lane = 1; lane <= 8; ++lane)
        meet->addTeam({.number = 400 + lane, .name = QStringLiteral("東京スイミングクラブＡ"), .legs = {301, 302, 303, 304}})
            .addLane({.uid = 7, .heat = 1, .lane = lane, .swimmer = 400 + lane, .legs = {301, 302, 303, 304}});
    funINIWrite(QStringLiteral("PrintSetting"), QStringLiteral("REACTION"), QStringLiteral("1"));  // take-overs shown
    start();
    OnlineBar::of(main)->link()->FrameGap(5);  // 128 records: no wait for a second frame of a poll
    QAction* tree = main->menuItem(QStringLiteral("mnuViewMenuWindow"));
    tree->setChecked(true);
    main->runMenuItem(tree->objectName());
    main->showNormal();
    main->setGeometry(0, 0, 1280, 1024 - 30 - 40);
    QApplication::processEvents();
    for (const auto& [event, name] : {std::pair{9, QStringLiteral("intake_400m")}, std::pair{11, QStringLiteral("intake_relay")}}) {
        frmKSetOnline* s = open(event, 1);
        ASSERT_NE(s, nullptr);
        QList<QByteArray> records{kTimerReset};  // each event a race of its own
        for (int lap = 1; lap <= 8; ++lap)
            for (int lane = 1; lane <= 8; ++lane) {
                const int cs = lap * 3000 + lane * 37;
                const QByteArray time = QStringLiteral("%1:%2.%3").arg(cs / 6000, 2).arg(cs / 100 % 60, 2, 10, QLatin1Char('0'))
                                            .arg(cs % 100, 2, 10, QLatin1Char('0')).toLatin1();
                records << record(char('0' + lane), char('0' + lane), time.constData(), 'L');
                // A relay's take-over after every second lap but the last.
                if (event == 11 && lap % 2 == 0 && lap < 8)
                    records << record(char('0' + lane), char('0' + lane), lane == 1 ? "   -0.05" : "    0.21", 'K');
            }
        feed(records);
        ASSERT_SOON(!s->changed());
        auto* sub = qobject_cast<QMdiSubWindow*>(s->parentWidget());
        ASSERT_NE(sub, nullptr);
        const auto look = [&](const QString& how) {
            QApplication::processEvents();
            QStringList faults;
            for (const FitFault& f : contentFitFaults(s)) faults << f.text();
            EXPECT_TRUE(faults.isEmpty()) << name.toStdString() << how.toStdString() << ":\n  "
                                          << faults.join(QStringLiteral("\n  ")).toStdString();
            const QString dir = qEnvironmentVariable("MIORA_SCREENSHOTS");
            if (!dir.isEmpty()) {
                QDir().mkpath(dir);
                main->grab().save(QDir(dir).filePath(name + how + QStringLiteral(".png")));
            }
        };
        look(QString());
        sub->showMaximized();
        look(QStringLiteral("_maximised"));
        QTest::keyClick(s, Qt::Key_F5);
        ASSERT_TRUE(s->editMode());
        look(QStringLiteral("_correction"));
        sub->showNormal();  // the next screen opens at its own size
        EXPECT_TRUE(main->closeForm(s));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'|').toStdString();
}

// A time typed in the correction mode shows whole at once, in the lap grid and in the
// result grid's time, never cut to 「1:10…」.
TEST_F(frmKSetOnlineTest, ATimeTypedInTheCorrectionModeShowsWhole) {
    frmKSetOnline* s = openCorrecting(1, 1);
    ASSERT_NE(s, nullptr);
    typeLap(s, 6, 3, QStringLiteral("1:10.23"));
    QApplication::processEvents();
    ASSERT_EQ(s->vasOnlineLap->text(6, 3), QStringLiteral(" 1:10.23"));
    ASSERT_EQ(shown(s, 3, frmKSetOnline::kTime), QStringLiteral(" 1:10.23"));
    QStringList faults;
    for (const FitFault& f : contentFitFaults(s)) faults << f.text();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("\n")).toStdString();
}

// Enter on the event list opens the intake; the timing-data viewer opens offline too,
// at the top right; the send screen takes the programme list's event.
TEST_F(frmKSetOnlineTest, TheOnlineBarOpensItsScreensWhereTheyBelong) {
    start();
    main->cmbProgLst->setFocus();
    main->txtEvNo->setText(QStringLiteral("1"));
    main->txtKumi->setText(QStringLiteral("1"));
    QTest::keyClick(main->cmbProgLst, Qt::Key_Return);
    auto* s = qobject_cast<frmKSetOnline*>(main->findForm(QStringLiteral("frmKSetOnline")));
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(main->closeForm(s));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    OnlineBar::of(main)->subOnlineDisconnect();
    boxes.answer(vbOK);  // no log today
    OnlineBar::of(main)->button(QStringLiteral("TBXData"))->trigger();
    QWidget* viewer = main->findForm(QStringLiteral("frmKSetPT"));
    ASSERT_NE(viewer, nullptr);
    auto* sub = qobject_cast<QMdiSubWindow*>(viewer->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->geometry().top(), 0);
    EXPECT_EQ(sub->geometry().right(), sub->mdiArea()->viewport()->width() - 1);
}

}  // namespace
