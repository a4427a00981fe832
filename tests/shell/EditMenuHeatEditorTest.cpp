// The heat editor's two grids: the lane grid's paste is checked against the
// column it was copied from, its delete is the screen's own; the alternates
// grid takes every command.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QLineEdit>

#include "EditMenuTestScreens.h"
#include "support/ScriptedMsgBox.h"

using namespace gridtest;
using Command = EditMenuTarget::Command;

namespace {

// Models a screen with two grids that follow different rules. Focus picks the grid, the grid picks
// the kind of delete and whether the paste column is checked, and each grid has its own changed
// flag. The alternates grid stays empty.
class TestHeatEditor : public QWidget, public EditMenuTarget {
public:
    TestHeatEditor() {
        setObjectName("frmKSetOrder");
        auto* layout = new QVBoxLayout(this);
        for (SpreadGrid** g : {&vasData, &vasData3}) {
            *g = new SpreadGrid(this);
            (*g)->setMaxCols(8);
            (*g)->setMaxRows(4);
            layout->addWidget(*g);
        }
        other = new QLineEdit(this);
        layout->addWidget(other);
        // The text reads row-column while the grid's calls take column first, so text(6, 3) starts
        // as "3-6".
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 8; ++c) vasData->setText(c, r, QString("%1-%2").arg(r).arg(c));
    }
    // Copy and Paste fall back to the alternates grid when neither grid has the focus. Delete gets
    // null in that case, and the remaining commands reach the alternates grid only while it has
    // the focus.
    SpreadGrid* editMenuGrid(Command command) override {
        const bool lane = vasData->containsFocus(), alternates = vasData3->containsFocus();
        switch (command) {
        case Command::Copy:
        case Command::Paste:
            return lane ? vasData : vasData3;
        case Command::Delete:
            return lane ? vasData : alternates ? vasData3 : nullptr;
        default:
            return alternates ? vasData3 : nullptr;
        }
    }
    void editMenuDone(Command, SpreadGrid* grid) override {
        if (grid == vasData) upd = true;
        if (grid == vasData3) hoketuUpd = true;
    }
    // Screen hands the delete to editMenuDelete below, which empties the selected cells and keeps
    // the row. HideRows leaves the work to the menu, which hides whole rows.
    DeleteKind editMenuDeleteKind(SpreadGrid* grid) override {
        return grid == vasData ? DeleteKind::Screen : DeleteKind::HideRows;
    }
    void editMenuDelete(SpreadGrid* grid) override {
        const GridBlock b = grid->selBlock();
        grid->clearRange(b.col, b.row, b.col2, b.row2);
    }
    bool editMenuChecksPasteColumn(SpreadGrid* grid) override { return grid == vasData; }

    SpreadGrid* vasData;
    SpreadGrid* vasData3;
    QLineEdit* other;
    bool upd = false;
    bool hoketuUpd = false;
};

class EditMenuHeat : public ::testing::Test {
protected:
    void SetUp() override { screen = host.open(new TestHeatEditor); }
    // The focus must be on the lane grid before a handler is called, because editMenuGrid decides
    // by focus alone.
    void selectLane(int col, int row) {
        clickCell(*screen->vasData, col, row);
        screen->vasData->setFocus();
    }
    const QString warning = "貼り付け位置がずれています。";
    ScriptedMsgBox boxes;
    EditMenuHost host;
    TestHeatEditor* screen = nullptr;
};

// Copies "1-5" from column 5 and pastes it at column 6, row 3. Cancel must leave "3-6" there. The
// clipboard outlives the Cancel, so the second paste needs no new copy.
TEST_F(EditMenuHeat, PasteIntoAnotherColumnAsksAndPastesOnlyOnOk) {
    selectLane(5, 1);
    host.editMenu->mnuEditCopy_Click();
    EXPECT_EQ(host.editMenu->copyColumn(), 5);

    selectLane(6, 3);
    boxes.answer(vbCancel);
    host.editMenu->mnuEditPaste_Click();
    ASSERT_EQ(boxes.prompts(), QStringList{warning});
    EXPECT_EQ(boxes.last().title, "タイム入力チェック");
    // Cancel is the second button, so Enter alone does not paste into the wrong column.
    EXPECT_EQ(boxes.last().style, vbOKCancel + vbCritical + vbDefaultButton2);
    EXPECT_EQ(screen->vasData->text(6, 3), "3-6");

    boxes.answer(vbOK);
    host.editMenu->mnuEditPaste_Click();
    EXPECT_EQ(screen->vasData->text(6, 3), "1-5");
    EXPECT_TRUE(screen->upd);
}

// The row differs but the column is 5 both times, and only the column counts for the check.
TEST_F(EditMenuHeat, PasteIntoTheSameColumnAsksNothing) {
    selectLane(5, 1);
    host.editMenu->mnuEditCopy_Click();
    selectLane(5, 2);
    host.editMenu->mnuEditPaste_Click();
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(screen->vasData->text(5, 2), "1-5");
}

// The text comes from outside the menu, so no source column is known and 0 stands in for it. Grid
// columns are counted from 1, so even a paste into column 1 asks. The closing line break ends the
// row and is not part of the cell.
TEST_F(EditMenuHeat, PasteBeforeAnyCopyComparesWithColumnZero) {
    QApplication::clipboard()->setText("x\r\n");
    selectLane(1, 1);
    boxes.answer(vbOK);
    host.editMenu->mnuEditPaste_Click();
    EXPECT_EQ(boxes.prompts(), QStringList{warning});
    EXPECT_EQ(screen->vasData->text(1, 1), "x");
}

TEST_F(EditMenuHeat, TheFocusChoosesTheGridOfEachCommand) {
    selectLane(2, 2);
    host.editMenu->mnuEditDelete_Click();  // the screen's own delete
    EXPECT_EQ(screen->vasData->text(2, 2), "");
    EXPECT_TRUE(screen->upd);

    // The cell delete above left row 2 visible, so the check that follows would notice if Cut had
    // hidden it.
    host.editMenu->mnuEditCut_Click();  // nothing on the lane grid
    EXPECT_FALSE(screen->vasData->rowHidden(2));

    // With the focus in the line edit, Delete gets no grid, so the alternates flag must stay down.
    screen->other->setFocus();
    host.editMenu->mnuEditDelete_Click();
    EXPECT_FALSE(screen->hoketuUpd);

    // HideRows needs a whole row, hence the click on the row header and not on a cell.
    clickRowHeader(*screen->vasData3, 1);
    screen->vasData3->setFocus();
    host.editMenu->mnuEditDelete_Click();
    EXPECT_TRUE(screen->vasData3->rowHidden(1));
    EXPECT_TRUE(screen->hoketuUpd);
}

}  // namespace
