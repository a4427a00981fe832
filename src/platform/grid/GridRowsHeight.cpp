/*
 * Sums the height from size hints and the default row height, so rows given a height of their own
 * are not counted.
 */
#include "platform/grid/GridRowsHeight.h"

#include <QHeaderView>
#include <QScrollBar>

#include "platform/grid/GridView.h"
#include "platform/grid/SpreadGrid.h"

int gridHeightForRows(const SpreadGrid& grid, int rows) {
    const GridView* view = grid.view();
    int h = 2 * view->frameWidth() + view->horizontalHeader()->sizeHint().height();
    h += rows * view->verticalHeader()->defaultSectionSize();
    return h + view->horizontalScrollBar()->sizeHint().height();
}
