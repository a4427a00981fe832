// The pool conditions screen driven with real keys and clicks: the master grid
// protocol from loading to saving, the Edit menu, the unload question and a
// second terminal.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QPushButton>

#include "TwoTerminalMeet.h"
#include "ScreenHost.h"
#include "platform/db/MeetConnection.h"
#include "setup/frmSetPoolCon.h"
#include "meet/WriteMarks.h"

using namespace gridtest;

namespace {

// The two prompts that several tests compare with boxes.prompts(); the comparison is of the whole
// text, so a changed wording on the screen must be changed here too.
const QString kSaved = QStringLiteral("設定内容を保存しました");
const QString kUnload = QStringLiteral("内容が変更されています。保存しますか？");

}  // namespace

// Common ground for the tests: a meet lasting 2024/07/01 to 2024/07/03, rows put straight into the
// table by addRow, the screen worked through its grid and menu, and the result read back from the
// table by storedRows. A test adds its stored rows before openScreen when the screen is to load
// them; a row added later plays the part of another terminal's work.
class frmSetPoolConTest : public MeetTest {
protected:
    void SetUp() override {
        MeetTest::SetUp();
        // This period gives both the day filled into a new row (2024/07/01) and the range that
        // SaveData accepts, so the dates expected in the tests depend on it.
        exec(QStringLiteral("UPDATE 大会設定 SET 始期間 = '2024/07/01', 終期間 = '2024/07/03'"));
    }

    // Writes past the screen, with the water temperature fixed at 27.5 and the humidity at 60.
    // That is why rows the tests leave alone end in "|27.5|60" in storedRows.
    void addRow(int uid, const QString& day, const QString& time, const QString& weather, double air = 30.0) {
        exec(QStringLiteral("INSERT INTO プールコンディション (lUID, 日付, 時刻, 天気, 室温, 水温, 湿度) "
                            "VALUES (?, ?, ?, ?, ?, 27.5, 60)"),
             {uid, day, time, weather, air});
    }

    // Must run before grid() is used, as screen is null until then. Each call makes a new form and
    // repoints screen, so tests that reopen close the earlier form first.
    frmSetPoolCon* openScreen() {
        screen = host.open(new frmSetPoolCon);
        return screen;
    }

    SpreadGrid& grid() { return *screen->vasData; }

    // Picks a weather from the drop-down list of a cell by its position.
    void chooseWeather(int row, int index) { chooseListItem(grid(), 3, row, grid().cellType(3, row).items.value(index)); }

    // Sends the key to the grid's view and runs the waiting events before the test looks at the
    // result. It leaves the recorded prompts alone, so a test that saves twice clears boxes in
    // between.
    void pressF5() {
        QTest::keyClick(grid().view(), Qt::Key_F5);
        QApplication::processEvents();
    }

    // Column 0 is the change mark; 1 to 6 are day, time, weather, air temperature, water
    // temperature and humidity, as the grid shows them ("30.0" where the table gives "30").
    QStringList rowTexts(int row) {
        QStringList out;
        for (int c = 0; c <= 6; ++c) out << grid().text(c, row);
        return out;
    }

    // Reads through terminal one's connection whichever terminal is in use, and in key order, so
    // the result does not depend on how the grid is sorted.
    QStringList storedRows() {
        QStringList out;
        Recordset rs = one().db().OpenRecordset(
            QStringLiteral("SELECT * FROM プールコンディション ORDER BY lUID"), dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList r;
            for (const char16_t* c : {u"lUID", u"日付", u"時刻", u"天気", u"室温", u"水温", u"湿度"})
                r << rs.value(QString::fromUtf16(c)).toString();
            out << r.join(QLatin1Char('|'));
        }
        return out;
    }

    ScreenHost host;
    frmSetPoolCon* screen = nullptr;
};

// Follows one row from the blank line through the change mark, the save and a reopening, starting
// from an empty table.
TEST_F(frmSetPoolConTest, TypedRowIsMarkedSavedAndFoundAfterReopening) {
    openScreen();
    EXPECT_EQ(QStringLiteral("ﾌﾟｰﾙｺﾝﾃﾞｨｼｮﾝ"), screen->windowTitle());
    EXPECT_EQ(QStringLiteral("保存 (F5)"), screen->CmdSave->text());
    EXPECT_EQ(QStringLiteral("終了 (F10)"), screen->CmdEnd->text());
    ASSERT_EQ(1, grid().maxRows());  // an empty table: one empty line

    // Only a weather typed into the new-row line: the first day comes in, a new line below.
    chooseWeather(1, 1);
    // Position 1 of the list is 晴れ. The time and the three numbers stay blank, as only the day is
    // filled in for the operator.
    EXPECT_EQ((QStringList{"*", "2024/07/01", "", "晴れ", "", "", ""}), rowTexts(1));
    EXPECT_EQ(2, grid().maxRows());
    EXPECT_TRUE(screen->GetUPD());
    typeIntoCell(grid(), 2, 1, QStringLiteral("09:30"));
    typeIntoCell(grid(), 4, 1, QStringLiteral("31.5"));

    // The reply is queued before the key is pressed, because the message box comes up while the
    // save is still running.
    boxes.answer(vbOK);
    pressF5();
    // Blank numbers are stored as 0 and shown as 0.0.
    EXPECT_EQ(QStringList{kSaved}, boxes.prompts());
    EXPECT_EQ(vbInformation, boxes.last().icon());
    EXPECT_EQ(QStringList{"1|2024/07/01|09:30|晴れ|31.5|0|0"}, storedRows());
    EXPECT_EQ(QStringLiteral("0.0"), grid().text(5, 1));
    EXPECT_FALSE(screen->GetUPD());
    EXPECT_EQ(QString(), grid().text(0, 1));  // the change mark is cleared by the save

    ASSERT_TRUE(host.close(screen));
    openScreen();
    EXPECT_EQ((QStringList{"", "2024/07/01", "09:30", "晴れ", "31.5", "0.0", "0.0"}), rowTexts(1));
    // The row's item data holds its lUID: 1 for the first row stored in an empty table. A row not
    // stored yet has 0 there.
    EXPECT_EQ(1, grid().rowItemData(1));
    EXPECT_EQ(2, grid().maxRows());
}

// A period stored in another form than the program's own (an older meet's "2024/7/1", the
// eight digits a date box reads): a new row takes the first day as a date, a day of the
// period typed is saved (the days compared as dates), and the rows stored show in day
// order whatever form their days are stored in.
TEST_F(frmSetPoolConTest, APeriodStoredInAnotherFormIsComparedAsDates) {
    // Both passes work on the same database, so each one empties the table and sets the period
    // anew before it opens a screen.
    for (const auto& [first, last] : {std::pair{"2024/7/1", "2024/7/3"}, {"20240701", "20240703"}}) {
        SCOPED_TRACE(first);
        exec(QStringLiteral("DELETE FROM プールコンディション"));
        exec(QStringLiteral("UPDATE 大会設定 SET 始期間 = ?, 終期間 = ?"), {QString::fromLatin1(first), QString::fromLatin1(last)});
        addRow(7, QStringLiteral("2024/7/3"), QStringLiteral("09:00"), QStringLiteral("雨"));
        addRow(8, QStringLiteral("20240702"), QStringLiteral("09:00"), QStringLiteral("曇り"));
        openScreen();
        // Key 8 comes first only if the days are compared as dates. As text "2024/7/3" sorts
        // before "20240702", since '/' comes before '0', and key order would put 7 first as well.
        EXPECT_EQ(8, grid().rowItemData(1));  // 2024/07/02
        EXPECT_EQ(7, grid().rowItemData(2));  // 2024/07/03
        chooseWeather(3, 1);
        EXPECT_EQ((QStringList{"*", "2024/07/01", "", "晴れ", "", "", ""}), rowTexts(3));
        typeIntoCell(grid(), 2, 3, QStringLiteral("10:00"));
        // The same day as the first row, but at 10:00 instead of 09:00, so the check for a
        // repeated day and time lets it through.
        typeIntoCell(grid(), 1, 3, QStringLiteral("20240702"));
        boxes.clear();
        boxes.answer(vbOK);
        pressF5();
        EXPECT_EQ(QStringList{kSaved}, boxes.prompts());
        EXPECT_EQ(3, scalar(QStringLiteral("SELECT COUNT(*) FROM プールコンディション")).toInt());
        ASSERT_TRUE(host.close(screen));
    }
}

// The first save has to leave the new key in the grid row. Without it the second save would take
// the row for a new one and the table would hold two rows instead of one with 25.
TEST_F(frmSetPoolConTest, SavingTwiceAddsTheRowOnceAndUpdatesIt) {
    openScreen();
    chooseWeather(1, 0);
    typeIntoCell(grid(), 2, 1, QStringLiteral("10:00"));
    // One reply for each of the two saves, queued together.
    boxes.answer(vbOK).answer(vbOK);
    screen->CmdSave_Click();
    typeIntoCell(grid(), 4, 1, QStringLiteral("25"));
    screen->CmdSave_Click();
    EXPECT_EQ(QStringList{"1|2024/07/01|10:00|快晴|25|0|0"}, storedRows());
}

// These limits belong to the cell and act as soon as a date is entered. They are much wider than
// the meet's period, which SaveData checks; nothing is saved here, so 1990/01/01 may stay in the
// cell.
TEST_F(frmSetPoolConTest, TheDateCellTakesDatesFrom1990To2100) {
    openScreen();
    const char* const typed[] = {"1989/12/31", "1990/01/01", "2100/12/31", "2101/01/01"};
    const char* const kept[] = {"", "1990/01/01", "2100/12/31", ""};
    for (int i = 0; i < 4; ++i) {
        // Emptied before each date, so that a value kept from the pass before cannot be mistaken
        // for the result of this one.
        grid().setText(1, 1, QString());
        typeIntoCell(grid(), 1, 1, QString::fromUtf8(typed[i]));
        EXPECT_EQ(QString::fromUtf8(kept[i]), grid().text(1, 1)) << typed[i];
        if (*kept[i]) continue;
        EXPECT_EQ(QString::fromUtf8(typed[i]), grid().editText()) << typed[i];  // open again, to be corrected
        // Gives up the refused text and leaves the editor, so the next pass starts from a closed
        // cell.
        pressKey(grid(), Qt::Key_Escape);
    }
}

// The cases run one after another on the same screen, each typing over the refused value in row 2.
// The order matters at the end: a valid last day replaces the duplicate and the save goes through.
TEST_F(frmSetPoolConTest, BadRowsAreRefusedWithTheirMessagesAndNothingIsWritten) {
    addRow(1, QStringLiteral("2024/07/01"), QStringLiteral("10:00"), QStringLiteral("晴れ"));
    addRow(2, QStringLiteral("2024/07/02"), QStringLiteral("10:00"), QStringLiteral("曇り"));
    openScreen();
    struct Case {
        int col;
        QString text;
        QString message;
        int activeCol;
        int activeRow;
    };
    const std::vector<Case> cases{
        {1, QStringLiteral("2024/06/30"), QStringLiteral("日付は2024/07/01～2024/07/03の範囲で入力してください。"), 1, 2},
        {1, QStringLiteral("2024/07/04"), QStringLiteral("日付は2024/07/01～2024/07/03の範囲で入力してください。"), 1, 2},
        // The same day and time as the row below: the message names the lower row,
        // the cursor goes to the upper row.
        {1, QStringLiteral("2024/07/01"), QStringLiteral("2行目で日付・時刻が重複しています。正しく設定してください。"), 1, 1},
    };
    for (const Case& c : cases) {
        typeIntoCell(grid(), c.col, 2, c.text);
        boxes.answer(vbOK);
        // SaveData is called directly because its result is wanted: false tells the caller, such
        // as the unload question, that the changes are not stored.
        EXPECT_FALSE(screen->SaveData()) << c.text.toStdString();
        EXPECT_EQ(QStringList{c.message}, boxes.prompts());
        EXPECT_EQ(QStringLiteral("[Warning]"), boxes.last().title);
        EXPECT_EQ(c.activeCol, grid().activeCol());
        EXPECT_EQ(c.activeRow, grid().activeRow());
        boxes.clear();
    }
    // The last and first day themselves are accepted.
    typeIntoCell(grid(), 1, 2, QStringLiteral("2024/07/03"));
    boxes.answer(vbOK);
    screen->CmdSave_Click();
    EXPECT_EQ(QStringList{kSaved}, boxes.prompts());
    // Row 2 keeps its key and takes the new day, while its other fields stay as they were loaded.
    EXPECT_EQ((QStringList{"1|2024/07/01|10:00|晴れ|30|27.5|60", "2|2024/07/03|10:00|曇り|30|27.5|60"}),
              storedRows());
}

TEST_F(frmSetPoolConTest, PastedRowsAreChangesAndAreWritten) {
    openScreen();
    // Tabs part the cells and line ends part the rows, in the order of grid columns 1 to 6.
    // Pasting at column 1 therefore fills a whole row from each line.
    QApplication::clipboard()->setText(QStringLiteral("2024/07/02\t08:00\t雨\t20.5\t22\t90\r\n"
                                                      "2024/07/02\t12:00\t曇り\t24\t23\t80\r\n"));
    clickCell(grid(), 1, 1);
    host.editMenu->mnuEditPaste()->trigger();
    EXPECT_EQ(QStringLiteral("*"), grid().text(0, 1));
    EXPECT_EQ(QStringLiteral("*"), grid().text(0, 2));
    // The grid had a single blank line. The paste makes room for its two rows and still leaves a
    // blank line below them.
    EXPECT_EQ(3, grid().maxRows());
    EXPECT_TRUE(screen->GetUPD());
    boxes.answer(vbOK);
    screen->CmdSave_Click();
    EXPECT_EQ((QStringList{"1|2024/07/02|08:00|雨|20.5|22|90", "2|2024/07/02|12:00|曇り|24|23|80"}), storedRows());
}

TEST_F(frmSetPoolConTest, DeletedRowsLeaveTheTableAndTheGridAfterTheSave) {
    addRow(1, QStringLiteral("2024/07/01"), QStringLiteral("10:00"), QStringLiteral("晴れ"));
    addRow(2, QStringLiteral("2024/07/01"), QStringLiteral("11:00"), QStringLiteral("雨"));
    addRow(3, QStringLiteral("2024/07/02"), QStringLiteral("10:00"), QStringLiteral("雪"));
    openScreen();
    clickRowHeader(grid(), 2);
    host.editMenu->mnuEditDelete()->trigger();
    // Deleting hides the row and sets the changed flag; the row is dropped from the grid by the
    // save that follows.
    EXPECT_TRUE(grid().rowHidden(2));
    EXPECT_TRUE(screen->GetUPD());
    boxes.answer(vbOK);
    screen->CmdSave_Click();
    EXPECT_EQ((QStringList{"1|2024/07/01|10:00|晴れ|30|27.5|60", "3|2024/07/02|10:00|雪|30|27.5|60"}), storedRows());
    // The deleted row is gone from the grid: a later save cannot delete a key again.
    EXPECT_EQ(3, grid().maxRows());
    EXPECT_EQ(3, grid().rowItemData(2));
    // Another terminal adds key 2 again meanwhile; this screen's next save leaves it alone.
    addRow(2, QStringLiteral("2024/07/03"), QStringLiteral("09:00"), QStringLiteral("快晴"));
    typeIntoCell(grid(), 4, 1, QStringLiteral("28"));
    boxes.answer(vbOK);
    screen->CmdSave_Click();
    EXPECT_EQ((QStringList{"1|2024/07/01|10:00|晴れ|28|27.5|60", "2|2024/07/03|09:00|快晴|30|27.5|60",
                           "3|2024/07/02|10:00|雪|30|27.5|60"}),
              storedRows());
}

TEST_F(frmSetPoolConTest, ADeletedDuplicateDoesNotStopTheSave) {
    addRow(1, QStringLiteral("2024/07/01"), QStringLiteral("10:00"), QStringLiteral("晴れ"));
    addRow(2, QStringLiteral("2024/07/01"), QStringLiteral("11:00"), QStringLiteral("雨"));
    openScreen();
    typeIntoCell(grid(), 2, 2, QStringLiteral("10:00"));  // now the same as row 1
    // The row is hidden by the delete, and the duplicate check has to pass over it. Were it still
    // counted, the save would stop with the message about row 2, although the clash is about to
    // disappear.
    clickRowHeader(grid(), 2);
    host.editMenu->mnuEditDelete()->trigger();
    boxes.answer(vbOK);
    screen->CmdSave_Click();
    EXPECT_EQ(QStringList{kSaved}, boxes.prompts());
    EXPECT_EQ(QStringList{"1|2024/07/01|10:00|晴れ|30|27.5|60"}, storedRows());
}

TEST_F(frmSetPoolConTest, AnInsertedEmptyRowMustBeFilledOrDeleted) {
    addRow(1, QStringLiteral("2024/07/01"), QStringLiteral("10:00"), QStringLiteral("晴れ"));
    addRow(2, QStringLiteral("2024/07/01"), QStringLiteral("11:00"), QStringLiteral("雨"));
    openScreen();
    clickRowHeader(grid(), 2);
    host.editMenu->mnuEditInsert()->trigger();
    // Two stored rows and the blank line make three; the inserted row is the fourth. It has key 0,
    // and the row it pushed down keeps key 2.
    EXPECT_EQ(4, grid().maxRows());
    EXPECT_EQ(0, grid().rowItemData(2));
    EXPECT_EQ(2, grid().rowItemData(3));
    boxes.answer(vbOK);
    // The blank line at the bottom is passed over by the check, but an empty row between filled
    // ones is refused, with the cursor put on it.
    EXPECT_FALSE(screen->SaveData());
    EXPECT_EQ(QStringList{QStringLiteral("日付が入力されていません。入力してください。")}, boxes.prompts());
    EXPECT_EQ(2, grid().activeRow());
}

TEST_F(frmSetPoolConTest, TheDeleteKeyEmptiesCellsAndMarksTheRows) {
    addRow(1, QStringLiteral("2024/07/01"), QStringLiteral("10:00"), QStringLiteral("晴れ"));
    openScreen();
    clickCell(grid(), 4, 1);
    // Shift extends the selection from column 4 to column 6, so one press of Delete empties all
    // three numbers. They show as blank in the grid and are stored as 0.
    clickCell(grid(), 6, 1, Qt::ShiftModifier);
    pressKey(grid(), Qt::Key_Delete);
    EXPECT_EQ((QStringList{"*", "2024/07/01", "10:00", "晴れ", "", "", ""}), rowTexts(1));
    EXPECT_TRUE(screen->GetUPD());
    boxes.answer(vbOK);
    screen->CmdSave_Click();
    EXPECT_EQ(QStringList{"1|2024/07/01|10:00|晴れ|0|0|0"}, storedRows());
}

TEST_F(frmSetPoolConTest, HeaderClicksSortAscendingThenDescendingWithTheKeys) {
    addRow(1, QStringLiteral("2024/07/01"), QStringLiteral("10:00"), QStringLiteral("晴れ"), 25);
    addRow(2, QStringLiteral("2024/07/02"), QStringLiteral("10:00"), QStringLiteral("雨"), 31);
    addRow(3, QStringLiteral("2024/07/03"), QStringLiteral("10:00"), QStringLiteral("雪"), 28);
    openScreen();
    clickColHeader(grid(), 4);
    EXPECT_EQ((QStringList{"25.0", "28.0", "31.0", ""}), column(grid(), 4));
    EXPECT_EQ(3, grid().rowItemData(2));
    clickColHeader(grid(), 4);
    EXPECT_EQ((QStringList{"31.0", "28.0", "25.0", ""}), column(grid(), 4));
    EXPECT_EQ(2, grid().rowItemData(1));
    // The first click on the day column sorts ascending, although the temperature column was just
    // left descending.
    clickColHeader(grid(), 1);  // each column keeps its own order
    EXPECT_EQ((QStringList{"2024/07/01", "2024/07/02", "2024/07/03", ""}), column(grid(), 1));
    EXPECT_EQ(1, grid().rowItemData(1));
}

TEST_F(frmSetPoolConTest, EscBringsBackAStoredRowAndDropsATypedOne) {
    addRow(1, QStringLiteral("2024/07/01"), QStringLiteral("10:00"), QStringLiteral("晴れ"));
    openScreen();
    typeIntoCell(grid(), 2, 1, QStringLiteral("12:00"));
    pressKey(grid(), Qt::Key_Escape);
    // The stored time 10:00 is back in place of 12:00, yet the row keeps its change mark.
    EXPECT_EQ((QStringList{"*", "2024/07/01", "10:00", "晴れ", "30.0", "27.5", "60.0"}), rowTexts(1));
    chooseWeather(2, 4);
    ASSERT_EQ(3, grid().maxRows());
    clickCell(grid(), 1, 2);
    pressKey(grid(), Qt::Key_Escape);
    // The typed row has no stored values to return to, so Esc takes the whole line away and leaves
    // the stored row and the blank line.
    EXPECT_EQ(2, grid().maxRows());
    EXPECT_EQ(QString(), grid().text(3, 2));
    EXPECT_TRUE(screen->GetUPD());  // Esc does not reset the changed flag
}

// Three attempts on one screen: Cancel, Yes with a day outside the period, and Yes with a good
// day. The 33 typed at the start has to survive the first two and reach the table with the third.
TEST_F(frmSetPoolConTest, LeavingWithChangesAsksAndCancelKeepsTheScreen) {
    addRow(1, QStringLiteral("2024/07/01"), QStringLiteral("10:00"), QStringLiteral("晴れ"));
    openScreen();
    typeIntoCell(grid(), 4, 1, QStringLiteral("33"));

    boxes.answer(vbCancel);
    QTest::keyClick(grid().view(), Qt::Key_F10);
    QApplication::processEvents();
    EXPECT_EQ(QStringList{kUnload}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("Warning"), boxes.last().title);
    EXPECT_EQ(vbYesNoCancel, boxes.last().buttons());
    EXPECT_TRUE(screen->isVisible());
    EXPECT_TRUE(screen->GetUPD());

    // Yes with a save that fails the check keeps the screen open too.
    typeIntoCell(grid(), 1, 1, QStringLiteral("2024/08/01"));
    boxes.clear();
    // The first reply answers the unload question, the second the message of the failed check. Two
    // prompts are therefore expected.
    boxes.answer(vbYes).answer(vbOK);
    EXPECT_FALSE(host.close(screen));
    EXPECT_EQ(2, boxes.prompts().size());

    // Yes with a good row saves and closes.
    typeIntoCell(grid(), 1, 1, QStringLiteral("2024/07/02"));
    boxes.answer(vbYes);
    EXPECT_TRUE(host.close(screen));
    EXPECT_EQ(QStringList{"1|2024/07/02|10:00|晴れ|33|27.5|60"}, storedRows());
}

TEST_F(frmSetPoolConTest, NoLeavesWithoutSaving) {
    addRow(1, QStringLiteral("2024/07/01"), QStringLiteral("10:00"), QStringLiteral("晴れ"));
    openScreen();
    typeIntoCell(grid(), 4, 1, QStringLiteral("33"));
    boxes.answer(vbNo);
    QTest::mouseClick(screen->CmdEnd, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(QStringList{kUnload}, boxes.prompts());
    // Looked up in the window area rather than through screen, as the form has been closed by
    // then.
    EXPECT_TRUE(host.area->subWindowList().isEmpty());
    EXPECT_EQ(QStringList{"1|2024/07/01|10:00|晴れ|30|27.5|60"}, storedRows());
}

TEST_F(frmSetPoolConTest, ASecondTerminalMeetsTheMarkAndKeepsItsChanges) {
    openScreen();
    chooseWeather(1, 2);
    typeIntoCell(grid(), 2, 1, QStringLiteral("10:00"));
    // Terminal one's save is under way: it holds mark 1012.
    ASSERT_TRUE(DBWrite_Check(1012, true));
    two().use();
    boxes.answer(vbOK);
    EXPECT_FALSE(screen->SaveData());
    EXPECT_EQ(QStringList{QStringLiteral(
                  "他の処理でプールコンディションの登録中です。\r\nこの登録処理は中断します。ご確認ください。")},
              boxes.prompts());
    EXPECT_EQ(vbCritical, boxes.last().icon());
    EXPECT_TRUE(screen->GetUPD());
    // The refused save gives the row no key, so the next try still treats it as new.
    EXPECT_EQ(0, grid().rowItemData(1));
    EXPECT_TRUE(storedRows().isEmpty());

    // Terminal one stores its own row with key 1; terminal two then gets key 2.
    one().use();
    addRow(1, QStringLiteral("2024/07/01"), QStringLiteral("09:00"), QStringLiteral("晴れ"));
    ASSERT_TRUE(DBWrite_Check(1012, false));
    two().use();
    boxes.answer(vbOK);
    EXPECT_TRUE(screen->SaveData());
    // The key is chosen when the save goes through. One fixed at the refused attempt would have
    // been 1, which terminal one has used in the meantime.
    EXPECT_EQ(2, grid().rowItemData(1));
    EXPECT_EQ(2, storedRows().size());
}

TEST_F(frmSetPoolConTest, AFailedWriteRollsBackAndGivesTheNewKeysBack) {
    openScreen();
    QApplication::clipboard()->setText(QStringLiteral("2024/07/01\t08:00\t晴れ\t1\t1\t1\r\n"
                                                      "2024/07/01\t09:00\t雪\t1\t1\t1\r\n"));
    clickCell(grid(), 1, 1);
    host.editMenu->mnuEditPaste()->trigger();
    // Makes the database refuse the snow row and no other. The sunny row above it is acceptable by
    // itself, so an empty table afterwards shows that both rows stand or fall together.
    exec(QStringLiteral("CREATE TRIGGER no_snow BEFORE INSERT ON プールコンディション WHEN NEW.天気 = '雪' "
                        "BEGIN SELECT RAISE(ABORT, 'no snow'); END"));
    boxes.answer(vbOK);
    EXPECT_FALSE(screen->SaveData());
    ASSERT_EQ(1, boxes.prompts().size());
    EXPECT_TRUE(boxes.prompts()[0].startsWith(QStringLiteral("[funUpdate:")));
    EXPECT_TRUE(storedRows().isEmpty());
    // Both keys must be 0 again after the rollback. Otherwise the retry would try to update
    // records that do not exist instead of inserting them.
    EXPECT_EQ(0, grid().rowItemData(1));
    EXPECT_EQ(0, grid().rowItemData(2));
    EXPECT_EQ(0, scalar(QStringLiteral("SELECT count(*) FROM ACCESS_TABLE WHERE フラグ <> 0")).toInt());

    exec(QStringLiteral("DROP TRIGGER no_snow"));
    boxes.answer(vbOK);
    // Nothing is typed again: the grid still holds both rows, and with the trigger gone the same
    // content is saved.
    EXPECT_TRUE(screen->SaveData());
    EXPECT_EQ(2, storedRows().size());
}

TEST_F(frmSetPoolConTest, CutRowsInsertedBackAreWrittenAlsoAfterASaveInBetween) {
    addRow(1, QStringLiteral("2024/07/01"), QStringLiteral("10:00"), QStringLiteral("晴れ"));
    addRow(2, QStringLiteral("2024/07/02"), QStringLiteral("10:00"), QStringLiteral("雨"));
    openScreen();
    clickRowHeader(grid(), 1);
    host.editMenu->mnuEditCut()->trigger();
    EXPECT_TRUE(grid().rowHidden(1));
    EXPECT_TRUE(screen->GetUPD());
    // Saved while the row waits to be inserted back: it leaves the table.
    boxes.answer(vbOK);
    screen->CmdSave_Click();
    EXPECT_EQ(QStringList{"2|2024/07/02|10:00|雨|30|27.5|60"}, storedRows());
    // Inserted back below row 2 and saved again: it is stored anew.
    int target = 0;
    // Finds the blank line by its content, the last visible row without a day, instead of assuming
    // where the save has left it. Hidden rows are skipped, as a cut row may still be among them.
    for (int r = 1; r <= grid().maxRows(); ++r)
        if (!grid().rowHidden(r) && grid().text(1, r).isEmpty()) target = r;
    ASSERT_GT(target, 0);
    clickRowHeader(grid(), target);
    host.editMenu->mnuEditInsert2()->trigger();
    // The row ends up at target - 1, directly after the row with key 2, and carries a change mark
    // so that the save picks it up.
    EXPECT_EQ(QStringLiteral("2024/07/01"), grid().text(1, target - 1));
    EXPECT_EQ(QStringLiteral("*"), grid().text(0, target - 1));
    boxes.answer(vbOK);
    screen->CmdSave_Click();
    // The row comes back under key 3 and not under its old key 1: it left the table with the first
    // save and now counts as new, after the stored key 2.
    EXPECT_EQ((QStringList{"2|2024/07/02|10:00|雨|30|27.5|60", "3|2024/07/01|10:00|晴れ|30|27.5|60"}), storedRows());
}

TEST_F(frmSetPoolConTest, F5WhileTypingSavesWhatIsTyped) {
    addRow(1, QStringLiteral("2024/07/01"), QStringLiteral("10:00"), QStringLiteral("晴れ"));
    openScreen();
    clickCell(grid(), 4, 1);
    // No Return follows, so the number is still in the open editor and not yet in the cell.
    typeKeys(grid(), QStringLiteral("21.5"));
    ASSERT_TRUE(grid().isEditing());
    boxes.answer(vbOK);
    // Goes to the widget that has the focus, as a real key press would while the operator is
    // typing. The save must take in the open text first, or 30 would stay stored.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    QApplication::processEvents();
    EXPECT_EQ(QStringList{kSaved}, boxes.prompts());
    EXPECT_EQ(QStringList{"1|2024/07/01|10:00|晴れ|21.5|27.5|60"}, storedRows());
}

// A save of one cell writes that cell only: the numbers left alone keep what is stored,
// 26.8 as 26.8 and a value of another program's precision as it was, and a number typed
// is stored as it shows.
TEST_F(frmSetPoolConTest, ASaveOfOneCellKeepsTheNumbersLeftAloneAndStoresTypedOnesAsShown) {
    // Inserted directly because addRow cannot set the water temperature or the humidity.
    exec(QStringLiteral("INSERT INTO プールコンディション (lUID, 日付, 時刻, 天気, 室温, 水温, 湿度) "
                        "VALUES (1, '2024/07/01', '10:00', '晴れ', 30, 26.8, 65.123456789)"));
    // Reads the number as the database's own text, so a lost digit or a rounding remainder shows
    // up in the comparison.
    const auto stored = [this](const char* column) {
        return scalar(QStringLiteral("SELECT CAST(%1 AS TEXT) FROM プールコンディション WHERE lUID = 1")
                          .arg(QString::fromUtf8(column)))
            .toString();
    };
    openScreen();
    // The grid shows one decimal, 65.1 for 65.123456789. Writing the shown text back for every
    // cell would cut the stored value, which the checks after the save rule out.
    EXPECT_EQ((QStringList{"", "2024/07/01", "10:00", "晴れ", "30.0", "26.8", "65.1"}), rowTexts(1));
    typeIntoCell(grid(), 4, 1, QStringLiteral("31.5"));
    boxes.answer(vbOK);
    pressF5();
    EXPECT_EQ(QStringList{kSaved}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("31.5"), stored("室温"));
    EXPECT_EQ(QStringLiteral("26.8"), stored("水温"));
    EXPECT_EQ(QStringLiteral("65.123456789"), stored("湿度"));
    EXPECT_EQ((QStringList{"", "2024/07/01", "10:00", "晴れ", "31.5", "26.8", "65.1"}), rowTexts(1));

    // A second save from the same screen, now of another column: the 31.5 stored by the first one
    // must come through unchanged.
    typeIntoCell(grid(), 5, 1, QStringLiteral("26.7"));
    boxes.clear();
    boxes.answer(vbOK);
    pressF5();
    EXPECT_EQ(QStringList{kSaved}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("26.7"), stored("水温"));
    EXPECT_EQ(QStringLiteral("31.5"), stored("室温"));
    ASSERT_TRUE(host.close(screen));
    openScreen();
    EXPECT_EQ((QStringList{"", "2024/07/01", "10:00", "晴れ", "31.5", "26.7", "65.1"}), rowTexts(1));
}
