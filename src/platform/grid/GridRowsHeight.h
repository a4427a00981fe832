#pragma once
// How high a grid is to show a number of rows whole: the rule the screens that grow a
// grid to its rows share (the intake's result and lap grids, the heat editor's lanes).
class SpreadGrid;

// The height, in pixels, that `grid` needs to show its caption row and `rows` rows
// whole, with room for a horizontal scroll bar.
int gridHeightForRows(const SpreadGrid& grid, int rows);
