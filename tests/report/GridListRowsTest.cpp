// Which grid rows a list printed from a screen's grid takes: the selected rows when
// any are selected, else every row holding data.
#include <gtest/gtest.h>

#include "platform/grid/GridTestSupport.h"
#include "report/GridListRows.h"

using namespace gridtest;

namespace {

class GridListRowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        grid.setMaxCols(3);
        grid.setMaxRows(8);
        fill(grid, {{"1", "a", "x"}, {"2", "b", "x"}, {"3", "c", "x"}, {"4", "d", "x"}, {"5", "e", "x"}});
        showGrid(grid);
    }
    SpreadGrid grid;
};

using Rows = std::vector<int>;

}  // namespace

TEST_F(GridListRowsTest, WithoutSelectedRowsEveryDataRowBelongs) {
    EXPECT_EQ(gridListRows(grid), (Rows{1, 2, 3, 4, 5}));
    clickCell(grid, 1, 2);
    clickCell(grid, 2, 3, Qt::ShiftModifier);  // cells, not whole rows
    EXPECT_EQ(gridListRows(grid), (Rows{1, 2, 3, 4, 5}));
}

TEST_F(GridListRowsTest, SelectedRowsAloneBelongInGridOrder) {
    clickRowHeader(grid, 4);
    EXPECT_EQ(gridListRows(grid), (Rows{4}));
    clickRowHeader(grid, 2, Qt::ShiftModifier);
    EXPECT_EQ(gridListRows(grid), (Rows{2, 3, 4}));

    clickRowHeader(grid, 3);
    clickRowHeader(grid, 7, Qt::ShiftModifier);  // rows beyond the data do not count
    EXPECT_EQ(gridListRows(grid), (Rows{3, 4, 5}));
}

TEST_F(GridListRowsTest, SelectionOnlyBeyondTheDataLeavesEveryDataRow) {
    clickRowHeader(grid, 7);
    EXPECT_EQ(gridListRows(grid), (Rows{1, 2, 3, 4, 5}));
}

TEST(GridListRows, ScatteredSelectionsKeepGridOrder) {
    const std::vector<bool> selected{false, false, true, false, true, false};  // rows 2 and 4
    EXPECT_EQ(gridListRows(5, [&](int row) { return selected[row]; }), (Rows{2, 4}));
}

TEST(GridListRows, EmptyGridHasNoRows) {
    EXPECT_TRUE(gridListRows(0, [](int) { return true; }).empty());
    SpreadGrid grid;
    EXPECT_TRUE(gridListRows(grid).empty());
}
