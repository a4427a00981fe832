#pragma once
// A results-list or points sheet as its builder made it, before it goes into the
// window's grid: the cell texts, the alignments and block lines of column 1, and the
// page ends the printing follows. Row and column numbers are the grid's (from 1).
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

class SpreadGrid;

struct BuiltSheet {
    // The grid as designed: its columns and 50 empty rows.
    explicit BuiltSheet(int columns = 21);

    int cols;
    std::vector<QStringList> rows;  // row r at r - 1, `cols` texts each
    QSet<int> col1Left;             // rows whose column-1 text is left-aligned
    QSet<int> col1Right;            // rows whose column-1 text is right-aligned
    std::vector<int> blockEnds;     // rows under which a block's line runs
    std::vector<int> pageEnds;      // the last row of each printed page
    bool built = false;             // false: never built (nothing to print)
    QString error;                  // the message of a build that stopped early

    int rowCount() const { return int(rows.size()); }
    // Grows or shrinks to `count` rows.
    void setRowCount(int count);
    void set(int col, int row, const QString& text);
    QString text(int col, int row) const;
    int pageCount() const { return built ? int(pageEnds.size()) : 0; }
    // "0" followed by "," and the last row of each page.
    QString pageRowsText() const;
};

// The designed captions of a results sheet (three blanks, then 1位 1位 … 10位 10位) or a
// points sheet (three blanks, then 1位 … 10位).
QStringList resultsSheetCaptions();
QStringList pointsSheetCaptions();

// Puts the sheet into the grid: size, texts, column-1 alignments and block lines.
void showBuiltSheet(SpreadGrid& grid, const BuiltSheet& sheet, const QStringList& captions);

// Adds the sheet's ruling to the grid, solid black, from the caption row to the last
// row: the line under each block in column 1, a bottom border on every cell of columns
// 2 onwards, and a right border on column 1 and on each place's side column (results)
// or on every column but the last (points). What the grid already carries stays.
void drawSheetRuling(SpreadGrid& grid, const BuiltSheet& sheet);

// Sets the print widths of columns 1 to widths.size() (in the grid's character units):
// each at least as given and wide enough for its widest text, caption included, so that
// no printed text runs into its neighbour. Returns the widths the columns had.
std::vector<double> setPrintWidths(SpreadGrid& grid, const std::vector<double>& widths);
// Puts back the widths setPrintWidths returned.
void restoreWidths(SpreadGrid& grid, const std::vector<double>& widths);
