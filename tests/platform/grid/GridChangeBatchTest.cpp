// Cells set while a change batch lives are announced once, when it ends, as one block
// that covers them all; nothing is announced for cells that did not change, and rows
// dropped meanwhile are left out of the block.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "platform/grid/GridModel.h"
#include "platform/grid/SpreadGrid.h"

namespace {

struct Notice {
    int row, col, row2, col2;
    bool operator==(const Notice&) const = default;
};

Notice noticeOf(const QList<QVariant>& arguments) {
    const auto from = arguments.at(0).value<QModelIndex>();
    const auto to = arguments.at(1).value<QModelIndex>();
    return {from.row(), from.column(), to.row(), to.column()};
}

TEST(GridChangeBatch, CellsSetInABatchAreAnnouncedOnceAsOneBlock) {
    SpreadGrid grid;
    grid.setMaxCols(10);
    grid.setMaxRows(8);
    QSignalSpy changed(grid.model(), &QAbstractItemModel::dataChanged);
    {
        SpreadGrid::ChangeBatch batch(grid);
        grid.setText(3, 2, QStringLiteral("a"));
        grid.setText(7, 5, QStringLiteral("b"));
        {
            SpreadGrid::ChangeBatch inner(grid);
            grid.setText(2, 4, QStringLiteral("c"));
        }
        EXPECT_EQ(changed.count(), 0);
        EXPECT_EQ(grid.text(7, 5), QStringLiteral("b"));
    }
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(noticeOf(changed.takeFirst()), (Notice{1, 1, 4, 6}));

    // Outside a batch each cell is announced as it is set; an unchanged cell not at all.
    grid.setText(3, 2, QStringLiteral("a"));
    EXPECT_EQ(changed.count(), 0);
    grid.setText(1, 1, QStringLiteral("d"));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(noticeOf(changed.takeFirst()), (Notice{0, 0, 0, 0}));

    {
        SpreadGrid::ChangeBatch batch(grid);
        grid.setText(1, 1, QStringLiteral("d"));
    }
    EXPECT_EQ(changed.count(), 0);
}

TEST(GridChangeBatch, RowsDroppedDuringTheBatchAreLeftOutOfItsNotice) {
    SpreadGrid grid;
    grid.setMaxCols(4);
    grid.setMaxRows(8);
    QSignalSpy changed(grid.model(), &QAbstractItemModel::dataChanged);
    {
        SpreadGrid::ChangeBatch batch(grid);
        grid.setText(2, 3, QStringLiteral("a"));
        grid.setText(4, 8, QStringLiteral("b"));
        grid.setMaxRows(5);
    }
    ASSERT_GE(changed.count(), 1);
    EXPECT_EQ(noticeOf(changed.last()), (Notice{2, 1, 4, 3}));
}

}  // namespace
