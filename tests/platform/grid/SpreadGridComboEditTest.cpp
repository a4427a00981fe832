// A drop-down cell that also takes typed text: an item chosen or any text
// typed reaches the cell, and pasted text is taken as it comes.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QSignalSpy>

#include "GridTestSupport.h"

using namespace gridtest;

namespace {

class SpreadGridComboEdit : public ::testing::Test {
protected:
    void SetUp() override {
        grid.setMaxCols(2);
        grid.setMaxRows(3);
        grid.setCellType(1, -1, CellType::comboEdit({"1:赤", "2:青"}));
        grid.setCellType(2, -1, CellType::comboBox({"1:赤", "2:青"}));
        showGrid(grid);
    }
    SpreadGrid grid;
};

TEST_F(SpreadGridComboEdit, TypedTextAndChosenItemsReachTheCell) {
    QSignalSpy changes(&grid, &SpreadGrid::Change);
    typeIntoCell(grid, 1, 1, "17");
    EXPECT_EQ(QStringLiteral("17"), grid.text(1, 1));
    EXPECT_EQ(1, changes.count());

    clickCell(grid, 1, 2);
    grid.setEditMode(true);
    auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->isEditable());
    // ↓ on the list is the grid's: it moves a row, choosing nothing.
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_FALSE(grid.isEditing());
    EXPECT_EQ(3, grid.activeRow());
    EXPECT_EQ(QString(), grid.text(1, 2));
    EXPECT_EQ(1, changes.count());
    // An item is chosen from the list opened.
    chooseListItem(grid, 1, 2, QStringLiteral("1:赤"));
    EXPECT_EQ(QStringLiteral("1:赤"), grid.text(1, 2));
    EXPECT_EQ(2, changes.count());
}

TEST_F(SpreadGridComboEdit, PasteTakesAnyTextOnlyWhereTypingIsAllowed) {
    EXPECT_EQ(1, grid.pasteText(1, 3, QStringLiteral("9\t9"), false));
    EXPECT_EQ(QStringLiteral("9"), grid.text(1, 3));
    EXPECT_EQ(QString(), grid.text(2, 3));  // a list-only cell refuses text that is no item
    EXPECT_EQ(QStringLiteral("x"), acceptCellText(CellType::comboEdit({"1:赤"}), QStringLiteral("x")));
    EXPECT_TRUE(acceptCellText(CellType::comboBox({"1:赤"}), QStringLiteral("x")).isNull());
}

}  // namespace
