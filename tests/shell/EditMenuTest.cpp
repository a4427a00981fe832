// The Edit menu's commands on a master grid, reached through their shortcut
// keys with the grid's rows and cells selected by mouse clicks.
#include <gtest/gtest.h>

#include <QClipboard>

#include <memory>

#include "EditMenuTestScreens.h"
#include "support/ScriptedMsgBox.h"

using namespace gridtest;
using Command = EditMenuTarget::Command;

namespace {

// Works on eight rows: 1 to 7 hold a1 to c7 under keys 101 to 107, and row 8 is blank with key 0.
// The tests follow the keys to see where rows went, since a key moves with its row.
class EditMenuMaster : public ::testing::Test {
protected:
    void SetUp() override {
        screen = host.open(new TestMasterScreen(8));
        grid = screen->vasData;
        grid->setFocus();
    }
    // The key goes to the grid's view with Ctrl held, so a test also covers the binding of the
    // shortcut and not just the handler. It works only while the window is active, which the host
    // waits for.
    void shortcut(Qt::Key key) {
        QTest::keyClick(grid->view(), key, Qt::ControlModifier);
        QApplication::processEvents();
    }
    void selectRows(int first, int last) {
        clickRowHeader(*grid, first);
        if (last != first) clickRowHeader(*grid, last, Qt::ShiftModifier);
    }
    // Lists hidden rows as well, and blank rows as "0", so the length equals maxRows.
    QStringList keys() const {
        QStringList out;
        for (int r = 1; r <= grid->maxRows(); ++r) out << QString::number(grid->rowItemData(r));
        return out;
    }
    ScriptedMsgBox boxes;
    EditMenuHost host;
    TestMasterScreen* screen = nullptr;
    SpreadGrid* grid = nullptr;
};

// Cells are parted by tabs and every row ends in a line break. Two copied rows pasted at the
// single selected row 7 fill rows 7 and 8, so the size of the paste comes from the clipboard and
// not from the selection.
TEST_F(EditMenuMaster, CopyThenPasteMarksThePastedRowsAndTheScreen) {
    selectRows(2, 3);
    shortcut(Qt::Key_C);
    EXPECT_EQ(QApplication::clipboard()->text(), "a2\tb2\tc2\r\na3\tb3\tc3\r\n");
    EXPECT_FALSE(screen->upd);  // copying changes nothing

    selectRows(7, 7);
    shortcut(Qt::Key_V);
    EXPECT_EQ(grid->text(1, 7), "a2");
    EXPECT_EQ(grid->text(3, 8), "c3");
    // The mark is written by the screen's Change handler, so the paste has to emit Change for each
    // row it fills.
    EXPECT_EQ(grid->text(0, 7), "*");
    EXPECT_EQ(grid->text(0, 8), "*");
    EXPECT_TRUE(screen->upd);
}

// Rows 4 to 6 are three rows, so 8 becomes 11 and three zero keys appear ahead of 104. Row 7 moves
// down to row 10.
TEST_F(EditMenuMaster, InsertAddsAsManyBlankRowsAsSelectedBeforeTheFirst) {
    selectRows(4, 6);
    shortcut(Qt::Key_I);
    EXPECT_EQ(grid->maxRows(), 11);
    EXPECT_EQ(keys(), (QStringList{"101", "102", "103", "0", "0", "0", "104", "105", "106", "107", "0"}));
    EXPECT_EQ(grid->text(1, 10), "a7");  // the last row is not lost
    EXPECT_TRUE(screen->upd);
}

// The screen is told a command is done even when it found no whole rows, so the changed flag can
// be up with the grid untouched.
TEST_F(EditMenuMaster, CommandsNeedingWholeRowsDoNothingOnCellsButRaiseTheFlag) {
    clickCell(*grid, 2, 2);
    for (Qt::Key key : {Qt::Key_I, Qt::Key_D, Qt::Key_X}) shortcut(key);
    EXPECT_EQ(grid->maxRows(), 8);
    for (int r = 1; r <= 8; ++r) {
        EXPECT_FALSE(grid->rowHidden(r));
        EXPECT_FALSE(grid->rowCut(r));
    }
    EXPECT_EQ(screen->done, (std::vector<Command>{Command::Insert, Command::Delete, Command::Cut}));
}

// The rows keep their place and keys and are merely hidden, so a later save can still tell which
// ones to remove. The screen does not override the delete kind, so this is the default behaviour.
TEST_F(EditMenuMaster, DeleteHidesTheSelectedRowsForTheSave) {
    selectRows(2, 4);
    shortcut(Qt::Key_D);
    EXPECT_EQ(grid->maxRows(), 8);
    for (int r = 1; r <= 8; ++r) EXPECT_EQ(grid->rowHidden(r), r >= 2 && r <= 4) << r;
    EXPECT_TRUE(screen->upd);
}

// Two separate cuts add up: 103 and 105 both land above 102, in grid order. The count stays at 8
// because the rows are moved, not copied.
TEST_F(EditMenuMaster, CutRowsComeBackAboveTheSelectionInTheirOrder) {
    grid->setText(0, 5, "*");  // an unsaved change in a row that is cut
    grid->setText(3, 3, "");   // a blank cell travels too
    selectRows(3, 3);
    shortcut(Qt::Key_X);
    selectRows(5, 5);
    shortcut(Qt::Key_X);
    EXPECT_TRUE(grid->rowHidden(3));
    EXPECT_TRUE(grid->rowHidden(5));
    EXPECT_TRUE(host.editMenu->mnuEditInsert2()->isEnabled());
    // Each cut replaces the clipboard, so it holds the last cut row alone. Row 3 must therefore
    // come back from the grid itself and not from the clipboard.
    EXPECT_EQ(QApplication::clipboard()->text(), "a5\tb5\tc5\r\n");

    selectRows(2, 2);
    shortcut(Qt::Key_A);
    EXPECT_EQ(keys(), (QStringList{"101", "103", "105", "102", "104", "106", "107", "0"}));
    EXPECT_EQ(grid->text(2, 2), "b3");
    EXPECT_EQ(grid->text(3, 2), "");
    EXPECT_EQ(grid->text(3, 3), "c5");
    // Column 0 travels with the row, so the mark set on row 5 is now on row 3.
    EXPECT_EQ(grid->text(0, 3), "*");
    for (int r = 1; r <= 8; ++r) {
        EXPECT_FALSE(grid->rowHidden(r)) << r;
        EXPECT_FALSE(grid->rowCut(r)) << r;
    }
    EXPECT_FALSE(host.editMenu->mnuEditInsert2()->isEnabled());
}

// The target, 104 at row 4, has two cut rows above it and two below. Taking out the upper two
// moves it to row 2, and putting four rows before it moves it to row 6. An insert that ignored the
// first shift would land in the wrong place.
TEST_F(EditMenuMaster, AdjacentCutRowsAboveAndBelowAllComeBack) {
    selectRows(1, 2);
    shortcut(Qt::Key_X);
    selectRows(5, 6);
    shortcut(Qt::Key_X);
    selectRows(7, 7);
    shortcut(Qt::Key_D);  // deleted, not cut: stays hidden
    selectRows(4, 4);
    shortcut(Qt::Key_A);
    EXPECT_EQ(keys(), (QStringList{"103", "101", "102", "105", "106", "104", "107", "0"}));
    // Hidden alone does not make a row cut. Row 107 has no cut mark, so the insert neither moves
    // nor shows it.
    EXPECT_TRUE(grid->rowHidden(7));
    for (int r = 1; r <= 6; ++r) EXPECT_FALSE(grid->rowHidden(r)) << r;
}

// A column selection names no row to insert above. The cut rows stay pending and the item stays
// on, so the user can pick a row and try again.
TEST_F(EditMenuMaster, InsertCutRowsWithWholeColumnsDoesNothingAndStaysEnabled) {
    selectRows(3, 3);
    shortcut(Qt::Key_X);
    clickColHeader(*grid, 2);
    shortcut(Qt::Key_A);
    EXPECT_TRUE(grid->rowHidden(3));
    EXPECT_TRUE(host.editMenu->mnuEditInsert2()->isEnabled());
}

// The screen returns a null grid for all commands but Copy, so Delete leaves the selected row
// visible.
TEST_F(EditMenuMaster, CopyOnlyScreenIgnoresTheOtherCommands) {
    screen->copyOnly = true;
    selectRows(2, 2);
    shortcut(Qt::Key_D);
    EXPECT_FALSE(grid->rowHidden(2));
    shortcut(Qt::Key_C);
    EXPECT_EQ(QApplication::clipboard()->text(), "a2\tb2\tc2\r\n");
}

// The clipboard is filled beforehand, so a Copy or Cut that wrote to it would show up as a changed
// text.
TEST(EditMenuWithoutScreens, CommandsDoNothing) {
    ScriptedMsgBox boxes;
    EditMenuHost host;
    QApplication::clipboard()->setText("kept");
    host.editMenu->mnuEditCopy_Click();
    host.editMenu->mnuEditPaste_Click();
    host.editMenu->mnuEditInsert_Click();
    host.editMenu->mnuEditDelete_Click();
    host.editMenu->mnuEditCut_Click();
    host.editMenu->mnuEditInsert2_Click();
    EXPECT_EQ(QApplication::clipboard()->text(), "kept");
    EXPECT_TRUE(boxes.shown().empty());

    // A screen that is no Edit-menu target is left alone too.
    auto* plain = new QWidget;
    plain->setObjectName("frmKSetEntryList");
    host.open(plain);
    host.editMenu->mnuEditCut_Click();
    host.editMenu->mnuEditCopy_Click();
    EXPECT_EQ(QApplication::clipboard()->text(), "kept");
}

// One menu serves all cases in turn, so each call must also undo what the last one set: the
// all-off frmSetProgTime follows the all-on frmsetclass. That lower-case name gets the general
// setting, which shows that names are matched by case.
TEST(EditMenuAttribute, EnablesTheItemsByFormName) {
    EditMenuHost host;
    EditMenu& m = *host.editMenu;
    EXPECT_FALSE(m.funMenuAttribute(nullptr));
    struct Case {
        const char* name;
        bool served;             // a screen whose grids the commands act on
        std::array<bool, 7> on;  // menu, copy, paste, insert, delete, cut, insert cut rows
    } cases[] = {
        {"frmSetTaikai", false, {0, 0, 0, 0, 0, 0, 0}},   {"frmKSetOnline", false, {0, 0, 0, 0, 0, 0, 0}},
        {"frmSetClass", true, {1, 1, 1, 0, 1, 0, 0}},     {"frmMasDantai2", true, {1, 1, 0, 0, 0, 0, 0}},
        {"frmKSetOrder", true, {1, 1, 1, 1, 1, 1, 1}},    {"frmMasShozoku", true, {1, 1, 1, 1, 1, 1, 1}},
        {"frmsetclass", true, {1, 1, 1, 1, 1, 1, 1}},
        // A screen the commands do not serve has them off, whatever its name.
        {"frmSetProgTime", false, {0, 0, 0, 0, 0, 0, 0}}, {"frmKSetGame", false, {0, 0, 0, 0, 0, 0, 0}},
        {"frmPrintSei", false, {0, 0, 0, 0, 0, 0, 0}},    {"frmMasShozoku", false, {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<QWidget> form(c.served ? new TestMasterScreen : new QWidget);
        form->setObjectName(c.name);
        // True means a form was given, not that its items are on: forms with everything off return
        // it too.
        EXPECT_TRUE(m.funMenuAttribute(form.get()));
        const std::array<bool, 7> got{m.menu()->menuAction()->isEnabled(), m.mnuEditCopy()->isEnabled(),
                                      m.mnuEditPaste()->isEnabled(),       m.mnuEditInsert()->isEnabled(),
                                      m.mnuEditDelete()->isEnabled(),      m.mnuEditCut()->isEnabled(),
                                      m.mnuEditInsert2()->isEnabled()};
        EXPECT_EQ(got, c.on) << c.name << (c.served ? "" : " (not served)");
    }
    EXPECT_EQ(m.mnuEditCopy()->text(), "ｺﾋﾟｰ(&C)");
    EXPECT_EQ(m.mnuEditInsert2()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
}

}  // namespace

namespace {

// An item is adopted by its object name, not by its caption. The others are created, so a menu
// built in part still ends up complete.
TEST(EditMenuAdopted, UsesTheItemsOfAMenuTheMainWindowBuilt) {
    QMainWindow window;
    auto* area = new QMdiArea;
    window.setCentralWidget(area);
    auto* menu = new QMenu("編集(&E)", &window);
    QAction* del = menu->addAction("削除(&D)");
    del->setObjectName("mnuEditDelete");
    EditMenu editMenu(area, &window, menu);
    EXPECT_EQ(editMenu.mnuEditDelete(), del);
    EXPECT_EQ(editMenu.menu(), menu);
    EXPECT_EQ(editMenu.mnuEditCopy()->objectName(), "mnuEditCopy");  // made where missing

    auto* screen = new TestMasterScreen;
    area->addSubWindow(screen)->show();
    // A column of -1 at both ends selects the whole of row 2, as a click on its header would. The
    // window is never shown, so the test selects by call and triggers the action directly.
    screen->vasData->setSelection(-1, 2, -1, 2);
    del->trigger();
    EXPECT_TRUE(screen->vasData->rowHidden(2));
}

}  // namespace
