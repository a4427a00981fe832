// What a grid shows and copies, its paste takes back, in every grid of every screen that
// has a list cell the operator can reach: every row, as the screen shows it on the meet,
// is copied by the grid (its Ctrl+C) and pasted over itself (its Ctrl+V). Nothing is
// refused and every cell shows what it showed. A grid none of whose rows holds a list's
// first item gets one, chosen in the cell's list as the operator chooses it, before its
// rows are copied.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QAbstractItemModel>
#include <QTest>

#include <algorithm>

#include "EveryScreenCases.h"
#include "platform/grid/GridTestSupport.h"
#include "platform/grid/GridView.h"
#include "platform/grid/SpreadGrid.h"

using gridtest::chooseListItem;

namespace {

// The code of a list item "code:label" (the whole text without a colon), blanks left out.
QString codeOf(const QString& item) {
    const qsizetype colon = item.indexOf(QLatin1Char(':'));
    return (colon < 0 ? item : item.left(colon)).trimmed();
}

// A list the operator can choose from.
bool isListCell(const SpreadGrid& grid, int col, int row) {
    const CellType type = grid.cellType(col, row);
    return type.kind == CellType::ComboBox && !type.items.isEmpty() && !grid.lock(col, row) && !grid.colHidden(col);
}

QList<int> listCells(const SpreadGrid& grid, int row) {
    QList<int> cols;
    for (int c = 1; c <= grid.maxCols(); ++c)
        if (isListCell(grid, c, row)) cols << c;
    return cols;
}

// A list cell of the row holding its list's first item, named or by its code (a screen
// may show it with a label of its own); 0 when none does.
int firstItemCell(const SpreadGrid& grid, int row) {
    for (int c : listCells(grid, row)) {
        const QString text = grid.text(c, row);
        if (!text.isEmpty() && codeOf(text) == codeOf(grid.cellType(c, row).items.first())) return c;
    }
    return 0;
}

QList<int> shownRows(const SpreadGrid& grid) {
    QList<int> rows;
    for (int r = 1; r <= grid.dataRowCount(); ++r)
        if (!grid.rowHidden(r)) rows << r;
    return rows;
}

// What the cell shows: its text without the blanks that pad it, or its check box.
QString shown(const SpreadGrid& grid, int col, int row) {
    const QModelIndex cell = grid.view()->model()->index(row - 1, col - 1);
    const QVariant check = cell.data(Qt::CheckStateRole);
    return check.isValid() ? QStringLiteral("check %1").arg(check.toInt()) : cell.data(Qt::DisplayRole).toString();
}

// Chooses the first item of the cell's list in its editor, as the operator does.
void chooseFirstItem(SpreadGrid& grid, int col, int row) {
    chooseListItem(grid, col, row, grid.cellType(col, row).items.first());
}

QString where(const SpreadGrid& grid, int col, int row) {
    return QStringLiteral("%1 row %2 %3").arg(grid.objectName()).arg(row).arg(grid.text(col, 0));
}

class EveryGridPastesBackTest : public EveryScreenTest {};

}  // namespace

TEST_P(EveryGridPastesBackTest, EveryRowPastesBackOverItself) {
    const ScreenCase& c = GetParam();
    QWidget* form = open(c);
    ASSERT_NE(form, nullptr) << c.form.toStdString() << " did not open; shown: "
                             << boxes.prompts().join(QStringLiteral(" | ")).toStdString();
    QApplication::processEvents();
    int gridsWithLists = 0;
    for (SpreadGrid* grid : form->findChildren<SpreadGrid*>()) {
        const QList<int> rows = shownRows(*grid);
        if (!grid->isEnabled() || rows.isEmpty() || std::none_of(rows.begin(), rows.end(), [&](int r) { return !listCells(*grid, r).isEmpty(); }))
            continue;
        ++gridsWithLists;
        if (std::none_of(rows.begin(), rows.end(), [&](int r) { return firstItemCell(*grid, r) != 0; })) {
            const int row = *std::find_if(rows.begin(), rows.end(), [&](int r) { return !listCells(*grid, r).isEmpty(); });
            chooseFirstItem(*grid, listCells(*grid, row).first(), row);
            ASSERT_NE(firstItemCell(*grid, row), 0) << where(*grid, listCells(*grid, row).first(), row).toStdString()
                                                    << " does not take its first item: "
                                                    << boxes.prompts().join(QStringLiteral(" | ")).toStdString();
        }
        for (const int row : shownRows(*grid)) {
            SCOPED_TRACE(where(*grid, 1, row).toStdString());
            QStringList before;
            for (int col = 1; col <= grid->maxCols(); ++col) before << shown(*grid, col, row);
            boxes.clear();
            QApplication::clipboard()->clear();
            grid->setSelection(-1, row, -1, row);
            grid->clipboardCopy();
            ASSERT_FALSE(QApplication::clipboard()->text().isEmpty());
            grid->clipboardPaste();
            EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(QStringLiteral(" | ")).toStdString();
            for (int col = 1; col <= grid->maxCols(); ++col)
                EXPECT_EQ(before[col - 1], shown(*grid, col, row)) << where(*grid, col, row).toStdString();
        }
    }
    if (gridsWithLists == 0) GTEST_SKIP() << "no grid with a list cell";
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryGridPastesBackTest, ::testing::ValuesIn(everyScreen()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return info.param.name.toStdString(); });
