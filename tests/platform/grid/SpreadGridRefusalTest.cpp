// A typed text that is refused with a message, shown in a real modal box that takes the
// focus and is answered with Enter as a person answers it. Whichever key or click ended
// the edit, and whether the cell's type or the screen refused it: the cell keeps what
// it held, it stays the active cell with its editor open on the refused text, selected,
// no other cell changes, and the next keys typed land in that cell and nowhere else.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QVBoxLayout>

#include "GridTestSupport.h"
#include "platform/desktop/MsgBox.h"
#include "support/RealMsgBoxes.h"
#include "support/ScriptedMsgBox.h"

using namespace gridtest;

namespace {

enum Col { Name = 1, Lap = 2, Start = 3, Count = 4, Mark = 5 };

QString hoursAndMinutes(const QString& typed) {
    const QString t = typed.trimmed();
    if (t.isEmpty()) return QString();
    if (t.size() != 4 || t.left(2).toInt() > 23 || t.mid(2).toInt() > 59) return QString();
    return t.left(2) + u':' + t.mid(2);
}

bool isTime(const QString& text) {
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok && text.trimmed().toDouble() < 60;
}

// A screen as the program's screens are: a box in a toolbar above a grid whose Change
// and EditMode handlers mark the row and the screen's changed flag, refuse with a message
// (after emptying what the text would have set), and cut a name to its length with one.
class SpreadGridRefusal : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        toolbarBox = new QLineEdit(&window);
        grid = new SpreadGrid(&window);
        layout->addWidget(toolbarBox);
        layout->addWidget(grid);
        grid->setMaxCols(5);
        grid->setMaxRows(4);
        CellType start = CellType::time();
        start.reader = hoursAndMinutes;
        start.refusal = QStringLiteral("時刻の形が違います。");
        grid->setCellType(Start, -1, start);
        const QStringList headings{"名前", "ラップ", "開始", "本数", "新記録"};
        for (int c = Name; c <= Mark; ++c) grid->setText(c, 0, headings[c - 1]);
        fill(*grid, {{"一郎", "32.50", "09:00", "3", "新"}, {"二郎", "33.10", "09:30", "4", ""}});
        grid->restoreOnRefusal(changed);
        QObject::connect(grid, &SpreadGrid::Change, [this](int col, int row, CellAnswer* answer) {
            grid->setText(0, row, QStringLiteral("*"));
            changed = true;
            if (col != Lap) return;
            if (!isTime(grid->text(Lap, row))) {
                grid->setText(Lap, row, QString());
                grid->setText(Mark, row, QString());
                MsgBox(QStringLiteral("入力範囲外です。"), vbInformation, QStringLiteral("タイム入力チェック"));
                *answer = CellAnswer::Refused;
                return;
            }
            grid->setText(Mark, row, grid->text(Lap, row).toDouble() < 33 ? QStringLiteral("新") : QString());
        });
        QObject::connect(grid, &SpreadGrid::EditMode,
                         [this](int col, int row, int mode, bool edited, CellAnswer* answer) {
                             if (mode != 0 || !edited) return;
                             if (col == Name && grid->text(Name, row).size() > 4) {
                                 grid->setText(Name, row, grid->text(Name, row).left(4));
                                 MsgBox(QStringLiteral("入力範囲外です。"), vbInformation,
                                        QStringLiteral("文字入力チェック"));
                                 *answer = CellAnswer::Cut;
                                 return;
                             }
                             if (col != Count) return;
                             bool ok = false;
                             grid->text(Count, row).toInt(&ok);
                             if (ok) return;
                             grid->setText(Count, row, QString());
                             MsgBox(QStringLiteral("入力範囲外です。"), vbInformation);
                             *answer = CellAnswer::Refused;
                         });
        window.resize(700, 400);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        grid->setFocus();
    }

    // Types into the cell without ending the edit.
    void startTyping(int col, int row, const QString& text) {
        clickCell(*grid, col, row);
        typeKeys(*grid, text);
        ASSERT_TRUE(grid->isEditing());
    }

    QLineEdit* openEditor() const { return qobject_cast<QLineEdit*>(grid->view()->activeEditor()); }

    QWidget window;
    QLineEdit* toolbarBox = nullptr;
    SpreadGrid* grid = nullptr;
    bool changed = false;  // the screen's changed state
    RealMsgBoxes boxes;
};

struct Ending {
    const char* name;
    std::function<void(SpreadGrid&)> end;
};

const Ending kEndings[] = {
    {"Enter", [](SpreadGrid& g) { QTest::keyClick(keyTarget(g), Qt::Key_Return); }},
    {"Tab", [](SpreadGrid& g) { QTest::keyClick(keyTarget(g), Qt::Key_Tab); }},
    {"Down", [](SpreadGrid& g) { QTest::keyClick(keyTarget(g), Qt::Key_Down); }},
    {"a click on another cell", [](SpreadGrid& g) { clickCell(g, Name, 2); }},
    {"a function key's commit", [](SpreadGrid& g) { EXPECT_FALSE(g.commitEdit()); }},
};

struct RefusedCell {
    int col;
    const char* typed;
    const char* message;
    const char* held;
    const char* retyped;
    const char* taken;
};

const RefusedCell kRefusals[] = {
    {Lap, "3360", "入力範囲外です。", "32.50", "31.9", "31.9"},         // the screen refuses on Change
    {Start, "2561", "時刻の形が違います。", "09:00", "1000", "10:00"},  // the cell's type refuses
    {Count, "x", "入力範囲外です。", "3", "5", "5"},                   // the screen refuses when the edit ends
};

TEST_F(SpreadGridRefusal, TheRefusedCellKeepsItsValueAndTheNextKeysGoIntoIt) {
    for (const RefusedCell& cell : kRefusals) {
        for (const Ending& ending : kEndings) {
            for (const auto reactivation : {RealMsgBoxes::Reactivation::Later, RealMsgBoxes::Reactivation::AtOnce}) {
                SCOPED_TRACE(std::string(ending.name) + ", column " + std::to_string(cell.col) +
                             (reactivation == RealMsgBoxes::Reactivation::AtOnce ? ", window back at once" : ""));
                boxes.setReactivation(reactivation);
                boxes.clear();
                grid->setText(cell.col, 1, QString::fromUtf8(cell.held));
                grid->setText(0, 1, QString());
                changed = false;
                const std::vector<QStringList> before = allCells(*grid);

                startTyping(cell.col, 1, QString::fromUtf8(cell.typed));
                ending.end(*grid);
                boxes.waitForAnswers(1);

                EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8(cell.message)});
                EXPECT_EQ(allCells(*grid), before);
                EXPECT_FALSE(changed);
                EXPECT_EQ(grid->activeCol(), cell.col);
                EXPECT_EQ(grid->activeRow(), 1);
                QLineEdit* editor = openEditor();
                ASSERT_NE(editor, nullptr);
                EXPECT_TRUE(editor->hasFocus());
                EXPECT_EQ(editor->text(), QString::fromUtf8(cell.typed));
                EXPECT_EQ(editor->selectedText(), QString::fromUtf8(cell.typed));

                // What is typed next replaces the refused text in that cell.
                typeKeys(*grid, QString::fromUtf8(cell.retyped));
                pressKey(*grid, Qt::Key_Return);
                boxes.waitForAnswers(1);
                EXPECT_EQ(grid->text(cell.col, 1), QString::fromUtf8(cell.taken));
                EXPECT_TRUE(changed);
                EXPECT_EQ(toolbarBox->text(), QString());
                EXPECT_EQ(grid->text(Name, 2), QStringLiteral("二郎"));
                EXPECT_EQ(boxes.texts().size(), 1);
            }
        }
    }
}

// A key typed into a full cell is refused by a real box, which takes the focus: once it
// is answered, the cell's editor holds what it held with the cursor where it was, and the
// next keys go into it.
TEST_F(SpreadGridRefusal, AKeyIntoAFullCellIsRefusedAndTheNextKeysGoIntoIt) {
    grid->setCellType(Name, -1, CellType::edit(4));
    for (const auto reactivation : {RealMsgBoxes::Reactivation::Later, RealMsgBoxes::Reactivation::AtOnce}) {
        SCOPED_TRACE(reactivation == RealMsgBoxes::Reactivation::AtOnce ? "window back at once" : "window back later");
        boxes.setReactivation(reactivation);
        startTyping(Name, 1, QStringLiteral("abcd"));
        QLineEdit* editor = openEditor();
        ASSERT_NE(editor, nullptr);
        editor->setCursorPosition(2);
        boxes.clear();
        typeKeys(*grid, QStringLiteral("x"));
        boxes.waitForAnswers(1);
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("入力範囲外です。")});
        ASSERT_EQ(openEditor(), editor);
        EXPECT_TRUE(editor->hasFocus());
        EXPECT_EQ(editor->text(), QStringLiteral("abcd"));
        EXPECT_EQ(editor->cursorPosition(), 2);
        pressKey(*grid, Qt::Key_Backspace);
        typeKeys(*grid, QStringLiteral("z"));
        pressKey(*grid, Qt::Key_Return);
        EXPECT_EQ(grid->text(Name, 1), QStringLiteral("azcd"));
        EXPECT_EQ(boxes.texts().size(), 1);
    }
}

TEST_F(SpreadGridRefusal, EscapeAfterARefusalDropsTheTypedTextAndTheCellKeepsWhatItHeld) {
    startTyping(Lap, 2, QStringLiteral("99x"));
    QTest::keyClick(keyTarget(*grid), Qt::Key_Return);
    boxes.waitForAnswers(1);
    ASSERT_TRUE(grid->isEditing());
    QTest::keyClick(keyTarget(*grid), Qt::Key_Escape);
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(grid->text(Lap, 2), QStringLiteral("33.10"));
    EXPECT_EQ(grid->text(0, 2), QString());
    EXPECT_FALSE(changed);
    // The grid has the keys: an arrow moves on from the refused cell.
    pressKey(*grid, Qt::Key_Down);
    EXPECT_EQ(grid->activeRow(), 3);
    EXPECT_EQ(grid->activeCol(), Lap);
}

// A message that leaves the typed text in the cell is a warning: the text is taken and
// Tab goes on to the next cell.
TEST_F(SpreadGridRefusal, AWarningTakesTheTextAndTheEditGoesOn) {
    QObject::connect(grid, &SpreadGrid::Change, [](int col, int, CellAnswer*) {
        if (col == Name) MsgBox(QStringLiteral("性別が一致しません。確認して下さい。"), vbOKOnly + vbInformation);
    });
    startTyping(Name, 2, QStringLiteral("三郎"));
    QTest::keyClick(keyTarget(*grid), Qt::Key_Tab);
    boxes.waitForAnswers(1);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("性別が一致しません。確認して下さい。")});
    EXPECT_EQ(grid->text(Name, 2), QStringLiteral("三郎"));
    EXPECT_EQ(grid->text(0, 2), QStringLiteral("*"));
    EXPECT_EQ(grid->activeCol(), Lap);
    EXPECT_TRUE(grid->containsFocus());
}

// With the scripted answerer (no window) the grid behaves the same.
TEST_F(SpreadGridRefusal, ARefusalAnsweredWithoutAWindowReopensTheCellToo) {
    ScriptedMsgBox scripted;
    startTyping(Lap, 1, QStringLiteral("75"));
    QTest::keyClick(keyTarget(*grid), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(scripted.prompts(), QStringList{QStringLiteral("入力範囲外です。")});
    EXPECT_EQ(grid->text(Lap, 1), QStringLiteral("32.50"));
    EXPECT_EQ(grid->text(Mark, 1), QStringLiteral("新"));
    EXPECT_EQ(grid->activeCol(), Lap);
    ASSERT_NE(openEditor(), nullptr);
    EXPECT_EQ(openEditor()->selectedText(), QStringLiteral("75"));
}

// A text the screen cut to its length with a message is kept cut: whichever key or click
// ended the edit, the cell stays the active cell, with the cut text written and the row
// marked, and the next keys typed land in that cell.
TEST_F(SpreadGridRefusal, ACutTextIsKeptAndTheCellStaysActive) {
    for (const Ending& ending : kEndings) {
        SCOPED_TRACE(ending.name);
        boxes.clear();
        grid->setText(Name, 1, QStringLiteral("一郎"));
        grid->setText(0, 1, QString());
        changed = false;

        startTyping(Name, 1, QStringLiteral("三郎四郎五郎"));
        ending.end(*grid);
        boxes.waitForAnswers(1);

        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("入力範囲外です。")});
        EXPECT_EQ(grid->text(Name, 1), QStringLiteral("三郎四郎"));
        EXPECT_EQ(grid->text(0, 1), QStringLiteral("*"));
        EXPECT_TRUE(changed);
        EXPECT_EQ(grid->activeCol(), Name);
        EXPECT_EQ(grid->activeRow(), 1);
        EXPECT_FALSE(grid->isEditing());
        EXPECT_TRUE(grid->containsFocus());

        typeKeys(*grid, QStringLiteral("六郎"));
        pressKey(*grid, Qt::Key_Return);
        boxes.waitForAnswers(1);
        EXPECT_EQ(grid->text(Name, 1), QStringLiteral("六郎"));
        EXPECT_EQ(boxes.texts().size(), 1);
        EXPECT_EQ(grid->text(Name, 2), QStringLiteral("二郎"));
        EXPECT_EQ(toolbarBox->text(), QString());
    }
}

// A click on another grid that ends a refused edit goes nowhere: that grid neither moves
// nor asks to leave its row, and the keys stay in the refused cell.
TEST_F(SpreadGridRefusal, AClickOnAnotherGridThatEndedARefusalGoesNowhere) {
    auto* other = new SpreadGrid(&window);
    window.layout()->addWidget(other);
    other->setMaxCols(2);
    other->setMaxRows(3);
    fill(*other, {{"101", "一郎"}, {"102", "二郎"}, {"103", "三郎"}});
    other->setActiveCell(1, 1);
    int leaves = 0, clicks = 0;
    QObject::connect(other, &SpreadGrid::LeaveCell, [&leaves](int, int, int, int, bool*) { ++leaves; });
    QObject::connect(other, &SpreadGrid::Click, [&clicks](int, int) { ++clicks; });
    QApplication::processEvents();

    startTyping(Lap, 1, QStringLiteral("abc"));
    clickCell(*other, 2, 3);
    boxes.waitForAnswers(1);

    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("入力範囲外です。")});
    EXPECT_EQ(leaves, 0);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(other->activeRow(), 1);
    EXPECT_EQ(grid->text(Lap, 1), QStringLiteral("32.50"));
    EXPECT_FALSE(changed);
    QLineEdit* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->hasFocus());
    typeKeys(*grid, QStringLiteral("29.99"));
    pressKey(*grid, Qt::Key_Return);
    EXPECT_EQ(grid->text(Lap, 1), QStringLiteral("29.99"));
    EXPECT_EQ(boxes.texts().size(), 1);

    // The next click is the operator's own.
    clickCell(*other, 2, 3);
    EXPECT_EQ(other->activeRow(), 3);
    EXPECT_EQ(leaves, 1);
}

// The refused cell is gone back to once the message is done with; rows loaded again
// meanwhile are other rows, and never receive the refused text.
TEST_F(SpreadGridRefusal, RowsLoadedAgainBeforeTheCellReopensDoNotTakeTheRefusedText) {
    ScriptedMsgBox scripted;
    startTyping(Lap, 1, QStringLiteral("75"));
    EXPECT_FALSE(grid->commitEdit());
    grid->setMaxRows(0);
    grid->setMaxRows(3);
    fill(*grid, {{"四郎", "34.00", "10:00", "5", ""}});
    QApplication::processEvents();
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(column(*grid, Lap), (QStringList{"34.00", "", ""}));
}

// A paste is typing many cells at once: each pasted text meets the checks a typed one
// meets (the cell's type, the screen's check of a change and its check as the edit
// ends), and a row is taken whole or not at all. A row with one refused cell is left as
// it was, with the screen's changed state, the paste ends there, and the refusal is told
// once, naming the column and the text that was refused.
TEST_F(SpreadGridRefusal, APastedRowIsTakenWholeOrNotAtAll) {
    const struct {
        const char* refusedBy;
        const char* pasted;
        const char* message;
    } refusals[] = {
        {"the start cell's type", "三郎\t31.00\t2561\t5", "時刻の形が違います。\r\n開始「2561」"},
        {"the screen's check of a change", "三郎\t75\t1000\t5", "入力範囲外です。\r\nラップ「75」"},
        {"the screen's check as the edit ends", "三郎\t31.00\t1000\tx", "入力範囲外です。\r\n本数「x」"},
        {"the first of two rows", "三郎\t75\t1000\t5\r\n四郎\t30.00\t1100\t6", "入力範囲外です。\r\nラップ「75」"},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.refusedBy);
        ScriptedMsgBox scripted;
        const std::vector<QStringList> before = allCells(*grid);
        EXPECT_EQ(grid->pasteText(Name, 1, QString::fromUtf8(r.pasted), true), 0);
        EXPECT_EQ(scripted.prompts(), QStringList{QString::fromUtf8(r.message)});
        EXPECT_EQ(allCells(*grid), before);
        EXPECT_FALSE(changed);
    }

    // A row taken whole: every cell in the form the checks gave it, the row marked.
    ScriptedMsgBox scripted;
    EXPECT_EQ(grid->pasteText(Name, 1, QStringLiteral("三郎\t31.00\t1000\t5"), true), 4);
    EXPECT_TRUE(scripted.prompts().isEmpty());
    EXPECT_EQ(allCells(*grid)[0], (QStringList{"*", "三郎", "31.00", "10:00", "5", "新"}));
    EXPECT_TRUE(changed);

    // Rows before a refused one are kept; the refused row and those after it are not pasted.
    changed = false;
    const QStringList second = allCells(*grid)[1];
    EXPECT_EQ(grid->pasteText(Name, 1, QStringLiteral("五郎\t30.00\t1100\t6\r\n六郎\t99\t1200\t7\r\n七郎"), true), 4);
    EXPECT_EQ(scripted.prompts(), QStringList{QStringLiteral("入力範囲外です。\r\nラップ「99」")});
    EXPECT_EQ(allCells(*grid)[0], (QStringList{"*", "五郎", "30.00", "11:00", "6", "新"}));
    EXPECT_EQ(allCells(*grid)[1], second);
    EXPECT_EQ(grid->text(Name, 3), QString());
    EXPECT_TRUE(changed);
}

// A screen that adds a blank row below the last one as it is filled: an edit of the last
// row that the screen then refuses takes the added row away again, with the row's mark.
TEST_F(SpreadGridRefusal, ARowAddedForARefusedEditGoesWithIt) {
    grid->setMaxRows(2);
    QObject::connect(grid, &SpreadGrid::Change, [this](int, int row, CellAnswer*) {
        if (row == grid->maxRows()) grid->setMaxRows(row + 1);
    });
    const std::vector<QStringList> before = allCells(*grid);
    ScriptedMsgBox scripted;
    startTyping(Count, 2, QStringLiteral("x"));
    pressKey(*grid, Qt::Key_Return);
    EXPECT_EQ(scripted.prompts(), QStringList{QStringLiteral("入力範囲外です。")});
    ASSERT_TRUE(grid->isEditing());
    pressKey(*grid, Qt::Key_Escape);
    EXPECT_EQ(allCells(*grid), before);
    EXPECT_FALSE(changed);

    scripted.clear();
    EXPECT_EQ(grid->pasteText(Name, 2, QStringLiteral("三郎\t31.00\t1000\tx"), true), 0);
    EXPECT_EQ(scripted.prompts(), QStringList{QStringLiteral("入力範囲外です。\r\n本数「x」")});
    EXPECT_EQ(allCells(*grid), before);
    EXPECT_FALSE(changed);
}

}  // namespace
