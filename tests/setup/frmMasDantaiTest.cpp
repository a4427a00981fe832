// The regional bodies screen driven with real keys and clicks: the master grid
// frame of the organisation masters (numbers typed or given, the number locked
// once saved, refusals, write mark 1022 with two terminals, reload after saving).
#include <QInputMethodEvent>

#include <QPushButton>
#include <QRadioButton>

#include "OrganisationScreenTest.h"
#include "platform/db/DbError.h"
#include "report/PrintParameters.h"
#include "report/ReportRegistry.h"
#include "setup/PrintFrame.h"
#include "setup/frmMasDantai.h"
#include "support/FakePrinters.h"
#include "meet/WriteMarks.h"

class frmMasDantaiTest : public OrganisationScreenTest<frmMasDantai> {
protected:
    void body(int no, const QString& name, const QString& kana) {
        exec(QStringLiteral("INSERT INTO 団体 (団体番号, 団体名, カナ) VALUES (?, ?, ?)"), {no, name, kana});
    }
    QStringList stored() { return rows(QStringLiteral("SELECT 団体番号, 団体名, カナ FROM 団体 ORDER BY 団体番号")); }
    void typeRow(int row, const QString& no, const QString& name, const QString& kana) {
        if (!no.isEmpty()) typeIntoCell(grid(), 1, row, no);
        typeIntoCell(grid(), 2, row, name);
        typeIntoCell(grid(), 3, row, kana);
    }
};

TEST_F(frmMasDantaiTest, EnteredRowsAreSavedReloadedAndFoundAfterReopening) {
    openScreen();
    EXPECT_EQ(QStringLiteral("地域団体名登録"), screen->windowTitle());
    EXPECT_EQ((QStringList{"", "No", "名称", "ｶﾅ"}), gridRow(0, 3));
    ASSERT_EQ(1, grid().maxRows());
    typeRow(1, QString(), QStringLiteral("東京"), QStringLiteral("ﾄｳｷｮｳ"));
    EXPECT_EQ(2, grid().maxRows());
    EXPECT_EQ(QStringLiteral("*"), grid().text(0, 1));
    typeRow(2, QStringLiteral("5"), QStringLiteral("大阪"), QStringLiteral("ｵｵｻｶ"));
    typeRow(3, QString(), QStringLiteral("京都"), QStringLiteral("ｷｮｳﾄ"));
    boxes.answer(vbOK);
    press(Qt::Key_F5);
    EXPECT_EQ(QStringList{kSavedText}, boxes.prompts());
    EXPECT_EQ(vbInformation, boxes.last().icon());
    // Empty numbers: the largest stored number plus 1, in grid order.
    EXPECT_EQ((QStringList{"1|東京|ﾄｳｷｮｳ", "5|大阪|ｵｵｻｶ", "6|京都|ｷｮｳﾄ"}), stored());
    // The grid is loaded again in number order, without marks.
    EXPECT_EQ((QStringList{"1", "5", "6", ""}), column(grid(), 1));
    EXPECT_EQ(QString(), grid().text(0, 1));
    EXPECT_EQ(6, grid().rowItemData(3));
    EXPECT_FALSE(screen->GetUPD());

    ASSERT_TRUE(host.close(screen));
    openScreen();
    EXPECT_EQ((QStringList{"", "5", "大阪", "ｵｵｻｶ"}), gridRow(2, 3));
}

TEST_F(frmMasDantaiTest, ASavedNumberIsLockedAndATypedNumberNeverOverwrites) {
    body(1, QStringLiteral("東京"), QStringLiteral("ﾄｳｷｮｳ"));
    openScreen();
    EXPECT_TRUE(grid().lock(1, 1));
    EXPECT_FALSE(grid().lock(1, 2));
    typeIntoCell(grid(), 1, 1, QStringLiteral("9"));
    EXPECT_EQ(QStringLiteral("1"), grid().text(1, 1));
    // The Delete key leaves the number of a saved row too.
    clickCell(grid(), 1, 1);
    clickCell(grid(), 3, 1, Qt::ShiftModifier);
    pressKey(grid(), Qt::Key_Delete);
    EXPECT_EQ((QStringList{"*", "1", "", ""}), gridRow(1, 3));
    pressKey(grid(), Qt::Key_Escape);
    EXPECT_EQ((QStringList{"*", "1", "東京", "ﾄｳｷｮｳ"}), gridRow(1, 3));

    // Another terminal stores number 7 meanwhile; a new row typed as 7 is refused.
    typeRow(2, QStringLiteral("7"), QStringLiteral("千葉"), QStringLiteral("ﾁﾊﾞ"));
    body(7, QStringLiteral("埼玉"), QStringLiteral("ｻｲﾀﾏ"));
    boxes.answer(vbOK);
    EXPECT_FALSE(screen->SaveData());
    EXPECT_EQ(QStringList{QStringLiteral("No 7 は既に登録されています。正しく設定してください。")}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("[Warning]"), boxes.last().title);
    EXPECT_EQ(2, grid().activeRow());
    EXPECT_EQ((QStringList{"1|東京|ﾄｳｷｮｳ", "7|埼玉|ｻｲﾀﾏ"}), stored());
    EXPECT_TRUE(screen->GetUPD());
    EXPECT_EQ(0, grid().rowItemData(2));
    EXPECT_EQ(0, marksHeld());
}

TEST_F(frmMasDantaiTest, CellsAreCheckedWhenLeftAndRowsWhenSaved) {
    body(1, QStringLiteral("東京"), QStringLiteral("ﾄｳｷｮｳ"));
    openScreen();
    typeIntoCell(grid(), 1, 2, QStringLiteral("30000"));
    EXPECT_EQ(QStringList{QStringLiteral("入力範囲外です。")}, boxes.prompts());
    EXPECT_EQ(QString(), grid().text(1, 2));
    EXPECT_EQ(2, grid().activeRow());
    EXPECT_EQ(1, grid().activeCol());
    EXPECT_EQ(QStringLiteral("30000"), grid().editText());  // open again, to be corrected
    pressKey(grid(), Qt::Key_Escape);
    boxes.clear();
    typeIntoCell(grid(), 1, 2, QStringLiteral("29999"));
    EXPECT_TRUE(boxes.prompts().isEmpty());
    // A reading refused when its edit ends: the cell keeps what it held and stays active.
    typeIntoCell(grid(), 3, 2, QStringLiteral("ｶﾅ全角"));
    EXPECT_EQ(QStringList{QStringLiteral("半角のみの入力です")}, boxes.prompts());
    EXPECT_EQ(3, grid().activeCol());
    EXPECT_EQ(QString(), grid().text(3, 2));
    EXPECT_EQ(QStringLiteral("ｶﾅ全角"), grid().editText());
    pressKey(grid(), Qt::Key_Escape);

    struct Case {
        QStringList cells;  // columns 1-3 of row 2
        QString message;
        int activeCol;
        int activeRow;
    };
    const std::vector<Case> cases{
        {{"29999", "", "ｶﾅ"}, "名称が入力されていません。入力してください。", 2, 2},
        {{"29999", "千葉", ""}, "ｶﾅが入力されていません。入力してください。", 3, 2},
        // A stored row's number cannot be typed over: the cursor goes to the typed one,
        // and the message names the stored row.
        {{"1", "千葉", "ﾁﾊﾞ"}, "1行目で番号が重複しています。正しく設定してください。", 1, 2},
    };
    for (const Case& c : cases) {
        for (int col = 1; col <= 3; ++col) grid().setText(col, 2, c.cells[col - 1]);
        boxes.clear();
        boxes.answer(vbOK);
        EXPECT_FALSE(screen->SaveData()) << c.message.toStdString();
        EXPECT_EQ(QStringList{c.message}, boxes.prompts());
        EXPECT_EQ(QStringLiteral("[Warning]"), boxes.last().title);
        EXPECT_EQ(c.activeCol, grid().activeCol());
        EXPECT_EQ(c.activeRow, grid().activeRow());
    }
    // A number of 0 is cleared by the check and the row takes the next number.
    grid().setText(1, 2, QStringLiteral("0"));
    boxes.clear();
    ASSERT_TRUE(screen->SaveData());
    EXPECT_EQ((QStringList{"1|東京|ﾄｳｷｮｳ", "2|千葉|ﾁﾊﾞ"}), stored());
}

TEST_F(frmMasDantaiTest, SortDeleteAndCutRowsAreSaved) {
    body(1, QStringLiteral("東京"), QStringLiteral("ﾄｳｷｮｳ"));
    body(2, QStringLiteral("大阪"), QStringLiteral("ｵｵｻｶ"));
    body(3, QStringLiteral("京都"), QStringLiteral("ｷｮｳﾄ"));
    openScreen();
    clickColHeader(grid(), 3);
    EXPECT_EQ((QStringList{"ｵｵｻｶ", "ｷｮｳﾄ", "ﾄｳｷｮｳ", ""}), column(grid(), 3));
    EXPECT_EQ((QStringList{"2", "3", "1", ""}), column(grid(), 1));
    EXPECT_FALSE(screen->GetUPD());
    EXPECT_TRUE(grid().lock(1, 1));  // the lock moved with its row
    clickColHeader(grid(), 3);
    EXPECT_EQ((QStringList{"1", "3", "2", ""}), column(grid(), 1));

    clickRowHeader(grid(), 2);  // 京都
    host.editMenu->mnuEditDelete()->trigger();
    clickRowHeader(grid(), 3);  // 大阪, cut and never inserted again
    host.editMenu->mnuEditCut()->trigger();
    EXPECT_TRUE(screen->GetUPD());
    boxes.answer(vbOK);
    screen->CmdSave_Click();
    EXPECT_EQ(QStringList{kSavedText}, boxes.prompts());
    EXPECT_EQ(QStringList{"1|東京|ﾄｳｷｮｳ"}, stored());
    EXPECT_EQ(2, grid().maxRows());
}

TEST_F(frmMasDantaiTest, ADeletedNumberCanBeTypedIntoANewRowOfTheSameSave) {
    body(4, QStringLiteral("東京"), QStringLiteral("ﾄｳｷｮｳ"));
    openScreen();
    typeRow(2, QStringLiteral("4"), QStringLiteral("大阪"), QStringLiteral("ｵｵｻｶ"));
    clickRowHeader(grid(), 1);
    host.editMenu->mnuEditDelete()->trigger();
    boxes.answer(vbOK);
    ASSERT_TRUE(screen->SaveData());
    EXPECT_EQ(QStringList{"4|大阪|ｵｵｻｶ"}, stored());
}

TEST_F(frmMasDantaiTest, AnotherTerminalsMarkRefusesTheSaveAndKeepsTheEdits) {
    body(1, QStringLiteral("東京"), QStringLiteral("ﾄｳｷｮｳ"));
    openScreen();
    typeIntoCell(grid(), 2, 1, QStringLiteral("江戸"));
    typeIntoCell(grid(), 3, 1, QStringLiteral("ｴﾄﾞ"));
    two().use();
    ASSERT_TRUE(DBWrite_Check(1022, true));
    one().use();
    boxes.answer(vbOK);
    EXPECT_FALSE(screen->SaveData());
    EXPECT_EQ(QStringList{QStringLiteral("他の処理で団体の登録中です。\r\nこの登録処理は中断します。ご確認ください。")},
              boxes.prompts());
    EXPECT_EQ(vbCritical, boxes.last().icon());
    EXPECT_EQ(QStringList{"1|東京|ﾄｳｷｮｳ"}, stored());
    EXPECT_TRUE(screen->GetUPD());
    EXPECT_EQ((QStringList{"*", "1", "江戸", "ｴﾄﾞ"}), gridRow(1, 3));

    two().use();
    ASSERT_TRUE(DBWrite_Check(1022, false));
    one().use();
    boxes.clear();
    ASSERT_TRUE(screen->SaveData());
    EXPECT_EQ(QStringList{"1|江戸|ｴﾄﾞ"}, stored());
    EXPECT_EQ(0, marksHeld());
}

// The regional bodies screen whose save meets a database error as it begins writing.
class frmMasDantaiFailingAtStart : public frmMasDantai {
protected:
    void beginUpdate() override { throw DbError(3044, QStringLiteral("ディスク I/O エラー")); }
};

// An error as the save begins is told once the save's transaction is undone and its mark
// let go, as every other failure of the save is: never while the meet is still locked.
TEST_F(frmMasDantaiTest, AnErrorAsTheSaveBeginsIsToldAfterTheRollback) {
    body(1, QStringLiteral("東京"), QStringLiteral("ﾄｳｷｮｳ"));
    screen = host.open(new frmMasDantaiFailingAtStart);
    typeIntoCell(grid(), 2, 1, QStringLiteral("江戸"));
    typeIntoCell(grid(), 3, 1, QStringLiteral("ｴﾄﾞ"));  // keys are no reading: typed over, the name has none
    int levelWhileShown = -1;
    int marksWhileShown = -1;
    {
        AnswerYesWhile shown([&](const QString&) {
            levelWhileShown = gwsMain.transactionLevel();
            marksWhileShown = marksHeld();
        });
        EXPECT_FALSE(screen->SaveData());
        EXPECT_EQ(QStringList{QStringLiteral("[GetUpdate:3044]ディスク I/O エラー")}, shown.prompts);
    }
    EXPECT_EQ(0, levelWhileShown);
    EXPECT_EQ(0, marksWhileShown);
    EXPECT_EQ(QStringList{"1|東京|ﾄｳｷｮｳ"}, stored());
    EXPECT_EQ(QStringLiteral("江戸"), grid().text(2, 1));  // the edit stays, to be saved again
    EXPECT_TRUE(screen->GetUPD());
}

TEST_F(frmMasDantaiTest, ClosingWithEditsAsks) {
    body(1, QStringLiteral("東京"), QStringLiteral("ﾄｳｷｮｳ"));
    openScreen();
    typeIntoCell(grid(), 2, 1, QStringLiteral("江戸"));
    boxes.answer(vbCancel);
    press(Qt::Key_F10);
    EXPECT_EQ(QStringList{kUnloadText}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("Warning"), boxes.last().title);
    EXPECT_TRUE(screen->isVisible());
    // Yes with a failing check keeps the screen open.
    grid().setText(3, 1, QString());
    boxes.answer(vbYes).answer(vbOK);
    EXPECT_FALSE(host.close(screen));
    grid().setText(3, 1, QStringLiteral("ｴﾄﾞ"));
    boxes.answer(vbYes);
    EXPECT_TRUE(host.close(screen));
    EXPECT_EQ(QStringList{"1|江戸|ｴﾄﾞ"}, stored());
}

TEST_F(frmMasDantaiTest, TheNameFillsItsReadingFromTheInputMethod) {
    openScreen();
    clickCell(grid(), 2, 1);
    grid().setEditMode(true);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(grid().isEditing());
    for (const QString& step : {QStringLiteral("と"), QStringLiteral("とう"), QStringLiteral("とうき"),
                                QStringLiteral("とうきょう"), QStringLiteral("東京")}) {
        QInputMethodEvent e(step, {});
        QApplication::sendEvent(editor, &e);
    }
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("東京"));
    QApplication::sendEvent(editor, &commit);
    pressKey(grid(), Qt::Key_Return);
    EXPECT_EQ(QStringLiteral("東京"), grid().text(2, 1));
    EXPECT_EQ(QStringLiteral("ﾄｳｷｮｳ"), grid().text(3, 1));
    // Emptying the name empties the reading.
    clickCell(grid(), 2, 1);
    pressKey(grid(), Qt::Key_F2);
    QWidget* again = QApplication::focusWidget();
    QTest::keyClick(again, Qt::Key_End);
    QTest::keyClick(again, Qt::Key_Backspace);
    QTest::keyClick(again, Qt::Key_Backspace);
    pressKey(grid(), Qt::Key_Return);
    EXPECT_EQ(QString(), grid().text(2, 1));
    EXPECT_EQ(QString(), grid().text(3, 1));
}

TEST_F(frmMasDantaiTest, ThePrintFrameRunsTheListOfTheScreen) {
    ScopedPrintParameters params{PrintParameters{}};
    FakePrinters printers;
    printers.recordJobs();
    QStringList ran;
    struct Unregister {
        ~Unregister() { unregisterReport(QStringLiteral("Rpt020100")); }
    } unregister;
    registerReport(QStringLiteral("Rpt020100"),
                   ReportEntry{[&ran](ReportTarget& t, qint32&, qint32&, DispatchView view) {
                                   ran << (view == DispatchView::Print ? "print" : "preview");
                                   t.textAt(0, 0, QStringLiteral("list"));
                                   return 1;
                               },
                               {}, true});
    openScreen();
    EXPECT_EQ(QStringLiteral("印刷設定"), screen->Frame1->title());
    EXPECT_TRUE(screen->Frame1->Option1->isChecked());
    EXPECT_EQ(QStringLiteral("実行 (F4)"), screen->Frame1->CmdExit->text());
    press(Qt::Key_F4);
    EXPECT_EQ((QStringList{"print", "print"}), ran);  // counted, then printed
    EXPECT_EQ(1u, printers.jobs().size());
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

// A click on a button acts on what is still being typed: the cell goes through its checks
// first, and a value they refuse stops the button (nothing saved, nothing printed).
TEST_F(frmMasDantaiTest, AButtonActsOnlyAfterTheCellBeingTypedPassedItsChecks) {
    ScopedPrintParameters params{PrintParameters{}};
    FakePrinters printers;
    printers.recordJobs();
    int printed = 0;
    struct Unregister {
        ~Unregister() { unregisterReport(QStringLiteral("Rpt020100")); }
    } unregister;
    registerReport(QStringLiteral("Rpt020100"),
                   ReportEntry{[&printed](ReportTarget& t, qint32&, qint32&, DispatchView) {
                                   ++printed;
                                   t.textAt(0, 0, QStringLiteral("list"));
                                   return 1;
                               },
                               {}, true});
    body(1, QStringLiteral("東京"), QStringLiteral("ﾄｳｷｮｳ"));
    openScreen();
    auto typeWithoutEnter = [this](int col, int row, const QString& text) {
        clickCell(grid(), col, row);
        typeKeys(grid(), text);
        ASSERT_TRUE(grid().isEditing());
    };

    // Save: the reading typed is the one stored.
    typeWithoutEnter(3, 1, QStringLiteral("TOKYO"));
    boxes.answer(vbOK);
    QTest::mouseClick(screen->CmdSave, Qt::LeftButton);
    EXPECT_EQ(QStringList{kSavedText}, boxes.prompts());
    EXPECT_EQ(QStringList{"1|東京|TOKYO"}, stored());
    EXPECT_FALSE(screen->GetUPD());

    // A reading that is not half-width is refused: no save.
    boxes.clear();
    typeWithoutEnter(3, 1, QStringLiteral("ﾄｳｷｮｳ全"));
    QTest::mouseClick(screen->CmdSave, Qt::LeftButton);
    EXPECT_EQ(QStringList{QStringLiteral("半角のみの入力です")}, boxes.prompts());
    EXPECT_EQ(QStringList{"1|東京|TOKYO"}, stored());
    QApplication::processEvents();
    EXPECT_EQ(QStringLiteral("ﾄｳｷｮｳ全"), grid().editText());  // open again, to be corrected
    pressKey(grid(), Qt::Key_Escape);
    // A number out of range in a new row: no save either.
    boxes.clear();
    typeWithoutEnter(1, 2, QStringLiteral("30000"));
    QTest::mouseClick(screen->CmdSave, Qt::LeftButton);
    EXPECT_EQ(QStringList{QStringLiteral("入力範囲外です。")}, boxes.prompts());
    EXPECT_EQ(QStringList{"1|東京|TOKYO"}, stored());
    QApplication::processEvents();
    pressKey(grid(), Qt::Key_Escape);

    // Print: a refused value stops the list; a value that passes lets it run.
    grid().setText(3, 1, QStringLiteral("TOKYO"));
    boxes.clear();
    typeWithoutEnter(3, 1, QStringLiteral("ﾄｳｷｮｳ全"));
    QTest::mouseClick(screen->Frame1->CmdExit, Qt::LeftButton);
    EXPECT_EQ(QStringList{QStringLiteral("半角のみの入力です")}, boxes.prompts());
    EXPECT_EQ(0, printed);
    QApplication::processEvents();
    pressKey(grid(), Qt::Key_Escape);
    boxes.clear();
    typeWithoutEnter(3, 1, QStringLiteral("TOKYO2"));
    QTest::mouseClick(screen->Frame1->CmdExit, Qt::LeftButton);
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_EQ(2, printed);  // counted, then printed
    EXPECT_EQ(QStringLiteral("TOKYO2"), grid().text(3, 1));
    EXPECT_EQ(QStringLiteral("*"), grid().text(0, 1));
}
