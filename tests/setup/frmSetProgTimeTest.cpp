// The programme time settings screen driven with real keys and clicks: the cell
// check, the Delete key, the slots saved and loaded, the clear buttons and the
// close question.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ProgTimeMeet.h"
#include "ScreenHost.h"
#include "platform/box/TextBox.h"
#include "common/ProgramFolder.h"
#include "setup/ProgTimeSlots.h"
#include "setup/frmSetProgTime.h"
#include "support/TypeText.h"

using namespace gridtest;

namespace {

// The cell check and the identifier's length check both raise this same text, so the tests tell
// them apart by the title of the box.
const QString kOutOfRange = QStringLiteral("入力範囲外です。");
const QString kCloseQuestion = QStringLiteral("設定が保存されていません。終了してよろしいですか？");

}  // namespace

// Each test scripts its replies through boxes, which also records every prompt shown. An answer
// has to be queued before the key or click that raises its box, and the prompts keep adding up
// until boxes.clear() is called.
class frmSetProgTimeTest : public ProgTimeMeetTest {
protected:
    // Not called by the fixture itself, because some tests must write a slot before the screen
    // reads it, and one opens the screen twice.
    frmSetProgTime* openScreen() {
        screen = host.open(new frmSetProgTime);
        return screen;
    }
    // The key goes to the control that has the focus, as a real one would, so a function key is
    // also tried from inside a text box. The screen takes it only when nothing has the focus.
    void press(int key) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : screen, Qt::Key(key));
        QApplication::processEvents();
    }
    // Slots count from 1 and the list from 0, so slot 3 is index 2 and takes two Down keys from
    // the first entry. The slot must be one of the list's 20: beyond either end the keys no longer
    // move the index and the loop would not finish.
    void chooseSlot(int slot) {
        screen->cbxFileList->setFocus();
        while (screen->cbxFileList->currentIndex() < slot - 1) QTest::keyClick(screen->cbxFileList, Qt::Key_Down);
        while (screen->cbxFileList->currentIndex() > slot - 1) QTest::keyClick(screen->cbxFileList, Qt::Key_Up);
    }

    ScreenHost host;
    // Points to the screen opened last. Once a close has succeeded it must not be used until
    // openScreen() sets it again.
    frmSetProgTime* screen = nullptr;
};

TEST_F(frmSetProgTimeTest, OpensWithTheStrokesDistancesAndHalfDaysOfTheMeet) {
    openScreen();
    EXPECT_EQ(QStringLiteral("ﾌﾟﾛｸﾞﾗﾑﾀｲﾑ設定"), screen->windowTitle());
    EXPECT_EQ(7, screen->sprEvent->maxCols());
    EXPECT_EQ(7, screen->sprEvent->maxRows());
    // Cells are addressed column first, then row. Column 0 holds the stroke headings and row 0 the
    // distances, so (0, 7) is the seventh stroke and (7, 0) the seventh distance.
    EXPECT_EQ(QStringLiteral("自由形"), screen->sprEvent->text(0, 1));
    EXPECT_EQ(QStringLiteral("メドレーリレー"), screen->sprEvent->text(0, 7));
    EXPECT_EQ(QStringLiteral("１５００ｍ"), screen->sprEvent->text(7, 0));
    // The meet has two days with two half-days each, which gives four rows; row 3 is therefore the
    // morning of the second day.
    EXPECT_EQ(4, screen->sprStart->maxRows());
    EXPECT_EQ(QStringLiteral("２日目　　午前"), screen->sprStart->text(0, 3));
    EXPECT_EQ(20, screen->cbxFileList->count());
    EXPECT_EQ(QStringLiteral("01："), screen->cbxFileList->currentText());
    EXPECT_EQ(QStringLiteral("単時 + 組間時間入力  （分,秒で設定）"), screen->LblSSName->text());
    QTest::mouseClick(screen->chkCalcType, Qt::LeftButton);
    EXPECT_EQ(QStringLiteral("組間時間入力        　 （分,秒で設定）"), screen->LblSSName->text());
    EXPECT_TRUE(screen->LblInfo->isVisible());
    // Switching the calculation type changes the caption but does not count as an unsaved change.
    EXPECT_FALSE(screen->GetUPD());
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

TEST_F(frmSetProgTimeTest, TypedTimesTakeTheCellFormAndABadOneIsRefused) {
    openScreen();
    // A comma serves as the separator, and the result is padded to five characters. Without a
    // separator the last two digits are split off: 1300 becomes 13:00 below.
    typeIntoCell(*screen->sprEvent, 2, 1, QStringLiteral("3,30"));
    EXPECT_EQ(QStringLiteral(" 3:30"), screen->sprEvent->text(2, 1));
    EXPECT_TRUE(screen->GetUPD());
    typeIntoCell(*screen->sprStart, 1, 2, QStringLiteral("1300"));
    EXPECT_EQ(QStringLiteral("13:00"), screen->sprStart->text(1, 2));
    EXPECT_TRUE(boxes.prompts().isEmpty());

    // 60 is refused rather than carried over to 1:00, while 45 typed alone is accepted in the slot
    // test.
    typeIntoCell(*screen->sprEvent, 3, 2, QStringLiteral("60"));
    EXPECT_EQ(QStringList{kOutOfRange}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("タイム入力チェック"), boxes.last().title);
    // The cell's text and the text of its open editor are separate: the refused 60 never reaches
    // the cell, yet the editor still holds it once the pending events have run.
    EXPECT_EQ(QString(), screen->sprEvent->text(3, 2));
    // The refused cell stays the active one, open again on what was typed.
    QApplication::processEvents();
    EXPECT_EQ(3, screen->sprEvent->activeCol());
    EXPECT_EQ(2, screen->sprEvent->activeRow());
    EXPECT_EQ(QStringLiteral("60"), screen->sprEvent->editText());
}

TEST_F(frmSetProgTimeTest, DeleteEmptiesTheSelectedCellsWithoutAQuestion) {
    openScreen();
    screen->sprEvent->setText(1, 1, QStringLiteral(" 1:00"));
    screen->sprEvent->setText(2, 1, QStringLiteral(" 2:00"));
    screen->sprEvent->setText(3, 1, QStringLiteral(" 3:00"));
    clickCell(*screen->sprEvent, 1, 1);
    // Shift extends the selection from column 1 to column 2. Column 3 lies outside it and must
    // keep its time.
    clickCell(*screen->sprEvent, 2, 1, Qt::ShiftModifier);
    pressKey(*screen->sprEvent, Qt::Key_Delete);
    EXPECT_EQ(QStringList({"", "", " 3:00"}), QStringList({screen->sprEvent->text(1, 1), screen->sprEvent->text(2, 1),
                                                          screen->sprEvent->text(3, 1)}));
    EXPECT_TRUE(screen->GetUPD());
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

TEST_F(frmSetProgTimeTest, ASlotIsSavedWithItsNameAndLoadsBackIntoTheSameCells) {
    openScreen();
    typeIntoCell(*screen->sprEvent, 2, 1, QStringLiteral("210"));
    typeIntoCell(*screen->sprEvent, 7, 7, QStringLiteral("45"));
    typeIntoCell(*screen->sprStart, 1, 1, QStringLiteral("930"));
    // Choosing a slot does not load it, so the times typed above stay in the grids and are what F5
    // stores.
    chooseSlot(3);
    screen->txtFileName->setFocus();
    // The blanks around the name are trimmed on saving, but the quotation marks inside it must
    // survive both the file and the list entry.
    screen->txtFileName->setText(QStringLiteral("  県大会\"夏\"  "));
    // The first answer is for the question, the second for the completion message.
    boxes.answer(vbOK).answer(vbOK);
    press(Qt::Key_F5);
    EXPECT_EQ(QStringList({QStringLiteral("ファイルＮｏ．03に現在の設定を保存してよろしいですか？"),
                           QStringLiteral("デフォルトに設定しました。")}),
              boxes.prompts());
    EXPECT_EQ(QStringLiteral("設定完了"), boxes.last().title);
    EXPECT_FALSE(screen->GetUPD());
    EXPECT_EQ(QStringLiteral("03：県大会\"夏\""), screen->cbxFileList->currentText());
    EXPECT_EQ(QStringLiteral("県大会\"夏\""), progtime::readSlotName(3));

    // Full clear empties both grids and the changed flag.
    boxes.clear();
    boxes.answer(vbOK);
    // Emptying the grids between save and load proves that the times checked at the end come from
    // the files and not from cells left as they were.
    press(Qt::Key_F9);
    EXPECT_EQ(QStringList{QStringLiteral("全クリアしてよろしいですか？")}, boxes.prompts());
    EXPECT_EQ(QString(), screen->sprEvent->text(2, 1));
    EXPECT_FALSE(screen->GetUPD());

    // Loading asks first when something was typed.
    typeIntoCell(*screen->sprEvent, 1, 1, QStringLiteral("5"));
    boxes.clear();
    boxes.answer(vbOK);
    QTest::mouseClick(screen->cmdLoad, Qt::LeftButton);
    EXPECT_EQ(QStringList{QStringLiteral("表示中の設定は消去されますがよろしいですか？")}, boxes.prompts());
    // The slot holds nothing for this cell, and the typed 5 is gone: a load replaces the whole
    // grid, not just the cells that have a stored time.
    EXPECT_EQ(QString(), screen->sprEvent->text(1, 1));
    EXPECT_EQ(QStringLiteral(" 2:10"), screen->sprEvent->text(2, 1));
    EXPECT_EQ(QStringLiteral("   45"), screen->sprEvent->text(7, 7));
    EXPECT_EQ(QStringLiteral(" 9:30"), screen->sprStart->text(1, 1));
    EXPECT_FALSE(screen->GetUPD());
}

TEST_F(frmSetProgTimeTest, AFailedSaveKeepsTheChangedFlagAndTheOldSlot) {
    openScreen();
    typeIntoCell(*screen->sprEvent, 2, 1, QStringLiteral("210"));
    // A directory under the name of the slot's file makes opening that file for writing fail. Slot
    // 1 is the one selected when the screen opens, hence the 01.
    QDir(gsAppPath).mkdir(QStringLiteral("01_Start.txt"));
    boxes.answer(vbOK);
    QTest::mouseClick(screen->cmdSave, Qt::LeftButton);
    EXPECT_EQ(QStringLiteral("ファイルが正しく保存されませんでした。処理を中断します。"), boxes.last().prompt);
    EXPECT_EQ(QStringLiteral("デフォルト設定保存(01_Start.txt)"), boxes.last().title);
    EXPECT_EQ(2u, boxes.shown().size());  // no completion message
    EXPECT_TRUE(screen->GetUPD());
    // The directory made above does not count as a stored slot.
    EXPECT_FALSE(progtime::slotExists(1));
}

TEST_F(frmSetProgTimeTest, LoadingASlotWithoutFilesLeavesTheGridsAlone) {
    openScreen();
    typeIntoCell(*screen->sprEvent, 2, 1, QStringLiteral("210"));
    chooseSlot(4);
    boxes.answer(vbOK);
    press(Qt::Key_F1);
    EXPECT_EQ(QStringLiteral("設定ファイルがありません。ファイルＮｏ．を確認して下さい"), boxes.last().prompt);
    // A load that finds no files must neither clear the cells nor reset the changed flag, or the
    // typed times would be lost without a question on closing.
    EXPECT_EQ(QStringLiteral(" 2:10"), screen->sprEvent->text(2, 1));
    EXPECT_TRUE(screen->GetUPD());
}

TEST_F(frmSetProgTimeTest, ASlotOfALongerMeetShowsOnlyTheDaysOfThisOne) {
    // The outer lists are rows, so " 2:10" belongs to column 2 of row 1. Six half-days are stored
    // for a meet that has four: the fourth, 13:30, lands in row 4 and the last two have no row to
    // go to. writeSlot() returns an empty text on success.
    ASSERT_TRUE(progtime::writeSlot(2, QStringLiteral("三日間"), {{"", " 2:10"}},
                                    {{" 9:00"}, {"13:00"}, {" 9:30"}, {"13:30"}, {" 8:00"}, {"12:00"}})
                    .isEmpty());
    openScreen();
    chooseSlot(2);
    press(Qt::Key_F1);
    EXPECT_EQ(4, screen->sprStart->maxRows());
    EXPECT_EQ(QStringLiteral("13:30"), screen->sprStart->text(1, 4));
    EXPECT_EQ(QStringLiteral(" 2:10"), screen->sprEvent->text(2, 1));
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

TEST_F(frmSetProgTimeTest, AMeetWithoutAUsablePeriodHasNoDayRows) {
    struct Case {
        const char* first;
        const char* last;
    };
    // No start, no end, and an end one day before the start.
    const Case cases[] = {{"", "2024/07/02"}, {"2024/07/02", ""}, {"2024/07/02", "2024/07/01"}};
    for (const Case& c : cases) {
        exec(QStringLiteral("UPDATE 大会設定 SET 始期間 = ?, 終期間 = ?"), {QString::fromUtf8(c.first), QString::fromUtf8(c.last)});
        boxes.clear();
        // Built without the host because the constructor itself reads the period and raises the
        // notice. The form is never shown, so the test deletes it.
        auto* form = new frmSetProgTime;
        EXPECT_EQ(QStringList{QStringLiteral("開催期間が設定されていないため項目が表示できません。")}, boxes.prompts());
        EXPECT_EQ(0, form->sprStart->maxRows());
        delete form;
    }
}

TEST_F(frmSetProgTimeTest, EveryWayOfClosingAsksWhileChangesAreUnsaved) {
    openScreen();
    typeIntoCell(*screen->sprEvent, 2, 1, QStringLiteral("210"));
    // The close box.
    boxes.answer(vbCancel);
    EXPECT_FALSE(host.close(screen));
    EXPECT_EQ(QStringList{kCloseQuestion}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("終了確認"), boxes.last().title);
    // F10.
    boxes.answer(vbCancel);
    press(Qt::Key_F10);
    EXPECT_EQ(2u, boxes.shown().size());
    // An assertion that stops the test, since the lines after it use the screen and a closed one
    // would leave the pointer dangling.
    ASSERT_EQ(1, host.area->subWindowList().size());
    // The end button.
    boxes.answer(vbOK);
    QTest::mouseClick(screen->cmdEnd, Qt::LeftButton);
    // The closed window is deleted by a posted event, which has to be sent explicitly here because
    // no event loop is running to do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(3u, boxes.shown().size());
    EXPECT_TRUE(host.area->subWindowList().isEmpty());
}

TEST_F(frmSetProgTimeTest, ALongIdentifierIsCutTo50BytesWhenLeft) {
    openScreen();
    screen->txtFileName->setFocus();
    // Text set from code does not pass the check made on each key, so the check on leaving has to
    // catch it. Each character counts two bytes: 30 make 60, and 25 fit into 50.
    screen->txtFileName->setText(QString(30, QChar(u'あ')));
    screen->cmdLoad->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(QStringList{kOutOfRange}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("文字入力チェック"), boxes.last().title);
    EXPECT_EQ(QString(25, QChar(u'あ')), screen->txtFileName->text());
}

// The identifier keeps to its 50 bytes while it is typed, so that F5 pressed with the
// cursor still in the box stores no more than leaving it would.
TEST_F(frmSetProgTimeTest, AnIdentifierTypedIsKeptToItsBytesAlsoWhenF5IsPressedInItsBox) {
    openScreen();
    screen->txtFileName->setFocus();
    QApplication::processEvents();
    // The character has no key code of its own, so it is sent as the text of an unknown key.
    for (int i = 0; i < 30; ++i) QTest::sendKeyEvent(QTest::Click, screen->txtFileName, Qt::Key_unknown, QStringLiteral("あ"), {});
    QTest::keyClicks(screen->txtFileName, QStringLiteral("  "));
    EXPECT_EQ(QString(25, QChar(u'あ')), screen->txtFileName->text());
    // Each key past the 50 bytes was refused aloud.
    EXPECT_EQ(QStringList(7, kOutOfRange), boxes.prompts());
    boxes.clear();
    boxes.answer(vbOK).answer(vbOK);
    // Sent straight to the box so that the focus never leaves it and the check on leaving plays no
    // part.
    QTest::keyClick(screen->txtFileName, Qt::Key_F5);
    EXPECT_EQ(QStringList({QStringLiteral("ファイルＮｏ．01に現在の設定を保存してよろしいですか？"),
                           QStringLiteral("デフォルトに設定しました。")}),
              boxes.prompts());
    EXPECT_EQ(QString(25, QChar(u'あ')), progtime::readSlotName(1));
}

// An identifier stored longer than the box lets one type (written by hand, or by an older
// program) shows whole; an edit of it near its end is stored as typed, whether the box is
// left first or F5 is pressed in it, and never cut to 50 bytes.
TEST_F(frmSetProgTimeTest, AnEditOfAnIdentifierStoredLongerThanItsBoxIsStoredAsTyped) {
    const QString stored = QString(30, QChar(u'夏'));
    QString edited = stored;
    // Index 27 lies behind the 25 characters that fit into 50 bytes, so any cut would lose the
    // edit and show up in the comparison.
    edited[27] = QChar(u'秋');
    for (const bool leftFirst : {false, true}) {
        SCOPED_TRACE(leftFirst ? "Tab, then F5" : "F5 in the box");
        // Written anew on each pass, because the pass before has saved the edited name to the
        // slot.
        ASSERT_TRUE(progtime::writeSlot(2, stored, {{"", " 2:10"}}, {{" 9:00"}}).isEmpty());
        boxes.clear();
        openScreen();
        chooseSlot(2);
        // Choosing the slot is enough to show its name; no load is needed.
        ASSERT_EQ(stored, screen->txtFileName->text());
        replaceCharacter(screen->txtFileName, 27, QStringLiteral("秋"));
        ASSERT_EQ(edited, screen->txtFileName->text());
        if (leftFirst) {
            QTest::keyClick(screen->txtFileName, Qt::Key_Tab);
            EXPECT_EQ(edited, screen->txtFileName->text());
        }
        boxes.answer(vbOK).answer(vbOK);
        // On the first pass the key reaches the identifier box, on the second the control that Tab
        // moved to.
        press(Qt::Key_F5);
        EXPECT_EQ(QStringList({QStringLiteral("ファイルＮｏ．02に現在の設定を保存してよろしいですか？"),
                               QStringLiteral("デフォルトに設定しました。")}),
                  boxes.prompts());
        EXPECT_EQ(edited, progtime::readSlotName(2));
        EXPECT_EQ(edited, screen->txtFileName->text());
        EXPECT_TRUE(host.close(screen));  // nothing left unsaved
        EXPECT_EQ(2u, boxes.shown().size());
    }
}

// An identifier typed and not saved is asked about on every way of closing, as the grids
// are: Cancel keeps the screen with what was typed.
TEST_F(frmSetProgTimeTest, AnIdentifierTypedAloneIsAskedAboutOnClosing) {
    openScreen();
    screen->txtFileName->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(screen->txtFileName, QStringLiteral("kenTaikai"));
    // F10 with the cursor in the box.
    boxes.answer(vbCancel);
    press(Qt::Key_F10);
    EXPECT_EQ(QStringList{kCloseQuestion}, boxes.prompts());
    ASSERT_EQ(1, host.area->subWindowList().size());
    EXPECT_EQ(QStringLiteral("kenTaikai"), screen->txtFileName->text());
    // The close box.
    boxes.answer(vbCancel);
    EXPECT_FALSE(host.close(screen));
    EXPECT_EQ(2u, boxes.shown().size());
    // The end button: OK closes without saving.
    boxes.answer(vbOK);
    QTest::mouseClick(screen->cmdEnd, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(3u, boxes.shown().size());
    EXPECT_TRUE(host.area->subWindowList().isEmpty());
    // Agreeing to close discards the identifier: slot 1, still the selected one, has not been
    // written.
    EXPECT_FALSE(progtime::slotExists(1));
}
