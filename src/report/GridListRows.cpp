/*
 * Picks the rows a grid report prints, in two passes: the first looks for a selected row, the
 * second collects.
 */
#include "report/GridListRows.h"

#include "platform/grid/SpreadGrid.h"

std::vector<int> gridListRows(const SpreadGrid& grid) {
    return gridListRows(grid.dataRowCount(), [&grid](int row) { return grid.isRowSelected(row); });
}

std::vector<int> gridListRows(int dataRows, const std::function<bool(int row)>& isSelected) {
    bool anySelected = false;
    // Stops at the first hit; without data rows the result is empty.
    for (int row = 1; row <= dataRows && !anySelected; ++row) anySelected = isSelected(row);

    std::vector<int> rows;
    for (int row = 1; row <= dataRows; ++row)
        if (!anySelected || isSelected(row)) rows.push_back(row);
    return rows;
}
