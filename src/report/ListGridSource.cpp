/*
 * Gives list reports the visible rows of a grid and the label part of a coded cell.
 */
#include "report/ListGridSource.h"

#include "platform/grid/SpreadGrid.h"
#include "report/GridListRows.h"

std::vector<int> shownListRows(const SpreadGrid& grid) {
    std::vector<int> rows;
    // Hidden rows count as unselected, so selecting only hidden ones still yields every visible
    // row.
    for (int row : gridListRows(grid.dataRowCount(), [&grid](int r) { return !grid.rowHidden(r) && grid.isRowSelected(r); }))
        if (!grid.rowHidden(row)) rows.push_back(row);
    return rows;
}

QString codeLabel(const QString& cell) {
    const qsizetype colon = cell.indexOf(u':');
    // Only the first colon splits: "1:A:B" gives "A:B".
    return colon < 0 ? cell : cell.mid(colon + 1);
}
