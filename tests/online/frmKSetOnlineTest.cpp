/*
 * Drives the online intake screen in a real main window over a meet database, and checks what
 * timing records, function keys and hand edits leave in the grids and in the stored rows. A test
 * puts an event and heat on the online bar, opens the screen, feeds it framed records through
 * setTBXData or a simulated unit, then compares the cells with 記録マスター. Message boxes are answered
 * in advance, because they open in the middle of the call under test. The goal's durability is
 * checked with a second process that is killed while it waits. The last two tests call the intake
 * rules directly, without a screen.
 */
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "OnlineFixture.h"
#include "common/IniFile.h"
#include "online/Denko.h"
#include "online/DenkoLines.h"
#include "online/IntakeRules.h"
#include "online/OnlineBar.h"
#include "online/frmKSetOnline.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "platform/grid/GridModel.h"
#include "platform/grid/SpreadGrid.h"
#include "report/PrintParameters.h"
#include "shell/WriteMarks.h"
#include "support/ChildProcessMain.h"
#include "support/ChildTerminal.h"
#include "support/FakePrinters.h"
#include "support/MeetFixture.h"
#include "support/ScoreboardPeer.h"
#include "support/TbxSimulator.h"

namespace {

// The upper limit in milliseconds for the QTRY waits. They end as soon as their condition holds,
// so a large value costs time only when a test fails.
constexpr int kWait = 10000;

// A record of the queue: STX, the 14 characters and ETX.
QString record(char box, char place, const char* time8, char kind) {
    // The count is two blanks, box, place, blank, eight characters of time and the kind:
    // 2+1+1+1+8+1 = 14. time8 must therefore be exactly eight characters wide, blanks included, or
    // the frame has the wrong size. The blank after \x02 also ends the hex escape.
    return QStringLiteral("\x02  %1%2 %3%4\x03")
        .arg(QChar(box))
        .arg(QChar(place))
        .arg(QString::fromLatin1(time8))
        .arg(QChar(kind));
}


// The other side of the kill test: a terminal that opens the intake screen on event 1,
// heat 1, takes a goal record for lane 3, says READY and waits to be killed.
int intakeChildMain() {
    // No fixture runs in this process, so the global workspace and database are set here, before
    // any screen can use them. The path comes from the environment.
    gwsMain = Workspace();
    gdbMain = gwsMain.OpenDatabase(qEnvironmentVariable("MIORA_DB_CHILD_PATH"));
    registerOnlineScreens();
    auto* mainWindow = new frmMain;
    mainWindow->txtEvNo->setText(QStringLiteral("1"));
    mainWindow->txtKumi->setText(QStringLiteral("1"));
    mainWindow->subOnlineFormShow();
    auto* screen = qobject_cast<frmKSetOnline*>(mainWindow->findForm(QStringLiteral("frmKSetOnline")));
    if (!screen) {
        std::printf("no screen\n");
        return 2;
    }
    // A return of true says the record was consumed, and changed() being false says nothing is
    // left to save. Only both together allow READY, so the parent never kills the child before the
    // goal was reported as saved.
    if (!screen->setTBXData(record('3', '1', " 1:02.34", 'G')) || screen->changed()) {
        std::printf("not saved\n");
        return 3;
    }
    // Standard output to a pipe is buffered in blocks. Without the flush the word could stay in
    // the buffer while the parent waits for it.
    std::printf("READY\n");
    std::fflush(stdout);
    std::string line;
    // Blocks with the screen still open, so that the kill meets a process that has run none of its
    // closing code.
    std::getline(std::cin, line);
    return 0;
}
// The initialiser registers the entry at program start, before the tests run. The name must be the
// same as the one the kill test gives to ChildTerminal.
const bool kIntakeChildRegistered = registerChildProcessMain("MIORA_INTAKE_CHILD", intakeChildMain);

// Gives each test a small meet, recorded print jobs and helpers to open the screen and read the
// database. SetUp does not start the main window: a test that needs INI settings writes them first
// and then calls startMain() or open().
class frmKSetOnlineTest : public OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        printers.recordJobs();
        // Created after the base set-up and released after the base tear-down, so the meet's
        // database is there for as long as the base fixture works.
        meet = std::make_unique<MeetFixture>();
        // A 50 m pool with 8 lanes; lane boxes 1-8 carry their own digit, lanes 9 and 10 none.
        meet->setting(QStringLiteral("タッチ板"), 1).setting(QStringLiteral("使用水路タイム決勝"), 8);
        // Empties the table first, so that the ten rows of the loop are the only lane boxes and no
        // lane has two.
        gdbMain.Execute(QStringLiteral("DELETE FROM レーンボックス"));
        for (int lane = 1; lane <= 10; ++lane)
            meet->insert(QStringLiteral("レーンボックス"),
                         {{QStringLiteral("番号"), lane}, {QStringLiteral("レーンボックス"), lane <= 8 ? lane : 0}});
        // The uid and the event number differ: event 3 has uid 2. open() takes the event number,
        // while stored() and markHeld() take the uid. Swimmer 101 is in heat 1 of event 1 but not
        // in heat 2, which the print test relies on.
        meet->addEvent({.uid = 1, .eventNumber = 1, .distance = QStringLiteral(" 100m"), .heats = 2})
            .addEvent({.uid = 2, .eventNumber = 3, .distance = QStringLiteral(" 200m"), .heats = 1})
            .addSwimmer({.number = 101, .name = QStringLiteral("山田太郎"), .kana = QStringLiteral("ヤマダタロウ")})
            .addSwimmer({.number = 102, .name = QStringLiteral("鈴木次郎")})
            .addLane({.uid = 1, .heat = 1, .lane = 3, .swimmer = 101})
            .addLane({.uid = 1, .heat = 1, .lane = 4, .swimmer = 102})
            .addLane({.uid = 1, .heat = 2, .lane = 4, .swimmer = 102})
            .addLane({.uid = 2, .heat = 1, .lane = 5, .swimmer = 101});
    }
    void TearDown() override {
        // The screen goes before the main window: its end gives the online bar back.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Screens already closed were deleted by the posted events above, so the search finds only
        // those still open. findChildren returns a list of its own, which stays valid while its
        // screens are deleted.
        if (main)
            for (frmKSetOnline* screen : main->findChildren<frmKSetOnline*>()) delete screen;
        OnlineFixture::TearDown();
        meet.reset();
    }

    // The main window with the online bar on the event and heat, and the intake screen opened.
    frmKSetOnline* open(int event = 1, int heat = 1) {
        // Starts the window only if the test has not done so, which lets a test prepare settings
        // first and lets a second call reuse the same window.
        if (!main) startMain();
        main->txtEvNo->setText(QString::number(event));
        main->txtKumi->setText(QString::number(heat));
        main->subOnlineFormShow();
        // Gives null when the form is not open or is of another class, hence the ASSERT_NE after
        // the calls.
        return qobject_cast<frmKSetOnline*>(main->findForm(QStringLiteral("frmKSetOnline")));
    }

    // The stored row of a lane: column -> value.
    QVariant stored(int uid, int heat, int lane, const QString& column) {
        // A lane without a row gives an invalid QVariant, which reads as an empty string or 0. An
        // expected empty value therefore does not tell a missing row from an empty column.
        Recordset rs = gdbMain.OpenRecordset(
            QStringLiteral("SELECT * FROM 記録マスター WHERE UID = ? AND 組 = ? AND 水路 = ?"), {uid, heat, lane},
            dbOpenSnapshot);
        return rs.Eof() ? QVariant() : rs.value(column);
    }
    // True while the heat's write mark is held.
    bool markHeld(int uid, int heat) {
        // The mark is one row per event and heat under number 1016. A missing row counts as not
        // held, the same as a cleared flag.
        Recordset rs = gdbMain.OpenRecordset(
            QStringLiteral("SELECT フラグ FROM ACCESS_TABLE WHERE 番号 = 1016 AND lUID = ? AND 組 = ?"), {uid, heat},
            dbOpenSnapshot);
        return !rs.Eof() && rs.value(QStringLiteral("フラグ")).toBool();
    }
    // The only record of the meet: the men's freestyle meet record (大会, GR, for 一般) at the distance.
    void meetRecord(const QString& distance, const QString& time) {
        // Both tables are emptied, so a test can count on exactly one record being in force. The
        // two rows inserted below belong together by 記録区分番号 0 and 記録名称番号 1, which must stay equal
        // in both.
        gdbMain.Execute(QStringLiteral("DELETE FROM 新記録"));
        gdbMain.Execute(QStringLiteral("DELETE FROM 新記録名称"));
        meet->insert(QStringLiteral("新記録名称"),
                     {{QStringLiteral("記録区分番号"), 0}, {QStringLiteral("記録名称番号"), 1},
                      {QStringLiteral("記録名称"), QStringLiteral("大会")}, {QStringLiteral("カナ"), QStringLiteral("GR")},
                      {QStringLiteral("対象"), QStringLiteral("一般")}});
        meet->insert(QStringLiteral("新記録"),
                     {{QStringLiteral("記録区分番号"), 0}, {QStringLiteral("記録名称番号"), 1}, {QStringLiteral("性別"), 1},
                      {QStringLiteral("種目"), QStringLiteral("自由形")}, {QStringLiteral("距離"), distance},
                      {QStringLiteral("記録"), time}});
    }
    // A men's freestyle 1500 m (event 7) with swimmer 101 in lane 3, and the 800 m meet record of 8:30.00.
    void add1500() {
        // The record is for 800 m although the event is 1500 m, so a mark in these tests comes
        // from the split and not from the final time.
        meetRecord(QStringLiteral(" 800m"), QStringLiteral(" 8:30.00"));
        meet->addEvent({.uid = 4, .eventNumber = 7, .distance = QStringLiteral("1500m")})
            .addLane({.uid = 4, .heat = 1, .lane = 3, .swimmer = 101});
    }
    // The intake screen loaded on the 1500 m with the pool of the touch-pad setting (1: 50 m, 0: 25 m).
    frmKSetOnline* open1500(int touchPad) {
        // The pool length decides the number of laps, so the setting is written before the screen
        // loads. Form_Load is then called again because the tests use this twice in one main
        // window, where the screen may already be open with the other pool.
        meet->setting(QStringLiteral("タッチ板"), touchPad);
        frmKSetOnline* s = open(7, 1);
        if (s) s->Form_Load();
        return s;
    }
    // Goes through funGetLaneRow because the rows of vasOnline move when they are sorted by place;
    // row and lane are equal only in lane order. The grid takes the column first, then the row.
    QString nameInLane(frmKSetOnline* s, int lane) {
        return s->vasOnline->text(frmKSetOnline::kName, s->funGetLaneRow(lane));
    }

    std::unique_ptr<MeetFixture> meet;
    // F6 and F7 print: their jobs are recorded, never sent to a dialog.
    FakePrinters printers{{QStringLiteral("Printer1")}, QStringLiteral("Printer1")};
};

TEST_F(frmKSetOnlineTest, LoadingShowsTheHeatAndHoldsItsMarkUntilTheScreenCloses) {
    // The stored laps are fields of nine characters, one for every 25 m. The blank first field is
    // 25 m and the second, "   30.12 ", is 50 m.
    gdbMain.Execute(QStringLiteral("UPDATE 記録マスター SET LapCount = 2, ラップ１ = ? WHERE UID = 1 AND 組 = 1 AND 水路 = 3"),
                    {QStringLiteral("         ") + QStringLiteral("   30.12 ")});
    frmKSetOnline* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->windowTitle().startsWith(QStringLiteral("競技No.1  ")));
    EXPECT_TRUE(s->windowTitle().endsWith(QStringLiteral("1組  ／ 2組")));
    EXPECT_EQ(nameInLane(s, 3), QStringLiteral("山田太郎"));
    EXPECT_EQ(s->vasOnline->text(frmKSetOnline::kKana, 3), QStringLiteral("ヤマダタロウ"));
    EXPECT_EQ(nameInLane(s, 4), QStringLiteral("鈴木次郎"));
    EXPECT_EQ(s->iLapCnt, 2);
    // Only the 50 m and 100 m columns; lanes 9 and 10 are not used by the round.
    EXPECT_FALSE(s->vasOnlineLap->colHidden(4));
    // Lap columns go in steps of 25 m from column 3: 50 m is column 4, 100 m column 6 and 150 m
    // column 8. In a 50 m pool column 3 has no touch, and column 8 lies beyond a 100 m race.
    EXPECT_FALSE(s->vasOnlineLap->colHidden(6));
    EXPECT_TRUE(s->vasOnlineLap->colHidden(3));
    EXPECT_TRUE(s->vasOnlineLap->colHidden(8));
    EXPECT_TRUE(s->vasOnline->rowHidden(9));
    EXPECT_TRUE(s->vasOnlineLap->rowHidden(10));
    // The field is stored with nine characters and shown with eight: the blank at its end is
    // dropped, the leading ones stay.
    EXPECT_EQ(s->vasOnlineLap->text(4, 3), QStringLiteral("   30.12"));
    // The saved counter is the next lap: the distance shown is that of the lap taken.
    EXPECT_EQ(s->iLapNo[3], 2);
    EXPECT_EQ(s->vasOnline->text(frmKSetOnline::kDistance, 3), QStringLiteral("50m"));
    EXPECT_EQ(s->iLapNo[7], 1);  // a lane without a row starts at its first lap
    EXPECT_TRUE(s->bKumiLock);
    EXPECT_TRUE(markHeld(1, 1));
    // The bar is locked while the screen is open, so the event cannot change under the heat whose
    // mark is held.
    EXPECT_FALSE(main->txtEvNo->isEnabled());
    EXPECT_TRUE(main->closeForm(s));
    // The closed form is deleted later by the event loop. Delivering that event here makes its end
    // run, which must happen before the mark and the bar are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(markHeld(1, 1));
    EXPECT_TRUE(main->txtEvNo->isEnabled());
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(frmKSetOnlineTest, AnotherHoldersMarkIsReportedAndEverySaveAsks) {
    WriteMarkOwner other;  // the heat editor, or another terminal
    // The mark must be taken before open(), because the screen tries for it while loading. True as
    // the second argument takes the mark, false lets it go.
    ASSERT_TRUE(DBWrite_Check(1016, true, 1, 1, other));
    boxes.answer(vbOK);
    frmKSetOnline* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("他の処理でこの組を編集中です。ご確認ください。")});
    EXPECT_FALSE(s->bKumiLock);
    const QString question = QStringLiteral(
        "この組は他の処理で編集中でした。このまま登録を行うと\r\n以前の登録がキャンセルされる可能性があります。\r\nここでの登録を行いますか？");
    // A goal arrives: the question; No leaves the lane unsaved on the screen.
    boxes.clear();
    // The answer is queued before the record is given, since the question opens inside setTBXData.
    boxes.answer(vbNo);
    // True although nothing was saved: the record itself was taken in and its time is on the
    // screen, so it must not come a second time. What is left open is only the save, which
    // changed() shows.
    EXPECT_TRUE(s->setTBXData(record('3', '1', " 1:02.34", 'G')));
    EXPECT_EQ(boxes.prompts(), QStringList{question});
    EXPECT_EQ(stored(1, 1, 3, QStringLiteral("ゴール")).toString().trimmed(), QString());
    EXPECT_TRUE(s->changed());
    // F6 asks again: the mark is still the other's.
    boxes.clear();
    boxes.answer(vbNo);
    QTest::keyClick(s, Qt::Key_F6);
    EXPECT_EQ(boxes.prompts(), QStringList{question});
    // Once the other holder lets go, the save takes the mark without asking.
    ASSERT_TRUE(DBWrite_Check(1016, false, 1, 1, other));
    // Clears the earlier questions, so that an empty list after F6 proves that this save did not
    // ask.
    boxes.clear();
    QTest::keyClick(s, Qt::Key_F6);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(stored(1, 1, 3, QStringLiteral("ゴール")).toString(), QStringLiteral(" 1:02.34"));
    EXPECT_TRUE(markHeld(1, 1));
    // The other holder is refused now.
    EXPECT_FALSE(DBWrite_Check(1016, true, 1, 1, other));
}

// Follows one lane through a whole race. A lap goes into the column of the lane's current lap and
// moves its counter on by one, a reaction time leaves the counter alone, and a goal goes into the
// last column and is saved without a key.
TEST_F(frmKSetOnlineTest, TimingRecordsFillTheLapsAndAGoalIsSavedAtOnce) {
    // The argument is the event number; its rows are stored under uid 2, as the calls of stored()
    // below show.
    frmKSetOnline* s = open(3, 1);  // 200 m in a 50 m pool: 4 laps
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->iLapCnt, 4);
    EXPECT_TRUE(s->setTBXData(record('5', '1', "   30.10", 'L')));
    EXPECT_EQ(s->vasOnlineLap->text(4, 5), QStringLiteral("   30.10"));
    EXPECT_EQ(s->iLapNo[5], 2);
    EXPECT_EQ(s->vasOnline->text(frmKSetOnline::kDistance, 5), QStringLiteral("50m"));
    EXPECT_EQ(s->vasOnline->text(frmKSetOnline::kPlace, 5), QStringLiteral(" 1"));
    // Zero minutes are blanked: " 0:58.20" becomes "   58.20", the same form the unit uses for a
    // time under a minute.
    EXPECT_TRUE(s->setTBXData(record('5', '1', " 0:58.20", 'L')));  // a "0:" minutes field
    EXPECT_EQ(s->vasOnlineLap->text(6, 5), QStringLiteral("   58.20"));
    EXPECT_TRUE(s->setTBXData(record('5', '2', " 1:30.00", 'L')));
    EXPECT_TRUE(s->setTBXData(record('5', '2', "   +0.65", 'J')));
    EXPECT_EQ(s->vasOnlineLap->text(frmKSetOnline::kReaction, 5), QStringLiteral("+0.65"));
    // The place is a single digit in the record, so 0 stands for tenth place.
    EXPECT_TRUE(s->setTBXData(record('5', '0', " 2:01.99", 'G')));
    EXPECT_EQ(s->vasOnlineLap->text(10, 5), QStringLiteral(" 2:01.99"));
    EXPECT_EQ(s->vasOnline->text(frmKSetOnline::kDistance, 5), QStringLiteral("Fin."));
    EXPECT_EQ(s->vasOnline->text(frmKSetOnline::kPlace, 5), QStringLiteral("10"));
    // The goal filled lap 4, the last one. The counter stays at 4 and does not go on to 5.
    EXPECT_EQ(s->iLapNo[5], 4);
    // Saved at once, in the stored forms.
    EXPECT_EQ(stored(2, 1, 5, QStringLiteral("ゴール")).toString(), QStringLiteral(" 2:01.99"));
    EXPECT_EQ(stored(2, 1, 5, QStringLiteral("LapCount")).toInt(), 4);
    const QString laps = stored(2, 1, 5, QStringLiteral("ラップ１")).toString();
    // The field of a distance starts at 9 * (distance / 25 - 1): 50 m at 9, 100 m at 27, 150 m at
    // 45 and 200 m at 63. The fields between them stay blank in a 50 m pool.
    EXPECT_EQ(laps.mid(9, 9), QStringLiteral("   30.10 "));
    EXPECT_EQ(laps.mid(27, 9), QStringLiteral("   58.20 "));
    EXPECT_EQ(laps.mid(45, 9), QStringLiteral(" 1:30.00 "));
    EXPECT_EQ(laps.mid(63, 9), QStringLiteral(" 2:01.99 "));
    EXPECT_EQ(laps.left(9), QString(9, u' '));
    EXPECT_FALSE(s->changed());
    EXPECT_TRUE(boxes.shown().empty());
    // A further touch of the finished lane is no new goal unless the operator says so.
    boxes.answer(vbNo);
    // A fifth touch in a race of four laps. With No, both the shown and the stored goal keep
    // 2:01.99, and the record still counts as dealt with.
    EXPECT_TRUE(s->setTBXData(record('5', '1', " 2:05.00", 'L')));
    EXPECT_EQ(s->vasOnlineLap->text(10, 5), QStringLiteral(" 2:01.99"));
    EXPECT_EQ(stored(2, 1, 5, QStringLiteral("ゴール")).toString(), QStringLiteral(" 2:01.99"));
}

TEST_F(frmKSetOnlineTest, RecordsForLanesTheBoxesDoNotCarryAndGarbledRecordsAreRefused) {
    frmKSetOnline* s = open();
    ASSERT_NE(s, nullptr);
    struct Case {
        QString text;
        QString label;
    } cases[] = {
        {record('9', '1', " 1:02.34", 'G'), QStringLiteral("レーンボックス設定なし")},  // lane 9: not used by the round
        {record('0', '1', " 1:02.34", 'G'), QStringLiteral("レーンボックス設定なし")},  // no lane carries 0
        {record('x', '1', " 1:02.34", 'G'), QStringLiteral("レーンボックス設定なし")},
        {QStringLiteral("\x02  31  1:02.34G"), QStringLiteral("TBX フレームサイズエラー")},
        {record('3', '1', " 1:02.34", 'Q'), QStringLiteral("TBＸ信号エラー:PT=Q")},
    };
    // Each of these returns true, which means the record is dealt with and may leave the queue. A
    // record that cannot be used thus does not hold up those behind it; the label is what tells
    // the operator.
    for (const Case& c : cases) {
        EXPECT_TRUE(s->setTBXData(c.text)) << c.text.toStdString();
        EXPECT_EQ(main->lblOnline->text(), c.label) << c.text.toStdString();
    }
    // An unknown kind stops the queue with the record first.
    EXPECT_FALSE(s->setTBXData(record('3', '1', " 1:02.34", 'l')));
    // Column 6 is the 100 m goal, where these times would have gone. Lane 3 is checked too,
    // because its box is valid and only the frame or the kind was wrong.
    for (int lane : {9, 10, 3})
        EXPECT_TRUE(s->vasOnlineLap->text(6, lane).isEmpty()) << lane;
    // Looks for rows beyond lane 8, because a record for an unused lane must not create one
    // either.
    Recordset beyond = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM 記録マスター WHERE 水路 > 8"), dbOpenSnapshot);
    EXPECT_TRUE(beyond.Eof());
}

TEST_F(frmKSetOnlineTest, AResetAfterDataAsksBeforeTheNextRecord) {
    frmKSetOnline* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->setTBXData(record('3', '1', "   30.00", 'L')));
    // The R in the second position makes this a reset. The rest has the shape of an ordinary goal
    // for lane 3, and the label shows that the frame was taken as a reset.
    EXPECT_TRUE(s->setTBXData(QStringLiteral("\x02 R31  1:02.34G\x03")));
    EXPECT_EQ(main->lblOnline->text(), QStringLiteral("タイマーリセット"));
    boxes.answer(vbNo);
    // No returns false, so the record is not consumed. The same record is offered again below, and
    // with Yes it lands in its lap column.
    EXPECT_FALSE(s->setTBXData(record('4', '1', "   31.00", 'L')));
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("データの取り込みを継続しますか？")});
    boxes.answer(vbYes);
    EXPECT_TRUE(s->setTBXData(record('4', '1', "   31.00", 'L')));
    EXPECT_EQ(s->vasOnlineLap->text(4, 4), QStringLiteral("   31.00"));
}

TEST_F(frmKSetOnlineTest, PlacesOrderAndCorrectionMode) {
    frmKSetOnline* s = open();
    ASSERT_NE(s, nullptr);
    const QString times[] = {" 1:03.00", " 1:02.00", " 1:02.00", " 1:01.00"};
    // The times are written straight into the grid, without records, so that sorting and places
    // are tested alone.
    for (int lane = 1; lane <= 4; ++lane) s->vasOnline->setText(frmKSetOnline::kTime, lane, times[lane - 1]);
    // Lanes 1 and 2 have no rows: the operator sets their reason.
    for (int lane : {1, 2}) s->vasOnline->setText(frmKSetOnline::kReason, lane, QStringLiteral("0:"));
    s->vasOnline->setText(frmKSetOnline::kReason, 4, QStringLiteral("2:失格"));
    s->cmdSpecial[1]->click();
    EXPECT_EQ(s->cmdSpecial[1]->text(), QStringLiteral("水路順に並び替え"));
    // Lanes 2 and 3 share first place, lane 1 third; the disqualified lane 4 has none.
    EXPECT_EQ(s->vasOnline->text(frmKSetOnline::kLane, 1), QStringLiteral("2"));
    EXPECT_EQ(s->vasOnline->text(frmKSetOnline::kLane, 2), QStringLiteral("3"));
    EXPECT_EQ(s->vasOnline->text(frmKSetOnline::kLane, 3), QStringLiteral("1"));
    EXPECT_EQ(s->vasOnline->text(frmKSetOnline::kPlace, 1), QStringLiteral("1"));
    EXPECT_EQ(s->vasOnline->text(frmKSetOnline::kPlace, 2), QStringLiteral("1"));
    EXPECT_EQ(s->vasOnline->text(frmKSetOnline::kPlace, 3), QStringLiteral("3"));
    // After sorting, lane 4 no longer has a known row, so it is looked up. Its name is also
    // greyed.
    EXPECT_TRUE(s->vasOnline->text(frmKSetOnline::kPlace, s->funGetLaneRow(4)).isEmpty());
    EXPECT_EQ(s->vasOnline->foreColor(3, s->funGetLaneRow(4)), QColor(0x90, 0x90, 0x90));
    s->cmdSpecial[1]->click();
    EXPECT_EQ(s->cmdSpecial[1]->text(), QStringLiteral("順位順に並び替え"));
    for (int r = 1; r <= 10; ++r) EXPECT_EQ(s->vasOnline->text(frmKSetOnline::kLane, r), QString::number(r));

    // F5 saves and enters the correction mode: the lap cells can be typed.
    EXPECT_TRUE(s->vasOnlineLap->lock(4, 3));
    QTest::keyClick(s, Qt::Key_F5);
    EXPECT_TRUE(s->editMode());
    EXPECT_FALSE(s->vasOnlineLap->lock(4, 3));
    // Sorting is off in the correction mode, so the rows stay where they are while cells are
    // typed.
    EXPECT_FALSE(s->cmdSpecial[1]->isEnabled());
    // The reason item 2:失格 is stored as 事由表示 1: the item's number and the stored code are
    // different scales.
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
    // The scoreboard settings are written before startMain(), which reads them; gbDenkoUse is
    // asserted right after it.
    funINIWrite(QStringLiteral("DENKO"), QStringLiteral("Denko_USE"), true);
    gsDenkoVenue = QStringLiteral("RAC");  // racing: F4 shown, first F1 sends 5 then 7
    funINIWrite(QStringLiteral("Denko"), QStringLiteral("Denko_Line"), QStringLiteral("2"));
    ScoreboardPeer peer;
    startMain();
    ASSERT_TRUE(gbDenkoUse);
    frmKSetOnline* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->bDenkoOK);
    EXPECT_TRUE(s->cmdOnline[4]->isVisibleTo(s));
    // Column 6 is the last lap of the 100 m, so this time counts as the goal. It is not saved yet,
    // which is how the test sees that the keys save first.
    s->vasOnlineLap->setText(6, 3, QStringLiteral(" 1:05.00"));
    // Five keys and one button give seven commands, because the first F1 sends two. The second F1
    // sends fewer, so the order of the keys matters to the expected list.
    for (Qt::Key key : {Qt::Key_F1, Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4}) QTest::keyClick(s, key);
    s->cmdSpecial[2]->click();
    EXPECT_EQ(stored(1, 1, 3, QStringLiteral("ゴール")).toString(), QStringLiteral(" 1:05.00"));
    // These two messages come before those of the screen, so the peer has to exist before the main
    // window starts.
    QStringList expected{QStringLiteral("14:") + main->windowTitle(), QStringLiteral("11:") + gsMdbPath};
    for (const char* c : {"5:1:1:2", "7:1:1:2", "1:1:1:2", "2:1:1:2", "5:1:1:2", "6:1:1:2", "4:1:1:2"})
        expected << QString::fromLatin1(c);
    // The texts reach the peer asynchronously, so the comparison is repeated until the lists are
    // equal or the time is up. It compares the whole list: an extra or misplaced command fails
    // too.
    QTRY_COMPARE_WITH_TIMEOUT(peer.texts(), expected, kWait);
    // F9 moves to heat 2 and reloads, taking that heat's mark and leaving the first.
    QTest::keyClick(s, Qt::Key_F9);
    EXPECT_EQ(s->iKumi, 2);
    EXPECT_EQ(main->txtKumi->text(), QStringLiteral("2"));
    EXPECT_FALSE(markHeld(1, 1));
    EXPECT_TRUE(markHeld(1, 2));
    // F10 on heat 2 moves the bar on to the next event and closes the screen.
    QTest::keyClick(s, Qt::Key_F10);
    // The screen is only marked for deletion by F10. Until this event is delivered, findForm and
    // the mark could still show the old state.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main->findForm(QStringLiteral("frmKSetOnline")), nullptr);
    EXPECT_EQ(main->txtEvNo->text(), QStringLiteral("3"));
    EXPECT_FALSE(markHeld(1, 2));
}

TEST_F(frmKSetOnlineTest, F6PrintsTheShownHeatAndF7TheWholeEventAfterSaving) {
    // The value 2 differs from an unset option, so that giLapPrint at the end shows it was read
    // from the INI file.
    funINIWrite(QStringLiteral("PrintSetting"), QStringLiteral("LAP"), QStringLiteral("2"));
    frmKSetOnline* s = open(1, 2);
    ASSERT_NE(s, nullptr);
    const int row = s->funGetLaneRow(4);
    // Written into the grid only. The stored value after F6 shows that the heat was saved before
    // it was printed.
    s->vasOnlineLap->setText(6, row, QStringLiteral(" 1:05.00"));
    QTest::keyClick(s, Qt::Key_F6);
    EXPECT_EQ(stored(1, 2, 4, QStringLiteral("ゴール")).toString(), QStringLiteral(" 1:05.00"));
    ASSERT_EQ(printers.jobs().size(), 1u);
    const QStringList heat = printers.jobs()[0].textsOfPage(1);
    EXPECT_TRUE(heat.contains(QStringLiteral("組別競技結果"))) << heat.join(u'|').toStdString();
    EXPECT_TRUE(heat.contains(QStringLiteral("鈴木次郎"))) << heat.join(u'|').toStdString();
    // Swimmer 101 swims event 1 only in heat 1, so a page with his name would mean that more than
    // the shown heat was printed.
    EXPECT_FALSE(heat.contains(QStringLiteral("山田太郎")));  // heat 1 only in the event

    // F7: the event over both heats, the lap option from [PrintSetting] LAP.
    QTest::keyClick(s, Qt::Key_F7);
    // The recorder keeps both jobs, so the event's page is the second one, at index 1.
    ASSERT_EQ(printers.jobs().size(), 2u);
    const QStringList event = printers.jobs()[1].textsOfPage(1);
    EXPECT_TRUE(event.contains(QStringLiteral("種目別競技結果"))) << event.join(u'|').toStdString();
    EXPECT_TRUE(event.contains(QStringLiteral("鈴木次郎")));
    EXPECT_EQ(giLapPrint, 2);
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'\n').toStdString();
}

TEST_F(frmKSetOnlineTest, ClosingWithUnsavedResultsAsks) {
    frmKSetOnline* s = open();
    ASSERT_NE(s, nullptr);
    s->vasOnline->setText(frmKSetOnline::kReason, 3, QStringLiteral("1:棄権"));
    // Stands for the operator's choice: the test emits the grid's signal itself after setting the
    // cell.
    emit s->vasOnline->Change(frmKSetOnline::kReason, 3);
    boxes.answer(vbCancel);
    // Cancel makes closeForm return false and keeps the screen with its change. That is why the
    // same screen can be closed again below, this time with Yes.
    EXPECT_FALSE(main->closeForm(s));
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("内容が変更されています。保存しますか？")});
    EXPECT_EQ(boxes.last().title, QStringLiteral("Warning"));  // the question every screen asks
    boxes.answer(vbYes);
    EXPECT_TRUE(main->closeForm(s));
    // The item 1:棄権 is stored as the display code 6 together with its printed word. Both are
    // written by the save that Yes starts.
    EXPECT_EQ(stored(1, 1, 3, QStringLiteral("事由表示")).toInt(), 6);
    EXPECT_EQ(stored(1, 1, 3, QStringLiteral("棄権印刷マーク")).toString(), QStringLiteral("棄権"));
}

TEST_F(frmKSetOnlineTest, FramesFromTheTimingUnitReachTheRecordMaster) {
    TbxSimulator unit;
    funINIWrite(QStringLiteral("ONLINE"), QStringLiteral("USE"), QStringLiteral("1"));
    // The link is set up when the main window starts, so all settings come first. PORT 1 makes
    // DEVICE1 the device used, which is the simulator's path.
    funINIWrite(QStringLiteral("ONLINE"), QStringLiteral("PORT"), QStringLiteral("1"));
    funINIWrite(QStringLiteral("ONLINE"), QStringLiteral("Interval"), QStringLiteral("20"));
    funINIWrite(QStringLiteral("ONLINE"), QStringLiteral("DEVICE1"), unit.devicePath());
    startMain();
    ASSERT_NE(OnlineBar::of(main)->link(), nullptr);
    frmKSetOnline* s = open();
    ASSERT_NE(s, nullptr);
    // Only the 14 characters are given here, unlike record(), which adds STX and ETX itself. This
    // one reads as lane 3, place 2, "   31.50", lap.
    unit.queueRecord("  32    31.50L");
    unit.queueRecord("  41    31.90L");
    unit.queueRecord("  31  1:04.20G");
    // The goal was queued last. Once it is stored, the two laps before it have been taken in, so
    // the checks below need no waits of their own.
    QTRY_COMPARE_WITH_TIMEOUT(stored(1, 1, 3, QStringLiteral("ゴール")).toString(), QStringLiteral(" 1:04.20"), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(main->lstOnline->count(), 0, kWait);
    EXPECT_EQ(s->vasOnlineLap->text(4, 3), QStringLiteral("   31.50"));
    EXPECT_EQ(s->vasOnlineLap->text(4, 4), QStringLiteral("   31.90"));
    EXPECT_EQ(stored(1, 1, 3, QStringLiteral("ラップ１")).toString().mid(9, 9), QStringLiteral("   31.50 "));
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(frmKSetOnlineTest, ARelayShowsItsLegsAndKeepsTakeOversWithTheirSigns) {
    meet->addTeam({.number = 201, .name = QStringLiteral("チームＡ"), .legs = {101, 102}})
        .addEvent({.uid = 3, .eventNumber = 5, .stroke = QStringLiteral("リレー"), .distance = QStringLiteral(" 400m")})
        .addLane({.uid = 3, .heat = 1, .lane = 2, .swimmer = 201, .legs = {101, 102}})
        .addLane({.uid = 3, .heat = 1, .lane = 3, .swimmer = 201,
                  .extra = {{QStringLiteral("事由入力ステータス"), 2}, {QStringLiteral("失格泳者"), 3},
                            {QStringLiteral("事由表示"), 3}}})
        .addLane({.uid = 3, .heat = 1, .lane = 4, .swimmer = 201,
                  .extra = {{QStringLiteral("事由入力ステータス"), 2}, {QStringLiteral("失格泳者"), 0},
                            {QStringLiteral("事由表示"), 1}}});
    // A leg of 100 m is two laps of 50 m. A take-over can therefore be placed only after laps 2, 4
    // and 6.
    frmKSetOnline* s = open(5, 1);  // 4 x 100 m in a 50 m pool: 8 laps, a take-over every 2
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->iLapCnt, 8);
    EXPECT_EQ(nameInLane(s, 2), QStringLiteral("チームＡ"));
    EXPECT_EQ(s->vasOnline->text(5, 2), QStringLiteral("山田太郎"));
    EXPECT_EQ(s->vasOnline->text(6, 2), QStringLiteral("鈴木次郎"));
    // For a relay the item is the leg plus one: 失格泳者 3 gives item 4, shown as 4:失格３.
    EXPECT_EQ(s->vasOnline->text(frmKSetOnline::kReason, 3), QStringLiteral("4:失格３"));
    EXPECT_TRUE(s->setTBXData(record('2', '1', "   30.00", 'L')));
    // Returns true although nothing is shown: the early take-over is consumed and dropped, and the
    // laps go on as if it had not come.
    EXPECT_TRUE(s->setTBXData(record('2', '1', " 1:01.00", 'K')));  // too early: one leg not done
    EXPECT_TRUE(s->vasOnlineLap->text(frmKSetOnline::kTakeOver1, 2).isEmpty());
    EXPECT_TRUE(s->setTBXData(record('2', '1', " 1:01.00", 'L')));
    EXPECT_TRUE(s->setTBXData(record('2', '1', "   -0.05", 'K')));
    EXPECT_EQ(s->vasOnlineLap->text(frmKSetOnline::kTakeOver1, 2), QStringLiteral(" -0.05"));
    // A negative take-over, where the swimmer left before the touch, is shown on red.
    EXPECT_EQ(s->vasOnlineLap->backColor(frmKSetOnline::kTakeOver1, 2), QColor(255, 0, 0));
    EXPECT_TRUE(s->setTBXData(record('2', '1', " 1:31.00", 'L')));
    EXPECT_TRUE(s->setTBXData(record('2', '1', " 2:02.00", 'L')));
    // Still eight characters wide, so the frame has the right size; it is the missing value that
    // gives the dashes. Four laps are done by now, so it goes to the second take-over.
    EXPECT_TRUE(s->setTBXData(record('2', '1', " 1      ", 'K')));  // no value
    EXPECT_EQ(s->vasOnlineLap->text(frmKSetOnline::kTakeOver1 + 1, 2), QStringLiteral("------"));
    QTest::keyClick(s, Qt::Key_F6);
    EXPECT_EQ(stored(3, 1, 2, QStringLiteral("引継ぎ１")).toString(), QStringLiteral(" -0.05"));
    EXPECT_EQ(stored(3, 1, 2, QStringLiteral("引継ぎ２")).toString(), QStringLiteral("------"));
    // The time of the second lap, the end of the first leg at 100 m.
    EXPECT_EQ(stored(3, 1, 2, QStringLiteral("中間記録")).toString(), QStringLiteral(" 1:01.00"));
    // Four laps were taken, and the counter stands at the next one, 5.
    EXPECT_EQ(stored(3, 1, 2, QStringLiteral("LapCount")).toInt(), 5);
    // The disqualification in leg 3 is saved as it was.
    EXPECT_EQ(stored(3, 1, 3, QStringLiteral("失格泳者")).toInt(), 3);
    EXPECT_EQ(stored(3, 1, 3, QStringLiteral("棄権電光マーク")).toString(), QStringLiteral("DQ   DSQ"));
    // A disqualification without a leg has no item: it is shown blank and kept as stored.
    EXPECT_TRUE(s->vasOnline->text(frmKSetOnline::kReason, 4).isEmpty());
    // F6 saved the whole heat, this lane too. A blank item must not be written back as "no
    // reason", or the stored disqualification would be lost.
    EXPECT_EQ(stored(3, 1, 4, QStringLiteral("事由入力ステータス")).toInt(), 2);
    EXPECT_EQ(stored(3, 1, 4, QStringLiteral("事由表示")).toInt(), 1);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(frmKSetOnlineTest, AFalseStartClearsTheRaceAfterTheQuestion) {
    frmKSetOnline* s = open(3, 1);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->setTBXData(record('5', '1', "   30.10", 'L')));
    EXPECT_TRUE(s->setTBXData(record('5', '1', "   +0.65", 'J')));
    boxes.answer(vbCancel);
    s->cmdSpecial[0]->click();
    // Cancel leaves everything: one lap was taken, so the counter is still at 2.
    EXPECT_EQ(s->iLapNo[5], 2);
    boxes.answer(vbOK);
    s->cmdSpecial[0]->click();
    // prompts() still holds the question that was cancelled, so the second one is at index 1.
    // value() gives an empty string if it is absent, which fails the comparison without a crash.
    EXPECT_EQ(boxes.prompts().value(1),
              QStringLiteral("この処理を行うとラップタイムも含め記録部分が上書きされます。\r\nよろしいですか？"));
    // The counter goes back together with the cells. If only the cells were cleared, the next lap
    // would land at 100 m instead of 50 m.
    EXPECT_EQ(s->iLapNo[5], 1);
    EXPECT_TRUE(s->vasOnlineLap->text(4, 5).isEmpty());
    EXPECT_TRUE(s->vasOnlineLap->text(frmKSetOnline::kReaction, 5).isEmpty());
    EXPECT_TRUE(s->vasOnline->text(frmKSetOnline::kTime, s->funGetLaneRow(5)).isEmpty());
    // The next lap lands in the first lap column again.
    EXPECT_TRUE(s->setTBXData(record('5', '1', "   29.90", 'L')));
    EXPECT_EQ(s->vasOnlineLap->text(4, 5), QStringLiteral("   29.90"));
}

TEST_F(frmKSetOnlineTest, AGoalUnderTheMeetRecordIsMarkedAndSavedWithItsMark) {
    meetRecord(QStringLiteral(" 200m"), QStringLiteral(" 2:05.00"));
    frmKSetOnline* s = open(3, 1);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->vasNewRec->maxRows(), 1);
    EXPECT_EQ(s->vasNewRec->text(1, 1), QStringLiteral("優先"));
    // 2:01.99 beats the 2:05.00 set above, so the marks must come with the goal itself, without a
    // key.
    EXPECT_TRUE(s->setTBXData(record('5', '1', " 2:01.99", 'G')));
    const int row = s->funGetLaneRow(5);
    // Marks are padded by width, with a full-width character counting two: 新大会 is 6 and gets 4
    // blanks, GR is 2 and gets 8, both 10 wide. In the stored columns the width is 30, hence 24
    // and 28 blanks below.
    EXPECT_EQ(s->vasOnline->text(frmKSetOnline::kPrintMark, row), QStringLiteral("新大会    "));
    EXPECT_EQ(s->vasOnline->text(frmKSetOnline::kBoardMark, row), QStringLiteral("GR        "));
    EXPECT_EQ(s->vasOnline->comboIndex(frmKSetOnline::kNewRec, row), 1);
    EXPECT_TRUE(s->timFlash->isActive());
    EXPECT_EQ(stored(2, 1, 5, QStringLiteral("新記録印刷マーク")).toString(), QStringLiteral("新大会") + QString(24, u' '));
    EXPECT_EQ(stored(2, 1, 5, QStringLiteral("新記録電光マーク")).toString(), QStringLiteral("GR") + QString(28, u' '));
}

TEST_F(frmKSetOnlineTest, AGoalShownAsSavedSurvivesAKillOfTheProgram) {
    // The child opens the same database by its path; the last argument selects the entry
    // registered at the top.
    ChildTerminal terminal(QStringLiteral("goal"), meet->path(), "MIORA_INTAKE_CHILD");
    const bool ready = terminal.waitReady();
    // On failure the exit code tells where the child stopped: 2 for no screen, 3 for a goal not
    // saved.
    ASSERT_TRUE(ready) << terminal.waitFinished() << terminal.output().toStdString();
    terminal.kill();
    // Read through this process's own connection, so the value must have reached the database and
    // not only the killed process's memory.
    EXPECT_EQ(stored(1, 1, 3, QStringLiteral("ゴール")).toString(), QStringLiteral(" 1:02.34"));
    // 100 m in a 50 m pool is two laps, and the goal sets the counter to the last one although no
    // lap record came before it.
    EXPECT_EQ(stored(1, 1, 3, QStringLiteral("LapCount")).toInt(), 2);
}

TEST_F(frmKSetOnlineTest, LinesShowSchoolGradeOrAgeAndRelaysTheirLegsAgeSum) {
    gdbMain.Execute(QStringLiteral("DELETE FROM 学種年齢"));
    // The only row of the table: 中学, grade 3, age 15. It differs on purpose from the swimmer's
    // real age of 14, so the check at the end can tell which source was used.
    meet->insert(QStringLiteral("学種年齢"),
                 {{QStringLiteral("学種"), QStringLiteral("中学")}, {QStringLiteral("学年"), 3}, {QStringLiteral("年齢"), 15}});
    // On 2026/04/01 the swimmer born on 2011/05/02 is still 14, as the birthday is a month away.
    // The one born on 1990/04/01 turns 36 that very day. The relay of both shows the sum, 50.
    meet->setting(QStringLiteral("基準日"), QStringLiteral("2026/04/01"));
    meet->addSwimmer({.number = 103, .name = QStringLiteral("中学生"),
                      .extra = {{QStringLiteral("学校"), QStringLiteral("中学")}, {QStringLiteral("学年"), 3},
                                {QStringLiteral("生年月日"), QStringLiteral("2011/05/02")}}})
        .addSwimmer({.number = 104, .sex = 2, .name = QStringLiteral("社会人"),
                     .extra = {{QStringLiteral("学校"), QStringLiteral("一般")},
                               {QStringLiteral("生年月日"), QStringLiteral("1990/04/01")}}})
        .addLane({.uid = 1, .heat = 1, .lane = 5, .swimmer = 103})
        .addLane({.uid = 1, .heat = 1, .lane = 6, .swimmer = 104})
        .addTeam({.number = 201, .name = QStringLiteral("チームＢ"), .legs = {103, 104},
                  .extra = {{QStringLiteral("学校"), QStringLiteral("高校")}}})
        .addEvent({.uid = 3, .eventNumber = 5, .stroke = QStringLiteral("リレー"), .distance = QStringLiteral(" 200m")})
        .addLane({.uid = 3, .heat = 1, .lane = 2, .swimmer = 201, .legs = {103, 104}});
    frmKSetOnline* s = open(1, 1);
    ASSERT_NE(s, nullptr);
    auto school = [&](int lane) { return s->vasOnline->text(frmKSetOnline::kSchool, s->funGetLaneRow(lane)); };
    auto gradeAge = [&](int lane) { return s->vasOnline->text(34, s->funGetLaneRow(lane)); };
    struct Case {
        int setting;
        QString middle, adult, relay;
    };
    // The setting chooses the column's content: 1 school and grade, 2 the grade, 3 the age, 0
    // nothing. 一般 has no grade, so the adult shows something only under 3. The relay shows its own
    // school type under 1 and 2, and the age sum under 3.
    for (const Case& c : {Case{1, QStringLiteral("中3"), QString(), QStringLiteral("高校")},
                          Case{2, QStringLiteral("3年"), QString(), QStringLiteral("高校")},
                          Case{3, QStringLiteral("14"), QStringLiteral("36"), QStringLiteral("50")},
                          Case{0, QString(), QString(), QString()}}) {
        meet->setting(QStringLiteral("学校"), c.setting);
        main->txtEvNo->setText(QStringLiteral("1"));
        // The setting and the event are read while loading, so each change needs a new load to be
        // seen.
        s->Form_Load();
        EXPECT_EQ(school(5), c.middle) << c.setting;
        EXPECT_EQ(school(6), c.adult) << c.setting;
        // The age column does not follow the setting of the school column: it shows 14 in every
        // round of the loop.
        EXPECT_EQ(gradeAge(5), QStringLiteral("14")) << "the age at the reference date";
        EXPECT_EQ(s->vasOnline->text(frmKSetOnline::kSex, s->funGetLaneRow(6)), QStringLiteral("女子2"));
        main->txtEvNo->setText(QStringLiteral("5"));
        s->Form_Load();
        EXPECT_EQ(school(2), c.relay) << c.setting;
        EXPECT_EQ(gradeAge(2), QStringLiteral("14")) << "the first leg's age";
    }
    // Classes by school grade judge the grade by the age of the school type and grade.
    meet->setting(QStringLiteral("iBaseAge"), 2);
    main->txtEvNo->setText(QStringLiteral("1"));
    s->Form_Load();
    // Now 15 from the school type and grade, not 14 from the date of birth.
    EXPECT_EQ(gradeAge(5), QStringLiteral("15"));
    EXPECT_TRUE(gradeAge(6).isEmpty()) << "一般 without a grade has no age of its own";
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(frmKSetOnlineTest, AHandEditedSplitOfA1500IsJudgedAtItsLapNumber) {
    add1500();
    // 30 laps in a 50 m pool and 60 in a 25 m pool: the 800 m is lap 16 and 32, column 34 both times.
    for (const auto& [touchPad, laps] : {std::pair{1, 30}, std::pair{0, 60}}) {
        frmKSetOnline* s = open1500(touchPad);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->iLapCnt, laps);
        // Columns count distance and laps count touches: column 34 is 800 m in both pools, which
        // is 16 lengths of 50 m or 32 of 25 m. A split looked for by column number alone would not
        // show that the lap number is right.
        ASSERT_EQ(s->funLapNumber(34), laps == 30 ? 16 : 32);
        const int row = s->funGetLaneRow(3);
        if (!s->editMode()) s->subEditMode();
        // Typed by the operator in the correction mode.
        auto type = [&](int col, const QString& text) {
            // Setting the model's data with the edit role takes the way of a typed cell, so the
            // screen's own handling of edits runs. The model counts rows and columns from 0, the
            // grid from 1, hence both subtractions.
            GridModel* m = s->vasOnlineLap->model();
            ASSERT_TRUE(m->setData(m->index(3 - 1, col - 1), text, Qt::EditRole)) << col;
        };
        // A lap before the split judges nothing.
        type(32, QStringLiteral("8:00.00"));
        // Column 32 is 750 m. The typed text is brought to the stored width of eight, with a blank
        // in front.
        EXPECT_EQ(s->vasOnlineLap->text(32, 3), QStringLiteral(" 8:00.00"));
        // No selection may be -1 or the blank item 0, and neither is a record, so the test allows
        // both.
        EXPECT_LE(s->vasOnline->comboIndex(frmKSetOnline::kSplitRec, row), 0) << laps;
        // 8:25.00 is under the 8:30.00 of the record, so item 1, the only record, is chosen and
        // its name appears in the mark.
        type(34, QStringLiteral("8:25.00"));
        EXPECT_EQ(s->vasOnline->comboIndex(frmKSetOnline::kSplitRec, row), 1) << laps;
        EXPECT_TRUE(s->vasOnline->text(frmKSetOnline::kSplitMark, row).contains(QStringLiteral("大会"))) << laps;
        type(34, QStringLiteral(""));
        EXPECT_NE(s->vasOnline->comboIndex(frmKSetOnline::kSplitRec, row), 1) << "no time, no record";
        // Leaves the mode so that the second round, with the other pool, loads a screen that is
        // not being edited.
        s->subEditMode();  // leaves the correction mode
    }
}

TEST_F(frmKSetOnlineTest, TheLapRecordThatEndsThe800mOfA1500IsJudgedAsItsSplit) {
    add1500();
    for (const auto& [touchPad, laps] : {std::pair{1, 30}, std::pair{0, 60}}) {
        frmKSetOnline* s = open1500(touchPad);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->iLapCnt, laps);
        const int row = s->funGetLaneRow(3);
        // 800 m is 8/15 of 1500 m: 30 * 8 / 15 = 16 and 60 * 8 / 15 = 32. Multiplying first keeps
        // the integer division exact.
        const int splitLap = laps * 8 / 15;  // 16 or 32 lengths make 800 m
        for (int lap = 1; lap <= splitLap; ++lap) {
            // Checked before each lap is sent, including the one that ends the 800 m, so it proves
            // that no earlier lap was judged as the split.
            EXPECT_LE(s->vasOnline->comboIndex(frmKSetOnline::kSplitRec, row), 0) << laps << " lap " << lap;
            // Even splits in hundredths of a second. In the 50 m pool lap 1 is 49600 / 16 = 3100,
            // sent as " 0:31.00", and lap 16 is 49600, sent as " 8:16.00", under the record of
            // 8:30.00.
            const int cs = lap * 49600 / splitLap;  // 8:16.00 at 800 m
            // Minutes are padded with a blank and the other parts with zeros, which gives the
            // eight characters record() needs. The array is kept in a variable because record()
            // takes a pointer into it.
            const QByteArray time = QStringLiteral("%1:%2.%3")
                                        .arg(cs / 6000, 2)
                                        .arg(cs / 100 % 60, 2, 10, QLatin1Char('0'))
                                        .arg(cs % 100, 2, 10, QLatin1Char('0'))
                                        .toLatin1();
            ASSERT_TRUE(s->setTBXData(record('3', '1', time.constData(), 'L')));
        }
        EXPECT_EQ(s->vasOnlineLap->text(34, 3), QStringLiteral(" 8:16.00")) << laps;
        EXPECT_EQ(s->vasOnline->comboIndex(frmKSetOnline::kSplitRec, row), 1) << laps;
    }
    EXPECT_TRUE(boxes.shown().empty());
}

TEST(IntakeRulesTest, SchoolColumnsAndThe800mLap) {
    // Setting 1 joins the first character of the school type with the grade: 高校 and 2 give 高2. If
    // either is missing, the result is empty rather than half a label.
    EXPECT_EQ(intakeSwimmerSchool(1, QStringLiteral("高校"), QStringLiteral("2"), QString()), QStringLiteral("高2"));
    EXPECT_EQ(intakeSwimmerSchool(1, QStringLiteral("一般"), QString(), QString()), QString());
    EXPECT_EQ(intakeSwimmerSchool(1, QString(), QStringLiteral("2"), QString()), QString());
    EXPECT_EQ(intakeSwimmerSchool(2, QStringLiteral("高校"), QString(), QString()), QString());
    EXPECT_EQ(intakeSwimmerSchool(3, QStringLiteral("高校"), QStringLiteral("2"), QStringLiteral("17")), QStringLiteral("17"));
    // A setting outside 1 to 3 shows nothing, even when school, grade and age are all there.
    EXPECT_EQ(intakeSwimmerSchool(4, QStringLiteral("高校"), QStringLiteral("2"), QStringLiteral("17")), QString());
    EXPECT_EQ(intakeTeamSchool(2, QStringLiteral("大学")), QStringLiteral("大学"));
    EXPECT_EQ(intakeTeamSchool(1, QStringLiteral("一般")), QString());
    EXPECT_EQ(intakeTeamSchool(3, QStringLiteral("大学")), QString());
    // Lengths of 100 m: 15 * 8 / 15 = 8. With a single lap the division gives 0, which is no lap
    // number, so there is no split to judge.
    EXPECT_EQ(intake1500SplitLap(15), 8);
    EXPECT_EQ(intake1500SplitLap(30), 16);
    EXPECT_EQ(intake1500SplitLap(60), 32);
    EXPECT_EQ(intake1500SplitLap(1), 0);
}

TEST(IntakeRulesTest, LapColumnsReasonsAndPlaces) {
    EXPECT_EQ(intakeLapCount(200, 50), 4);
    EXPECT_EQ(intakeLapCount(1500, 25), 60);
    // A race shorter than the pool still has one lap, where a plain division would give 0.
    EXPECT_EQ(intakeLapCount(25, 50), 1);
    // Distance 0 gives the first lap column, 3, so that the result never points into the columns
    // before the laps.
    EXPECT_EQ(intakeLapColumn(0), 3);
    EXPECT_EQ(intakeLapColumn(800), 34);
    // The stored values of a relay's disqualified leg 3 lead to item 4, and item 4 leads back to
    // leg 3 below. The two functions must stay inverse, or loading and saving a heat would change
    // its reasons.
    EXPECT_EQ(intakeReasonIndex(true, 2, 3, 3), 4);
    EXPECT_EQ(intakeReasonIndex(false, 4, 0, 8), 5);
    const IntakeReasonMarks open = intakeReasonMarks(false, 5);
    EXPECT_EQ(open.boardMark, QStringLiteral("OP   OP"));
    EXPECT_EQ(open.display, 8);
    EXPECT_EQ(intakeReasonMarks(true, 4).leg, 3);
    // Lanes 1 and 2 tie for first and lane 3 is third. Lane 4 has the best time but a reason of 2,
    // and lane 5 has no time; both get 0, which means no place.
    EXPECT_EQ(intakePlaces({{1, 0, " 1:02.00"}, {2, 0, " 1:02.00"}, {3, 0, " 1:03.00"}, {4, 2, " 1:00.00"}, {5, 0, ""}}),
              (std::vector<int>{1, 1, 3, 0, 0}));
    // The box characters are searched by position, and the position is the lane: 3 is the third
    // character. 9 is found at position 9, beyond the 8 lanes in use, and so gives 0 for no lane.
    EXPECT_EQ(intakeRecordLane(u'3', QStringLiteral("1234567890"), 8), 3);
    EXPECT_EQ(intakeRecordLane(u'9', QStringLiteral("1234567890"), 8), 0);
}

}  // namespace
