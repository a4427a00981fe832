#pragma once
// Runs a function on every cell of a selected block, a block of whole rows or whole
// columns counting from column 1 to the last column or from row 1 to the last row.
#include <QStringList>

#include "platform/grid/SpreadGrid.h"

template <class Fn>
void forEachBlockCell(const SpreadGrid& grid, GridBlock block, Fn fn) {
    if (block.col == -1) {
        block.col = 1;
        block.col2 = grid.maxCols();
    }
    if (block.row == -1) {
        block.row = 1;
        block.row2 = grid.maxRows();
    }
    for (int r = block.row; r <= block.row2; ++r)
        for (int c = block.col; c <= block.col2; ++c) fn(c, r);
}

// The texts of columns 1..`cols` of `row`.
inline QStringList rowTexts(const SpreadGrid& grid, int row, int cols) {
    QStringList texts;
    for (int c = 1; c <= cols; ++c) texts << grid.text(c, row);
    return texts;
}
