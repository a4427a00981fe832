/*
 * Passes a cell's text through, or one blank when getText returns false.
 */
#include "common/SpreadGetText.h"

#include "platform/grid/SpreadGrid.h"

QString funSpreadGetText(const SpreadGrid& grid, int col, int row) {
    QString text;
    return grid.getText(col, row, text) ? text : QStringLiteral(" ");
}
