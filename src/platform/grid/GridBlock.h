#pragma once
// A rectangle of grid cells, 1-based. In a selection, col and col2 are -1 when
// whole rows are selected, row and row2 -1 when whole columns are selected.
struct GridBlock {
    int col = 0;
    int row = 0;
    int col2 = 0;
    int row2 = 0;

    bool wholeRows() const { return col == -1; }
    bool wholeCols() const { return row == -1; }
    bool operator==(const GridBlock&) const = default;
};
