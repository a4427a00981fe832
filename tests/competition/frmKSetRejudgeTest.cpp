// The re-judging window on the judging fixture meet, opened from the competition menu
// and driven by keys and clicks: its refusals, showing an event without judging,
// judging one event, judging every event, and the heats another screen holds.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "CompetitionMainWindow.h"
#include "JudgingMeet.h"
#include "competition/frmKSetRejudge.h"
#include "platform/grid/SpreadGrid.h"
#include "meet/WriteMarks.h"

namespace {

// The helpers work the window by key presses and mouse clicks, so its own key and click handling
// runs. The tests then compare three sides of the result: the grid, the message boxes and the
// stored rows.
class RejudgeWindowTest : public CompetitionMainWindow<JudgingMeet> {
protected:
    // The form is looked up by name and then cast, so null comes back when the window did not open
    // or is of another class. Callers assert on it before touching a widget.
    frmKSetRejudge* open() {
        main->runMenuItem(QStringLiteral("mnuKSetRejudge"));
        return qobject_cast<frmKSetRejudge*>(main->findForm(QStringLiteral("frmKSetRejudge")));
    }
    // Selecting all and pressing Delete clears the number an earlier call left, so a second number
    // replaces the first instead of being appended. An empty text just leaves the field empty.
    // Enter is not pressed here: callers choose between showing and starting.
    static void type(frmKSetRejudge* w, const QString& number) {
        w->txtNo->setFocus();
        w->txtNo->selectAll();
        QTest::keyClick(w->txtNo, Qt::Key_Delete);
        QTest::keyClicks(w->txtNo, number);
    }
    // The click lands 5 pixels from the left edge, on the box itself, because a wide check box
    // need not react to a click in its middle. It toggles, so a second call would clear the tick.
    static void tick(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2)); }
    // The grades of every event judged, the typed one first.
    static void judgeGradesOfAllFrom(frmKSetRejudge* w, const QString& number) {
        type(w, number);
        // Both ticks are toggles, so the boxes must still be clear, as they are in a newly opened
        // window.
        tick(w->chkAllResult);
        tick(w->chkKyu);
        QTest::mouseClick(w->cmdChkStart, Qt::LeftButton);
    }
    // Columns of every grid row, each row's cells joined by ",".
    static QStringList gridRows(frmKSetRejudge* w, std::initializer_list<int> columns) {
        QStringList rows;
        // Grid rows count from 1, so the loop includes maxRows() itself; an empty grid gives an
        // empty list. An empty cell leaves nothing between its commas, and the columns come in the
        // order asked for.
        for (int r = 1; r <= w->SS_Heat->maxRows(); ++r) {
            QStringList cells;
            for (int c : columns) cells << w->SS_Heat->text(c, r);
            rows << cells.join(u',');
        }
        return rows;
    }
};

TEST_F(RejudgeWindowTest, RefusesAStartWithoutEventOrJudgementAndWritesNothing) {
    frmKSetRejudge* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(QStringLiteral("再判定処理"), w->windowTitle());
    EXPECT_FALSE(w->chkKyu->isChecked() || w->chkTime->isChecked() || w->chkAllResult->isChecked());
    EXPECT_FALSE(w->ProgressBar1->isVisible());

    // The first click finds neither event nor judgement and the second only lacks a judgement. Two
    // clicks give exactly two prompts, so a start stops at its first refusal, and the event is
    // checked before the judgement.
    QTest::mouseClick(w->cmdChkStart, Qt::LeftButton);
    type(w, QStringLiteral("1"));
    QTest::mouseClick(w->cmdChkStart, Qt::LeftButton);
    EXPECT_EQ((QStringList{QStringLiteral("競技Noを選択してください。"), QStringLiteral("判定を選択してください")}),
              boxes.prompts());
    EXPECT_EQ(vbOKOnly, boxes.last().style);
    EXPECT_EQ(0, w->SS_Heat->maxRows());
    // "old" is the grade stored before the window opened, so a write by either start would show
    // here.
    EXPECT_EQ(QStringLiteral("old"), stored(1, 1, 1, QStringLiteral("資格級")));

    // Enter with a number that is not one shows nothing.
    type(w, QStringLiteral("x"));
    QTest::keyClick(w->txtNo, Qt::Key_Return);
    EXPECT_EQ(0, w->SS_Heat->maxRows());

    // F10 closes the window. No event loop runs in the test, so the deferred deletion has to be
    // sent by hand before the form is looked up again.
    QTest::keyClick(w->txtNo, Qt::Key_F10);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(nullptr, main->findForm(QStringLiteral("frmKSetRejudge")));
}

TEST_F(RejudgeWindowTest, WithoutMeetSettingsTheWindowSaysSoAndShowsNoRow) {
    // The settings row must go before open(), because the message comes up while the window opens:
    // it is already the last box before anything is typed.
    meet.exec(QStringLiteral("DELETE FROM 大会設定"));
    frmKSetRejudge* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(QStringLiteral("大会設定取得失敗"), boxes.last().prompt);
    EXPECT_EQ(80, boxes.last().style);
    type(w, QStringLiteral("1"));
    QTest::keyClick(w->txtNo, Qt::Key_Return);
    EXPECT_EQ(0, w->SS_Heat->maxRows());
}

TEST_F(RejudgeWindowTest, EnterShowsTheEventsRowsWithoutJudging) {
    // Two reason states are planted in heat 2 and read back in the third column below: 4 in lane 2
    // shows as "Open", Null in lane 1 as an empty cell.
    meet.exec(QStringLiteral("UPDATE 記録マスター SET 事由入力ステータス = 4 WHERE UID = 1 AND 組 = 2 AND 水路 = 2"));
    meet.exec(QStringLiteral("UPDATE 記録マスター SET 事由入力ステータス = NULL WHERE UID = 1 AND 組 = 2 AND 水路 = 1"));
    frmKSetRejudge* w = open();
    ASSERT_TRUE(w);
    // The grade box is ticked on purpose: even then Enter must not judge. The ninth column, the
    // grade, stays empty in each row and the stored "old" stays too.
    tick(w->chkKyu);
    type(w, QStringLiteral("1"));
    QTest::keyClick(w->txtNo, Qt::Key_Return);
    // Five lanes of heat 1 come before two of heat 2. Lane 5 has swimmer number 0, so its name,
    // club and time are empty; swimmer 5 has a name and club but no time.
    EXPECT_EQ((QStringList{
                  QStringLiteral("1,1,OK,1,選手1,テストクラブ, 1:10.00,0,"),
                  QStringLiteral("1,2,OK,2,選手2,テストクラブ, 1:10.01,0,"),
                  QStringLiteral("1,3,OK,3,選手3,テストクラブ, 1:00.00,0,"),
                  QStringLiteral("1,4,失格,4,選手4,テストクラブ, 1:00.00,0,"),
                  QStringLiteral("1,5,OK,0,,,,0,"),
                  QStringLiteral("2,1,,5,選手5,テストクラブ,,0,"),
                  QStringLiteral("2,2,Open,1,選手1,テストクラブ, 1:25.00,0,"),
              }),
              gridRows(w, {1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(QStringLiteral("男子  100m 自由形 タイム決勝 "), w->lblShumokName->text());
    EXPECT_EQ(QStringLiteral("old"), stored(1, 1, 1, QStringLiteral("資格級")));
    EXPECT_TRUE(boxes.prompts().isEmpty());

    // The relay shows its team, the team's affiliation and its lead-off swimmer.
    type(w, QStringLiteral("2"));
    QTest::keyClick(w->txtNo, Qt::Key_Return);
    // One row is left, so the second Enter replaced the seven rows of event 1. The relay puts team
    // 10 where an individual event has its swimmer, and the lead-off swimmer 6 with the split
    // 34.50 in columns 15 and 16.
    EXPECT_EQ(QStringList{QStringLiteral("4,10,リレーA,テストクラブ,6,   34.50")}, gridRows(w, {2, 4, 5, 6, 15, 16}));
}

TEST_F(RejudgeWindowTest, StartJudgesTheEventAndShowsWhatItWrote) {
    frmKSetRejudge* w = open();
    ASSERT_TRUE(w);
    type(w, QStringLiteral("1"));
    // The box for all events stays clear, so only the typed event is judged, for grades and time
    // standards in one run.
    tick(w->chkKyu);
    tick(w->chkTime);
    QTest::mouseClick(w->cmdChkStart, Qt::LeftButton);
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_EQ(7, w->SS_Heat->maxRows());
    // Column 9 is the grade and 10 to 14 are the standards. Rows 4 to 6 stay blank: a disqualified
    // swimmer, a lane without a swimmer and a swimmer without a time. Row 7 shows that a grade can
    // come without any standard.
    EXPECT_EQ((QStringList{QStringLiteral(" 3級,,標準２    ,,,"), QStringLiteral(" 2級,,標準２    ,,,"),
                           QStringLiteral(",標準１    ,標準２    ,,,"), QStringLiteral(",,,,,"),
                           QStringLiteral(",,,,,"), QStringLiteral(",,,,,"), QStringLiteral(" 1級,,,,,")}),
              gridRows(w, {9, 10, 11, 12, 13, 14}));
    // The stored side of the same result: grade and standards joined by "|", with the second
    // standard reached, just as the first grid row shows it. The disqualified lane 4 must end with
    // all six texts empty.
    EXPECT_EQ(QStringLiteral(" 3級||") + reachedText(2) + QStringLiteral("|||"), gradeAndStandards(1, 1, 1));
    EXPECT_EQ(QStringLiteral("|||||"), gradeAndStandards(1, 1, 4));

    // F5 starts as well: the relay, judged on its split.
    type(w, QStringLiteral("2"));
    // The ticks of the first run are still set, so the relay is judged for both. Its standard
    // appears in column 17, next to the split, and not in columns 10 to 14.
    QTest::keyClick(w->txtNo, Qt::Key_F5);
    EXPECT_EQ(QStringList{QStringLiteral(" 2級,標準１    ")}, gridRows(w, {9, 17}));
    EXPECT_EQ(QStringLiteral(" 2級"), stored(2, 1, 4, QStringLiteral("資格級")));
}

TEST_F(RejudgeWindowTest, AllEventsPutTheTypedEventFirstThenTheOthersInOrder) {
    // A UID beyond 16 bits is judged like any other.
    meet.addEvent({.uid = 40000, .eventNumber = 3, .round = QStringLiteral("タイム決勝")});
    // 40000 is above 32767, the largest signed 16-bit number. Event number 3 puts this event last
    // in the programme, so its single row is looked for at the end of the grid.
    meet.addLane({.uid = 40000, .lane = 1, .swimmer = 2, .goal = QStringLiteral(" 1:29.00")});
    frmKSetRejudge* w = open();
    ASSERT_TRUE(w);
    judgeGradesOfAllFrom(w, QStringLiteral("2"));
    const QStringList rows = gridRows(w, {4, 9});
    // Nine rows are one relay, seven lanes of event 1 and the lane added above. The assertion also
    // keeps first() and at(1) below from reading an empty list.
    ASSERT_EQ(9, rows.size());
    EXPECT_EQ(QStringLiteral("10, 2級"), rows.first());                 // event 2 first
    EXPECT_EQ(QStringLiteral("1, 3級"), rows.at(1));                    // then event 1
    EXPECT_EQ(QStringLiteral("2, 1級"), rows.last());                   // and event 3
    EXPECT_EQ(QStringLiteral(" 1級"), stored(40000, 1, 1, QStringLiteral("資格級")));
    // The label names a single event after Enter; after a run over all events it is blank.
    EXPECT_EQ(QString(), w->lblShumokName->text());
    EXPECT_FALSE(w->ProgressBar1->isVisible());

    // Enter over all events shows them all and writes nothing.
    meet.exec(QStringLiteral("UPDATE 記録マスター SET 資格級 = 'kept'"));
    type(w, QStringLiteral("3"));
    QTest::keyClick(w->txtNo, Qt::Key_Return);
    // The first number in each row is the swimmer: 2 swims event 3, the typed one, and 1 opens
    // event 1. The grades are blank because nothing was judged.
    EXPECT_EQ((QStringList{QStringLiteral("2,"), QStringLiteral("1,")}), gridRows(w, {4, 9}).mid(0, 2));
    EXPECT_EQ(9, w->SS_Heat->maxRows());
    EXPECT_EQ(QStringLiteral("kept"), stored(2, 1, 4, QStringLiteral("資格級")));

    // Without a number the run begins with the first event of the programme.
    type(w, QString());
    // With all events ticked an empty number is no reason to refuse, unlike the start with no box
    // ticked.
    QTest::mouseClick(w->cmdChkStart, Qt::LeftButton);
    EXPECT_EQ(QStringLiteral("1, 3級"), gridRows(w, {4, 9}).first());
    EXPECT_EQ(9, w->SS_Heat->maxRows());
    EXPECT_EQ(QStringLiteral(" 2級"), stored(2, 1, 4, QStringLiteral("資格級")));
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

TEST_F(RejudgeWindowTest, HeatsAnotherScreenHoldsAreNamedAfterTheRun) {
    WriteMarkOwner editor;
    // A separate owner plays the other screen. It takes heat 2 of event 1 and heat 1 of event 2
    // before the run, so the window meets marks that are not its own.
    ASSERT_TRUE(DBWrite_Check(1016, true, 1, 2, editor));
    ASSERT_TRUE(DBWrite_Check(1016, true, 2, 1, editor));
    frmKSetRejudge* w = open();
    ASSERT_TRUE(w);
    judgeGradesOfAllFrom(w, QStringLiteral("1"));
    // Both held heats come in one box after the run, not in one box for each heat.
    ASSERT_EQ(1u, boxes.shown().size());
    EXPECT_EQ(QStringLiteral("次の組は他の処理で記録データの登録中のため、判定していません。\r\n"
                             "競技No1　2組\r\n競技No2　1組"),
              boxes.last().prompt);
    // Held heats keep their old grade while heat 1 of event 1 is judged: a mark holds back its own
    // heat, not the whole event.
    EXPECT_EQ(QStringLiteral("old"), stored(1, 2, 2, QStringLiteral("資格級")));
    EXPECT_EQ(QStringLiteral("old"), stored(2, 1, 4, QStringLiteral("資格級")));
    EXPECT_EQ(QStringLiteral(" 3級"), stored(1, 1, 1, QStringLiteral("資格級")));
    EXPECT_EQ(QString(), w->SS_Heat->text(9, 7));  // heat 2 of event 1: not judged
    // The same owner gives back both marks it took.
    DBWrite_Check(1016, false, 1, 2, editor);
    DBWrite_Check(1016, false, 2, 1, editor);
}

TEST_F(RejudgeWindowTest, AFailureIsReportedAndStopsTheRun) {
    // With this table gone the window still opens and lists rows, and the error arises only when
    // judging begins.
    meet.exec(QStringLiteral("DROP TABLE CLASSAGE"));
    frmKSetRejudge* w = open();
    ASSERT_TRUE(w);
    judgeGradesOfAllFrom(w, QStringLiteral("1"));
    ASSERT_EQ(1u, boxes.shown().size());
    // Only the start and the end of the message are compared; the text between them is left open.
    EXPECT_TRUE(boxes.last().prompt.startsWith(QStringLiteral("[subHeatJudge:3078]")));
    EXPECT_TRUE(boxes.last().prompt.endsWith(QStringLiteral("\r\n競技No1の判定は書き込まれていません。処理を中断しました。")));
    EXPECT_EQ(vbCritical, boxes.last().icon());
    EXPECT_EQ(QStringLiteral("old"), stored(1, 1, 1, QStringLiteral("資格級")));
    // Seven rows are event 1 alone; the relay of event 2 would have made eight.
    EXPECT_EQ(7, w->SS_Heat->maxRows());  // event 2 was not reached
}

// A heat mark that cannot be taken for a database error is told by that error alone and
// stops the run: no heat is named as held by another screen, and nothing is written.
TEST_F(RejudgeWindowTest, AMarkThatCannotBeTakenForAnErrorIsToldByItsErrorAloneAndStopsTheRun) {
    meet.exec(QStringLiteral("DROP TABLE ACCESS_TABLE"));
    frmKSetRejudge* w = open();
    ASSERT_TRUE(w);
    judgeGradesOfAllFrom(w, QStringLiteral("1"));
    // The prompts are printed when the count is wrong, so a surplus box can be read in the test's
    // output.
    ASSERT_EQ(1u, boxes.shown().size()) << boxes.prompts().join(u'|').toStdString();
    EXPECT_TRUE(boxes.last().prompt.startsWith(QStringLiteral("DBWrite_Check: TB=1016 Flg=True ("))) << qPrintable(boxes.last().prompt);
    EXPECT_EQ(QStringLiteral("old"), stored(1, 1, 1, QStringLiteral("資格級")));
    EXPECT_EQ(QStringLiteral("old"), stored(2, 1, 4, QStringLiteral("資格級")));
}

}  // namespace
