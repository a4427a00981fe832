#pragma once
// Reads a grid cell for the screens and reports.
#include <QString>

class SpreadGrid;

// The cell's text; a single blank " " when the grid has no such cell.
QString funSpreadGetText(const SpreadGrid& grid, int col, int row);
