// Block selection, the clipboard and the row operations of a SpreadGrid,
// driven through its headers, cells and keys.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QScrollBar>

#include "GridTestSupport.h"

using namespace gridtest;

namespace {

// Rows 5 and 6 stay empty below four rows of data, so the last data row differs from the last row.
// Each data row also carries a number, 101 to 104, by which it is recognised after it has moved.
class SpreadGridBlock : public ::testing::Test {
protected:
    void SetUp() override {
        grid.setMaxCols(3);
        grid.setMaxRows(6);
        fill(grid, {{"a1", "b1", "c1"}, {"a2", "b2", "c2"}, {"a3", "b3", "c3"}, {"a4", "b4", "c4"}});
        for (int r = 1; r <= 4; ++r) grid.setRowItemData(r, 100 + r);
        showGrid(grid);
    }
    SpreadGrid grid;
};

TEST_F(SpreadGridBlock, HeadersSelectWholeRowsAndColumns) {
    clickRowHeader(grid, 2);
    clickRowHeader(grid, 4, Qt::ShiftModifier);
    // A column of -1 stands for whole rows, as a row of -1 does for whole columns below.
    EXPECT_EQ(grid.selBlock(), (GridBlock{-1, 2, -1, 4}));
    EXPECT_TRUE(grid.isRowSelected(3));
    EXPECT_FALSE(grid.isRowSelected(5));

    clickColHeader(grid, 2);
    EXPECT_EQ(grid.selBlock(), (GridBlock{2, -1, 2, -1}));
    EXPECT_EQ(grid.blockRows(grid.selBlock()), (std::pair{1, 4}));  // up to the last data row

    clickCell(grid, 1, 1);
    clickCell(grid, 2, 3, Qt::ShiftModifier);
    EXPECT_EQ(grid.selBlock(), (GridBlock{1, 1, 2, 3}));
}

TEST_F(SpreadGridBlock, CopyAndPasteAgreeThroughTheClipboard) {
    clickCell(grid, 1, 1);
    clickCell(grid, 2, 2, Qt::ShiftModifier);
    pressKey(grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "a1\tb1\r\na2\tb2\r\n");

    QSignalSpy changes(&grid, &SpreadGrid::Change);
    clickCell(grid, 2, 5);
    pressKey(grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid.text(2, 5), "a1");
    EXPECT_EQ(grid.text(3, 5), "b1");
    EXPECT_EQ(grid.text(2, 6), "a2");
    EXPECT_EQ(grid.text(3, 6), "b2");
    EXPECT_EQ(changes.count(), 4);  // a paste is the user's change
}

TEST_F(SpreadGridBlock, CopyOfWholeRowsLeavesHiddenRowsAndColumnsOut) {
    grid.setRowHidden(2, true);
    grid.setColHidden(3, true);
    grid.setSelection(-1, 1, -1, 3);
    grid.clipboardCopy();
    EXPECT_EQ(QApplication::clipboard()->text(), "a1\tb1\r\na3\tb3\r\n");
}

TEST_F(SpreadGridBlock, PasteSkipsHiddenRowsLockedCellsAndCellsOffTheSheet) {
    grid.setRowHidden(5, true);
    grid.setLock(2, 4, true);
    grid.setCellType(3, -1, CellType::edit(2));
    QApplication::clipboard()->setText("x\ty\tzz\tw\r\np\tq\tr\r\nm\r\n");  // 3 rows, 4 cells wide
    grid.setActiveCell(1, 4);
    grid.clipboardPaste();
    EXPECT_EQ(grid.text(1, 4), "x");
    EXPECT_EQ(grid.text(2, 4), "b4");   // locked
    EXPECT_EQ(grid.text(3, 4), "zz");   // within its two bytes
    EXPECT_EQ(grid.text(1, 5), "");     // hidden row skipped
    EXPECT_EQ(grid.text(1, 6), "p");
    EXPECT_EQ(grid.maxRows(), 6);       // the third line falls off the sheet
}

TEST_F(SpreadGridBlock, InsertDeleteAndMoveCarryEverythingOfARow) {
    grid.setText(0, 3, "*");
    grid.setRowHidden(3, true);
    grid.setRowCut(3, true);

    grid.insertRows(2, 2);
    EXPECT_EQ(grid.maxRows(), 8);
    EXPECT_EQ(column(grid, 1), (QStringList{"a1", "", "", "a2", "a3", "a4", "", ""}));
    EXPECT_EQ(grid.rowItemData(5), 103);
    EXPECT_TRUE(grid.rowHidden(5));
    // The view counts rows from 0, so grid row 5 is its row 4. Its row 2, where the hidden row
    // stood before the insertion, must show again.
    EXPECT_TRUE(grid.view()->isRowHidden(4));
    EXPECT_FALSE(grid.view()->isRowHidden(2));

    grid.moveRows(5, 1, 2);  // the hidden, marked row to row 2
    EXPECT_EQ(column(grid, 1).mid(0, 3), (QStringList{"a1", "a3", ""}));
    EXPECT_EQ(grid.text(0, 2), "*");
    EXPECT_EQ(grid.rowItemData(2), 103);
    EXPECT_TRUE(grid.rowCut(2));
    EXPECT_TRUE(grid.view()->isRowHidden(1));

    // After the move the two blank rows stand at 3 and 4; deleting them brings a2 up to row 3 with
    // its own number 102, not hidden.
    grid.deleteRows(3, 2);
    EXPECT_EQ(grid.maxRows(), 6);
    EXPECT_EQ(column(grid, 1), (QStringList{"a1", "a3", "a2", "a4", "", ""}));
    EXPECT_EQ(grid.rowItemData(3), 102);
    EXPECT_FALSE(grid.rowHidden(3));
    EXPECT_EQ(grid.dataRowCount(), 4);
}

TEST_F(SpreadGridBlock, MoveRangeMovesTextsAndEmptiesTheSource) {
    // The source is columns 1 to 2 of rows 1 to 2, and the target's top left cell is column 2, row
    // 5, so b2 goes from (2, 2) to (3, 6).
    grid.moveRange(1, 1, 2, 2, 2, 5);
    EXPECT_EQ(grid.text(1, 1), "");
    EXPECT_EQ(grid.text(2, 2), "");
    EXPECT_EQ(grid.text(2, 5), "a1");
    EXPECT_EQ(grid.text(3, 6), "b2");
    EXPECT_EQ(grid.text(3, 1), "c1");
}

TEST_F(SpreadGridBlock, SortOrdersRowsByKeysNumbersAsNumbers) {
    fill(grid, {{"2", "b", "x"}, {"10", "a", "y"}, {"2", "a", "z"}, {"1", "c", "w"}});
    grid.setRowHidden(2, true);
    // Column 1 decides and column 2 breaks ties: 1, then 2 with a, 2 with b, then 10, which as
    // text would come before 2. The refill replaced only texts, so 102 still names the hidden row
    // holding 10.
    grid.sort(1, 4, {{1, true}, {2, true}});
    EXPECT_EQ(column(grid, 3).mid(0, 4), (QStringList{"w", "z", "x", "y"}));
    EXPECT_EQ(grid.rowItemData(1), 104);
    EXPECT_EQ(grid.rowItemData(4), 102);
    EXPECT_TRUE(grid.rowHidden(4));
    EXPECT_TRUE(grid.view()->isRowHidden(3));
    // Only column 1 counts now, so z and x, both 2, keep the order the first sort left them in.
    grid.sort(1, 4, {{1, false}});
    EXPECT_EQ(column(grid, 3).mid(0, 4), (QStringList{"y", "z", "x", "w"}));  // stable among equals
}

TEST_F(SpreadGridBlock, ShrinkingAndGrowingTheSheet) {
    grid.setMaxRows(2);
    EXPECT_EQ(grid.dataRowCount(), 2);
    grid.setMaxRows(0);
    grid.setMaxRows(1);
    EXPECT_EQ(grid.text(1, 1), "");
    EXPECT_EQ(grid.rowItemData(1), 0);
    QString t;
    // Row 2 is off the sheet, so getText fails; row 1 exists again, so reading it succeeds though
    // it is empty.
    EXPECT_FALSE(grid.getText(1, 2, t));
    EXPECT_TRUE(grid.getText(1, 1, t));
}

}  // namespace

namespace {

// With one column, a cell and its whole row cover the same cells, so only the -1 columns tell the
// two selections apart. Down then returns to a single cell, one row on.
TEST(SpreadGridOneColumn, RowHeadersSelectWholeRowsEvenWithOneColumn) {
    SpreadGrid grid;
    grid.setMaxCols(1);
    grid.setMaxRows(3);
    showGrid(grid);
    clickCell(grid, 1, 2);
    EXPECT_EQ(grid.selBlock(), (GridBlock{1, 2, 1, 2}));
    clickRowHeader(grid, 2);
    EXPECT_EQ(grid.selBlock(), (GridBlock{-1, 2, -1, 2}));
    QTest::keyClick(grid.view(), Qt::Key_Down);
    EXPECT_EQ(grid.selBlock(), (GridBlock{1, 3, 1, 3}));
}

}  // namespace

namespace {

TEST(SpreadGridFrozen, FrozenColumnsStayInViewAndAnswerClicks) {
    SpreadGrid grid;
    grid.setMaxCols(30);
    grid.setMaxRows(5);
    for (int c = 1; c <= 30; ++c) grid.setColWidth(c, 10);
    grid.setText(1, 2, "name");
    grid.setRowHidden(3, true);
    grid.setColsFrozen(1);
    showGrid(grid);
    EXPECT_EQ(grid.colsFrozen(), 1);

    auto* overlay = grid.view()->findChild<GridView*>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->isVisible());
    // The overlay's indexes count from 0: column 0 is the frozen grid column 1, and row 2 is the
    // hidden grid row 3.
    EXPECT_FALSE(overlay->isColumnHidden(0));
    EXPECT_TRUE(overlay->isColumnHidden(1));
    EXPECT_TRUE(overlay->isRowHidden(2));

    grid.showCell(30, 1);  // scrolled sideways: column 1 is still on the overlay
    ASSERT_GT(grid.view()->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(overlay->columnViewportPosition(0), 0);

    QSignalSpy clicks(&grid, &SpreadGrid::Click);
    // Index (1, 0) is grid column 1, row 2. The click lands on the overlay, yet it must come out
    // once as the grid's own Click and move the active cell.
    const QPoint at = overlay->visualRect(overlay->model()->index(1, 0)).center();
    QTest::mouseClick(overlay->viewport(), Qt::LeftButton, {}, at);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks[0], (QVariantList{1, 2}));
    EXPECT_EQ(grid.activeRow(), 2);
    EXPECT_EQ(grid.activeCol(), 1);

    grid.setColsFrozen(0);
    EXPECT_FALSE(overlay->isVisible());
}

}  // namespace
