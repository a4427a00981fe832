// Delete on a screen that saves at once (the class screen): a confirmed
// delete of the selected rows, then the save and the reload.
#include <gtest/gtest.h>

#include "EditMenuTestScreens.h"
#include "support/ScriptedMsgBox.h"

using namespace gridtest;

namespace {

// Stands in for a screen that stores a delete at once. It inherits rows 1 to 5, keyed 101 to 105,
// and a blank row 6. The save, the reload and the save's result are recorded or set here, so each
// test can tell how far a delete got.
class TestClassScreen : public TestMasterScreen {
public:
    TestClassScreen() { setObjectName("frmSetClass"); }
    // A null grid makes a command do nothing, so Copy, Paste and Delete are the commands left to
    // this screen.
    SpreadGrid* editMenuGrid(Command command) override {
        return command == Command::Insert || command == Command::Cut || command == Command::InsertCut ? nullptr
                                                                                                      : vasData;
    }
    DeleteKind editMenuDeleteKind(SpreadGrid*) override { return DeleteKind::HideAndSave; }
    // Runs after the rows are hidden, so a deleted row shows up as a key missing from the list.
    // The list is recorded even when the save is set to fail.
    bool editMenuSave() override {
        QStringList visible;
        for (int r = 1; r <= vasData->dataRowCount(); ++r)
            if (!vasData->rowHidden(r)) visible << QString::number(vasData->rowItemData(r));
        saved.append(visible);
        return saveSucceeds;
    }
    void editMenuReload() override { ++reloads; }
    bool saveSucceeds = true;
    QList<QStringList> saved;
    int reloads = 0;
};

class EditMenuClass : public ::testing::Test {
protected:
    void SetUp() override {
        screen = host.open(new TestClassScreen);
        grid = screen->vasData;
        grid->setFocus();
    }
    void pressDelete() {
        QTest::keyClick(grid->view(), Qt::Key_D, Qt::ControlModifier);
        QApplication::processEvents();
    }
    const QString question = "選択された行を削除します。よろしいですか？";
    ScriptedMsgBox boxes;
    EditMenuHost host;
    TestClassScreen* screen = nullptr;
    SpreadGrid* grid = nullptr;
};

// Rows 2 and 3 carry keys 102 and 103, so the save must see 101, 104 and 105.
TEST_F(EditMenuClass, ConfirmedDeleteHidesTheSelectedRowsSavesAndReloads) {
    clickRowHeader(*grid, 2);
    clickRowHeader(*grid, 3, Qt::ShiftModifier);
    boxes.answer(vbYes);
    pressDelete();
    ASSERT_EQ(boxes.prompts(), QStringList{question});
    // The second button of a Yes/No box is No, so a bare Enter deletes nothing.
    EXPECT_EQ(boxes.last().style, vbYesNo + vbQuestion + vbDefaultButton2);
    EXPECT_EQ(screen->saved, (QList<QStringList>{{"101", "104", "105"}}));
    EXPECT_EQ(screen->reloads, 1);
    // Only editMenuDone raises this flag, so it also shows that this path does not call it.
    EXPECT_FALSE(screen->upd);  // the save took care of it
}

TEST_F(EditMenuClass, WithoutWholeRowsOnlyTheActiveRowIsDeleted) {
    clickCell(*grid, 2, 4);
    boxes.answer(vbYes);
    pressDelete();
    EXPECT_EQ(screen->saved, (QList<QStringList>{{"101", "102", "103", "105"}}));
}

TEST_F(EditMenuClass, AnsweringNoChangesNothing) {
    clickRowHeader(*grid, 2);
    boxes.answer(vbNo);
    pressDelete();
    EXPECT_FALSE(grid->rowHidden(2));
    EXPECT_TRUE(screen->saved.isEmpty());
}

// The rows stay hidden because a reload is what would bring them back from the store, and it runs
// only after a successful save.
TEST_F(EditMenuClass, AFailedSaveLeavesTheRowsHiddenAndDoesNotReload) {
    screen->saveSucceeds = false;
    clickCell(*grid, 1, 1);
    boxes.answer(vbYes);
    pressDelete();
    EXPECT_TRUE(grid->rowHidden(1));
    EXPECT_EQ(screen->reloads, 0);
}

// Row 6 has neither text nor a key. No answer is queued, as the command must stop before it asks.
TEST_F(EditMenuClass, TheTrailingBlankRowIsNothingToDelete) {
    clickCell(*grid, 1, 6);
    pressDelete();
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_FALSE(grid->rowHidden(6));
}

// A whole row is selected, so it is the null grid that stops both commands and not a missing
// selection.
TEST_F(EditMenuClass, InsertAndCutDoNothingOnTheClassScreen) {
    clickRowHeader(*grid, 2);
    host.editMenu->mnuEditInsert_Click();
    host.editMenu->mnuEditCut_Click();
    EXPECT_EQ(grid->maxRows(), 6);
    EXPECT_FALSE(grid->rowHidden(2));
}

}  // namespace
