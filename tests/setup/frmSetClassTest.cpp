// The class grid driven with real keys and clicks: typing, the checks of the
// class number and reading, Esc and Delete, the whole-table save with its row
// checks, the Edit menu and a second terminal.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>

#include "TwoTerminalMeet.h"
#include "ScreenHost.h"
#include "platform/db/MeetConnection.h"
#include "meet/GameSetting.h"
#include "setup/MeetSettingsRow.h"
#include "setup/frmSetClass.h"
#include "meet/WriteMarks.h"
#include "support/OtherWritesQuestion.h"

using namespace gridtest;

// Works the class grid through keys, clicks and the Edit menu, then compares cell texts, message
// boxes and stored rows with what is expected. The screen reads the table when it opens, so
// classes it should load are inserted before openScreen; rows written later stand for another
// terminal's work. Answers are queued in boxes before the action that asks, and boxes.clear()
// separates one step's prompts from the next. one().use() and two().use() choose the terminal that
// marks and saves act for, while two().db() writes without switching. Unsaved changes show in the
// global gbClassUpd, which outlives each screen.
class frmSetClassTest : public MeetTest {
protected:
    void SetUp() override {
        MeetTest::SetUp();
        // Starting from true gives the first test's check for false after openScreen its meaning:
        // only loading can have cleared the flag.
        gbClassUpd = true;  // whatever it was, loading clears it
    }

    // One school and one grade serve as both start and end of the range. Thus (5, 小学生, 小学, 2, 7,
    // 8) loads as 1:小学, 2, 1:小学, 2, 7, 8 in columns 6 to 11. Reading and birth dates are stored
    // empty.
    void addClass(int number, const QString& name, const QString& school = QString(), int grade = 0, int ageFrom = 0,
                  int ageTo = 0) {
        exec(QStringLiteral("INSERT INTO クラス (番号, クラス名称, カナ, 始生年月日, 終生年月日, 始学校, 始学年, 終学校, 終学年,"
                            " 始年齢, 終年齢) VALUES (?, ?, '', '', '', ?, ?, ?, ?, ?, ?)"),
             {number, name, school, grade, school, grade, ageFrom, ageTo});
    }

    // The screen pointer is overwritten here, so a test that reopens the screen closes the earlier
    // one first.
    frmSetClass* openScreen() {
        screen = host.open(new frmSetClass);
        return screen;
    }
    SpreadGrid& grid() { return *screen->vasData; }

    // The columns run in the same order as the fields of stored(), but the texts differ: the grid
    // shows 2:中学 and a blank where the table holds 中学 and 0.
    QStringList rowTexts(int row) {
        QStringList out;
        for (int c = 1; c <= 11; ++c) out << grid().text(c, row);
        return out;
    }

    // Reads through terminal one whichever terminal is in use, and sorts by number so that rows
    // compare in a fixed order. A class with only number and name reads 1|A|||||0||0|0|0: empty
    // reading, dates and schools, with 0 for both grades and both ages.
    QStringList stored() {
        QStringList out;
        Recordset rs = one().db().OpenRecordset(QStringLiteral("SELECT * FROM クラス ORDER BY 番号"), dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList r;
            for (const char16_t* c : {u"番号", u"クラス名称", u"カナ", u"始生年月日", u"終生年月日", u"始学校", u"始学年",
                                      u"終学校", u"終学年", u"始年齢", u"終年齢"})
                r << rs.value(QString::fromUtf16(c)).toString();
            out << r.join(QLatin1Char('|'));
        }
        return out;
    }

    // The index counts from 0 in the cell's own list, so 1 picks 2:中学. The item's text is looked
    // up first because chooseListItem selects by text.
    void chooseSchool(int col, int row, int index) {
        chooseListItem(grid(), col, row, grid().cellType(col, row).items.value(index));
    }

    ScreenHost host;
    frmSetClass* screen = nullptr;
};

TEST_F(frmSetClassTest, TypedClassesAreSavedAndLoadedBack) {
    openScreen();
    EXPECT_EQ(QStringLiteral("ｸﾗｽ設定"), screen->windowTitle());
    EXPECT_FALSE(gbClassUpd);
    ASSERT_EQ(1, grid().maxRows());
    // Typing into the last row adds a blank one below it, which the second class uses further
    // down.
    typeIntoCell(grid(), 1, 1, QStringLiteral("3"));
    EXPECT_EQ(2, grid().maxRows());
    EXPECT_TRUE(screen->GetUPD());
    typeIntoCell(grid(), 2, 1, QStringLiteral("Chu"));
    typeIntoCell(grid(), 3, 1, QStringLiteral("ﾁｭｳ"));
    chooseSchool(6, 1, 1);  // 2:中学
    typeIntoCell(grid(), 7, 1, QStringLiteral("1"));
    chooseSchool(8, 1, 1);
    typeIntoCell(grid(), 9, 1, QStringLiteral("3"));
    // A typed age of 0 is stored as 0, the same as an age left empty, and comes back as a blank
    // cell after reloading.
    typeIntoCell(grid(), 10, 1, QStringLiteral("0"));
    typeIntoCell(grid(), 1, 2, QStringLiteral("1"));
    typeIntoCell(grid(), 2, 2, QStringLiteral("Ippan"));
    typeIntoCell(grid(), 3, 2, QStringLiteral("IPPAN"));
    EXPECT_EQ(QStringLiteral("2:中学"), grid().text(6, 1));

    // The rows were typed as 3 then 1. The save keeps each number with its own cells, and the
    // reload sorts them, so class 3 comes back in row 2.
    ASSERT_TRUE(screen->GetUpdate());
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_EQ((QStringList{"1|Ippan|IPPAN||||0||0|0|0", "3|Chu|ﾁｭｳ|||中学|1|中学|3|0|0"}), stored());
    EXPECT_TRUE(gbClassUpd);  // the save leaves the flag alone

    ASSERT_TRUE(host.close(screen));
    openScreen();
    EXPECT_EQ((QStringList{"1", "Ippan", "IPPAN", "", "", "", "", "", "", "", ""}), rowTexts(1));
    EXPECT_EQ((QStringList{"3", "Chu", "ﾁｭｳ", "", "", "2:中学", "1", "2:中学", "3", "", ""}), rowTexts(2));
    // The row's item data carries the stored class number, apart from the cell text.
    EXPECT_EQ(3, grid().rowItemData(2));
    EXPECT_TRUE(grid().lock(1, 2));
    // Two loaded classes and the blank row for a new one.
    EXPECT_EQ(3, grid().maxRows());
}

TEST_F(frmSetClassTest, ClassNumberAndReadingAreCheckedWhenTheirEditingEnds) {
    openScreen();
    boxes.answer(vbOK);
    // 1000 is the first number past the limit; 999, typed below, is the largest taken.
    typeIntoCell(grid(), 1, 1, QStringLiteral("1000"));
    EXPECT_EQ(QStringList{QStringLiteral("入力範囲外です。")}, boxes.prompts());
    EXPECT_EQ(QString(), grid().text(1, 1));
    // The refused cell stays the active one, open again on what was typed.
    EXPECT_EQ(1, grid().activeCol());
    EXPECT_EQ(1, grid().activeRow());
    EXPECT_EQ(QStringLiteral("1000"), grid().editText());
    // Esc drops the refused text and ends the editing that was opened again, so that 999 starts in
    // a fresh cell.
    pressKey(grid(), Qt::Key_Escape);
    boxes.clear();
    typeIntoCell(grid(), 1, 1, QStringLiteral("999"));
    EXPECT_EQ(QStringLiteral("999"), grid().text(1, 1));
    EXPECT_TRUE(boxes.prompts().isEmpty());

    boxes.answer(vbOK);
    // Full-width katakana is refused too: the reading column takes half-width characters only.
    typeIntoCell(grid(), 3, 1, QStringLiteral("カナ"));
    EXPECT_EQ(QStringList{QStringLiteral("半角のみの入力です")}, boxes.prompts());
    EXPECT_EQ(vbInformation, boxes.last().icon());
    EXPECT_EQ(QString(), grid().text(3, 1));
    EXPECT_EQ(3, grid().activeCol());
    EXPECT_EQ(QStringLiteral("カナ"), grid().editText());
}

TEST_F(frmSetClassTest, NamesTakeThirtyTwoCharactersAndBirthDatesTheirRange) {
    openScreen();
    // Forty letters are typed and the last eight are dropped, without the test expecting a
    // refusal.
    typeIntoCell(grid(), 2, 1, QString(40, QLatin1Char('a')));
    EXPECT_EQ(QString(32, QLatin1Char('a')), grid().text(2, 1));
    struct Case {
        int col;
        const char* typed;
        const char* kept;
    } const cases[] = {
        {4, "1849/12/31", ""}, {4, "1850/01/01", "1850/01/01"}, {5, "2100/12/31", "2100/12/31"}, {5, "2101/01/01", ""},
    };
    // The dates lie on either side of each limit: 1850/01/01 is the first day kept and 2100/12/31
    // the last. The lower limit is tried in column 4 and the upper in column 5.
    for (const Case& c : cases) {
        // A refused date leaves the cell as it was. Without this reset, 2101/01/01 would leave the
        // 2100/12/31 of the case before it, not the empty text expected.
        grid().setText(c.col, 1, QString());
        typeIntoCell(grid(), c.col, 1, QString::fromUtf8(c.typed));
        EXPECT_EQ(QString::fromUtf8(c.kept), grid().text(c.col, 1)) << c.typed;
        if (*c.kept) continue;
        EXPECT_EQ(QString::fromUtf8(c.typed), grid().editText()) << c.typed;  // open again, to be corrected
        pressKey(grid(), Qt::Key_Escape);
    }
}

TEST_F(frmSetClassTest, ALoadedNumberIsLockedAndEscRestoresWithoutClearingTheFlag) {
    addClass(5, QStringLiteral("小学生"), QStringLiteral("小学"), 2, 7, 8);
    openScreen();
    EXPECT_EQ((QStringList{"5", "小学生", "", "", "", "1:小学", "2", "1:小学", "2", "7", "8"}), rowTexts(1));
    // The number of a loaded class is locked: neither typing nor the Delete key may change it.
    typeIntoCell(grid(), 1, 1, QStringLiteral("6"));
    EXPECT_EQ(QStringLiteral("5"), grid().text(1, 1));
    clickCell(grid(), 1, 1);
    pressKey(grid(), Qt::Key_Delete);
    EXPECT_EQ(QStringLiteral("5"), grid().text(1, 1));

    typeIntoCell(grid(), 2, 2, QStringLiteral("Typed"));  // another unsaved edit
    typeIntoCell(grid(), 2, 1, QStringLiteral("Renamed"));
    clickCell(grid(), 2, 1);
    // Esc is pressed here with the edit already finished, so it puts back the loaded name rather
    // than dropping an open editor's text.
    pressKey(grid(), Qt::Key_Escape);
    EXPECT_EQ(QStringLiteral("小学生"), grid().text(2, 1));
    EXPECT_TRUE(gbClassUpd);  // the typed row is still unsaved
    clickCell(grid(), 2, 2);
    // Row 2 was never stored, so restoring it leaves the name empty.
    pressKey(grid(), Qt::Key_Escape);
    EXPECT_EQ(QString(), grid().text(2, 2));
}

TEST_F(frmSetClassTest, ASaveWithARowWithoutNumberWritesNothing) {
    addClass(1, QStringLiteral("A"));
    openScreen();
    // Row 2 gets a name but no number, while row 3 is complete. One bad row stops the whole save,
    // so class 3 is not written either.
    typeIntoCell(grid(), 2, 2, QStringLiteral("B"));
    typeIntoCell(grid(), 1, 3, QStringLiteral("3"));
    typeIntoCell(grid(), 2, 3, QStringLiteral("C"));
    boxes.answer(vbOK);
    EXPECT_FALSE(screen->GetUpdate());
    EXPECT_EQ(QStringList{QStringLiteral("2行目のクラスNoを設定してください")}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("クラス設定"), boxes.last().title);
    EXPECT_EQ(vbCritical, boxes.last().icon());
    EXPECT_EQ((QStringList{"1|A|||||0||0|0|0"}), stored());
    // No write mark of any kind may stay set after the refusal, or other terminals would be kept
    // from saving.
    EXPECT_EQ(0, scalar(QStringLiteral("SELECT count(*) FROM ACCESS_TABLE WHERE フラグ <> 0")).toInt());
}

TEST_F(frmSetClassTest, EveryRowIsCheckedBeforeTheSave) {
    addClass(1, QStringLiteral("A"));
    openScreen();
    struct Case {
        QStringList cells;  // row 2, columns 1..
        QString message;
    };
    // Each row breaks one rule: number 1 is already used by row 1, which the message names instead
    // of row 2; ages 12 to 10 run backwards; the last has a number but no name.
    const std::vector<Case> cases{
        {{"1", "Dup"}, QStringLiteral("1行目で番号が重複しています。正しく設定してください。")},
        {{"2", "Ages", "", "", "", "", "", "", "", "12", "10"}, QStringLiteral("開始≦終了になるよう入力してください。")},
        {{"2", ""}, QStringLiteral("名称が入力されていません。入力してください。")},
    };
    for (const Case& c : cases) {
        // Row 2 is emptied between cases, since the ages 12 and 10 left from the second case would
        // still be there in the third.
        grid().clearRange(1, 2, 11, 2);
        // Cells count from 0 and columns from 1. Empty texts are skipped, so those cells are never
        // opened for editing.
        for (int col = 1; col <= c.cells.size(); ++col)
            if (!c.cells[col - 1].isEmpty()) typeIntoCell(grid(), col, 2, c.cells[col - 1]);
        boxes.clear();
        boxes.answer(vbOK);
        EXPECT_FALSE(screen->GetUpdate());
        EXPECT_EQ(QStringList{c.message}, boxes.prompts());
        EXPECT_EQ(QStringLiteral("[Warning]"), boxes.last().title);
        EXPECT_EQ((QStringList{"1|A|||||0||0|0|0"}), stored());
    }
}

TEST_F(frmSetClassTest, PasteMarksTheGridChangedAndPastedRowsAreSaved) {
    openScreen();
    // Tabs separate columns and line ends separate rows. The empty grid has a single row, so the
    // paste must also make room for the second class.
    QApplication::clipboard()->setText(QStringLiteral("7\tSeven\r\n8\tEight\r\n"));
    clickCell(grid(), 1, 1);
    // Reset just before the paste, so that a true flag afterwards comes from the paste and not
    // from the click.
    gbClassUpd = false;
    host.editMenu->mnuEditPaste()->trigger();
    EXPECT_TRUE(gbClassUpd);
    ASSERT_TRUE(screen->GetUpdate());
    EXPECT_EQ((QStringList{"7|Seven|||||0||0|0|0", "8|Eight|||||0||0|0|0"}), stored());
}

TEST_F(frmSetClassTest, EditMenuDeleteRemovesTheClassAtOnce) {
    addClass(1, QStringLiteral("A"));
    addClass(2, QStringLiteral("B"));
    openScreen();
    EXPECT_FALSE(host.editMenu->mnuEditCut()->isEnabled());
    EXPECT_FALSE(host.editMenu->mnuEditInsert()->isEnabled());
    clickCell(grid(), 2, 1);
    boxes.answer(vbYes);
    // The deletion reaches the table from the menu action itself, without a call to GetUpdate.
    // Class B then moves up to row 1, with the blank row after it.
    host.editMenu->mnuEditDelete()->trigger();
    EXPECT_EQ((QStringList{"2|B|||||0||0|0|0"}), stored());
    EXPECT_EQ(QStringLiteral("B"), grid().text(2, 1));
    EXPECT_EQ(2, grid().maxRows());
}

TEST_F(frmSetClassTest, ASecondTerminalMeetsTheClassMark) {
    addClass(1, QStringLiteral("A"));
    openScreen();
    typeIntoCell(grid(), 1, 2, QStringLiteral("2"));
    typeIntoCell(grid(), 2, 2, QStringLiteral("B"));
    // Terminal one takes the mark and the screen then saves as terminal two, so the save finds it
    // held by someone else.
    ASSERT_TRUE(DBWrite_Check(1010, true));
    two().use();
    boxes.answer(vbOK);
    EXPECT_FALSE(screen->GetUpdate());
    EXPECT_EQ(QStringList{QStringLiteral(
                  "他の処理でクラスデータの登録中です。\r\nこの登録処理は中断します。ご確認ください。")},
              boxes.prompts());
    EXPECT_EQ((QStringList{"1|A|||||0||0|0|0"}), stored());
    // The refused save leaves the typed class in the grid, ready for another try.
    EXPECT_EQ(QStringLiteral("B"), grid().text(2, 2));
}

TEST_F(frmSetClassTest, TheNameFillsTheReadingFromTheInputMethod) {
    openScreen();
    clickCell(grid(), 2, 1);
    // The editor must be open before the focus widget is fetched, because the composition events
    // are sent straight to that widget.
    grid().setEditMode(true);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(grid().isEditing());
    // The reading comes from the kana steps, not from the result: the last kana, いっぱん, gives
    // ｲｯﾊﾟﾝ, and the final step to 一般 must not replace it.
    for (const QString& step : {QStringLiteral("い"), QStringLiteral("いっ"), QStringLiteral("いっぱ"),
                                QStringLiteral("いっぱん"), QStringLiteral("一般")}) {
        QInputMethodEvent e(step, {});
        QApplication::sendEvent(editor, &e);
    }
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("一般"));
    QApplication::sendEvent(editor, &commit);
    pressKey(grid(), Qt::Key_Return);
    EXPECT_EQ(QStringLiteral("一般"), grid().text(2, 1));
    EXPECT_EQ(QStringLiteral("ｲｯﾊﾟﾝ"), grid().text(3, 1));
    EXPECT_TRUE(gbClassUpd);
}

// A screen that saves the meet-settings row and the classes together, in one
// transaction under marks 1021 and 1010.
TEST_F(frmSetClassTest, ClassesSaveInsideTheMeetSettingsTransaction) {
    addClass(1, QStringLiteral("A"));
    openScreen();
    typeIntoCell(grid(), 1, 2, QStringLiteral("2"));
    typeIntoCell(grid(), 2, 2, QStringLiteral("B"));
    GameSetting loaded;
    ASSERT_TRUE(funGetGameSetting(loaded));
    // The grid's changed rows are collected first, and a refusal there stops before a writer
    // exists. Mark 1010 and the rows are handed to the writer ahead of Save, which then covers
    // them together with the venue.
    auto saveBoth = [&](const QString& venue) {
        std::vector<SavedRow> rows;
        if (!screen->prepareSave(rows)) return false;
        MeetSettingsWriter writer(QStringLiteral("SaveData"));
        writer.alsoHold(1010);
        for (const SavedRow& row : rows) writer.alsoSave(row);
        return writer.Save(MeetSettingsGroup::Taikai, loaded, {{QStringLiteral("開催地"), venue}});
    };

    // Another terminal holds the class mark: nothing is written, and 1021 is free again.
    two().use();
    ASSERT_TRUE(DBWrite_Check(1010, true));
    one().use();
    boxes.answer(vbOK);
    EXPECT_FALSE(saveBoth(QStringLiteral("市民プール")));
    EXPECT_EQ(QStringList{QStringLiteral(
                  "他の処理でクラスデータの登録中です。\r\nこの登録処理は中断します。ご確認ください。")},
              boxes.prompts());
    // Only 1021 is looked at, because 1010 is still rightly held by terminal two.
    EXPECT_EQ(0, scalar(QStringLiteral("SELECT count(*) FROM ACCESS_TABLE WHERE 番号 = 1021 AND フラグ <> 0")).toInt());
    EXPECT_EQ(QString(), scalar(QStringLiteral("SELECT 開催地 FROM 大会設定")).toString());
    // The mark is given back as the terminal that took it, and then terminal one is made current
    // again for the second try.
    two().use();
    ASSERT_TRUE(DBWrite_Check(1010, false));
    one().use();

    // The grid still holds the unsaved class 2, so the same call now stores both it and the venue.
    EXPECT_TRUE(saveBoth(QStringLiteral("市民プール")));
    EXPECT_EQ(QStringLiteral("市民プール"), scalar(QStringLiteral("SELECT 開催地 FROM 大会設定")).toString());
    // "B" typed without the input method is no reading.
    EXPECT_EQ((QStringList{"1|A|||||0||0|0|0", "2|B|||||0||0|0|0"}), stored());
}

// The grid's own save (the Edit menu's Delete) writes only what the grid changed: a
// class another terminal renamed, deleted or added meanwhile stays so; a class deleted
// here that the other changed is asked about first.
TEST_F(frmSetClassTest, TheGridsSaveKeepsWhatAnotherTerminalStoredMeanwhile) {
    addClass(1, QStringLiteral("A"));
    addClass(2, QStringLiteral("B"));
    addClass(3, QStringLiteral("C"));
    openScreen();
    // Writing through this connection does not switch terminals, so the screen goes on as terminal
    // one.
    Database& other = two().db();
    other.Execute(QStringLiteral("UPDATE クラス SET クラス名称 = 'B2' WHERE 番号 = 2"));
    other.Execute(QStringLiteral("DELETE FROM クラス WHERE 番号 = 3"));
    other.Execute(QStringLiteral("INSERT INTO クラス (番号, クラス名称, カナ, 始生年月日, 終生年月日, 始学校, 始学年, 終学校,"
                                 " 終学年, 始年齢, 終年齢) VALUES (4, 'D', '', '', '', '', 0, '', 0, 0, 0)"));
    clickCell(grid(), 2, 1);
    boxes.answer(vbYes);
    host.editMenu->mnuEditDelete()->trigger();
    EXPECT_EQ(boxes.prompts().size(), 1);  // the Edit menu's own question only
    // Class 1 is gone as asked. Writing the whole grid back would have restored B and class 3 and
    // lost class 4.
    EXPECT_EQ((QStringList{"2|B2|||||0||0|0|0", "4|D|||||0||0|0|0"}), stored());
}

TEST_F(frmSetClassTest, AClassDeletedHereThatAnotherTerminalChangedIsAskedAbout) {
    addClass(1, QStringLiteral("A"));
    addClass(2, QStringLiteral("B"));
    openScreen();
    two().db().Execute(QStringLiteral("UPDATE クラス SET 始年齢 = 12 WHERE 番号 = 1"));
    clickCell(grid(), 2, 1);
    // Yes answers the menu's own question and No the one about the other terminal's change.
    boxes.answer(vbYes).answer(vbNo);
    host.editMenu->mnuEditDelete()->trigger();
    ASSERT_EQ(boxes.prompts().size(), 2);
    EXPECT_EQ(otherWritesQuestion({QStringLiteral("クラス1（年齢開始）")}), boxes.prompts().last());
    EXPECT_EQ((QStringList{"1|A|||||0||0|12|0", "2|B|||||0||0|0|0"}), stored());
    EXPECT_TRUE(grid().rowHidden(1));  // not saved: the grid is not loaded again
    boxes.clear();
    // The hidden row is still waiting to be deleted, so GetUpdate takes it up again. One Yes is
    // enough, as the menu's question is not repeated, and class 1 goes along with its changed age.
    boxes.answer(vbYes);
    ASSERT_TRUE(screen->GetUpdate());
    EXPECT_EQ((QStringList{"2|B|||||0||0|0|0"}), stored());
}

// A class added here under a number another terminal stored meanwhile: it showed empty at
// the load, so only what the operator typed is asked about and written; the other's ages
// stay.
TEST_F(frmSetClassTest, AClassAddedOnBothSidesKeepsWhatOnlyTheOtherTyped) {
    openScreen();
    typeIntoCell(grid(), 1, 1, QStringLiteral("5"));
    typeIntoCell(grid(), 2, 1, QStringLiteral("E"));
    // The reading is typed by hand because a name entered without the input method brings none;
    // this makes two fields differ from the other terminal's row.
    typeIntoCell(grid(), 3, 1, QStringLiteral("E"));
    two().db().Execute(QStringLiteral("INSERT INTO クラス (番号, クラス名称, カナ, 始生年月日, 終生年月日, 始学校, 始学年, 終学校,"
                                      " 終学年, 始年齢, 終年齢) VALUES (5, 'B5', 'B', '', '', '', 0, '', 0, 10, 12)"));
    boxes.answer(vbNo);
    EXPECT_FALSE(screen->GetUpdate());
    // The ages 10 and 12 are not named in the question, since this screen left them empty at the
    // load and afterwards.
    EXPECT_EQ(QStringList{otherWritesQuestion({QStringLiteral("クラス5（名称・ｶﾅ）")})}, boxes.prompts());
    EXPECT_EQ(QStringList{"5|B5|B||||0||0|10|12"}, stored());
    boxes.clear();
    boxes.answer(vbYes);
    ASSERT_TRUE(screen->GetUpdate());
    // Answering No settled nothing, so the next save asks the same question again.
    EXPECT_EQ(QStringList{otherWritesQuestion({QStringLiteral("クラス5（名称・ｶﾅ）")})}, boxes.prompts());
    EXPECT_EQ(QStringList{"5|E|E||||0||0|10|12"}, stored());
}

// A text the input method commits over a cell (as X11 delivers typed letters) replaces
// what the cell holds, in the reading column as in the name column; a name typed over
// loses the old name's reading, and letters typed without a composition bring none.
TEST_F(frmSetClassTest, ATextCommittedOverACellReplacesIt) {
    addClass(1, QStringLiteral("Senior"));
    // addClass stores an empty reading, so one is set here for the commits to replace.
    exec(QStringLiteral("UPDATE クラス SET カナ = 'Senior'"));
    openScreen();
    // The reading goes first and the name second, because changing the name empties the reading.
    // The other way round, column 3 would end as Junior and the check after the loop would fail.
    for (const int col : {3, 2}) {
        SCOPED_TRACE(col);
        clickCell(grid(), col, 1);
        ASSERT_FALSE(grid().isEditing());
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("Junior"));
        // No editor is open yet, so the commit itself has to start the editing and replace the old
        // text instead of adding to it.
        QApplication::sendEvent(QApplication::focusWidget(), &commit);
        pressKey(grid(), Qt::Key_Return);
        EXPECT_EQ(grid().text(col, 1), QStringLiteral("Junior"));
    }
    EXPECT_EQ(grid().text(3, 1), QString());
    // Keys typed over the name: no reading either.
    typeIntoCell(grid(), 3, 1, QStringLiteral("Senior"));
    // The reading was filled again just before, so that its loss through this typed name can be
    // seen.
    typeIntoCell(grid(), 2, 1, QStringLiteral("Master"));
    EXPECT_EQ(grid().text(2, 1), QStringLiteral("Master"));
    EXPECT_EQ(grid().text(3, 1), QString());
}
