#pragma once
// The grid's own printing: a block of a SpreadGrid drawn on a report target, with
// header and footer codes (GridPrintCodes.h), margins in twips, column and row
// headers, a border, grid lines and page breaks that repeat the column headers
// (and the repeated columns) on every page. Hidden rows and columns are left out.
// Columns that do not fit the page width go on to further pages.
#include <QString>
#include <vector>

class ReportTarget;
class SpreadGrid;

struct GridPrintOptions {
    // The block: rows row1..row2 and columns col1..col2; -1 for the last row or
    // column (the last one holding data when `dataAreaOnly`, else MaxRows/MaxCols).
    // Row 0 and column 0 in the block stand for the column and row headers.
    int row1 = 1, row2 = -1;
    int col1 = 1, col2 = -1;
    bool dataAreaOnly = true;
    bool colHeaders = true;
    bool rowHeaders = true;
    bool border = true;
    bool gridLines = true;
    bool shadowHeaders = true;
    bool color = false;
    bool landscape = false;  // asked of the printer; the page itself is laid out as the target draws
    // Margins in twips (1440 to the inch).
    int marginLeft = 1440, marginRight = 1440, marginTop = 1440, marginBottom = 1440;
    QString header;
    QString footer;
    QString jobName = QStringLiteral("印刷");
    QString abortText = QStringLiteral("印刷の中止");
    // Columns printed at the left of every page besides the block (such as rank and name).
    std::vector<int> repeatCols;
    double fontSize = 9;
    QString fontName = QStringLiteral("ＭＳ ゴシック");
};

// Draws the block on the target and ends the job. False when nothing could be
// printed (an empty block) or the target refused the job.
bool printGrid(const SpreadGrid& grid, const GridPrintOptions& options, ReportTarget& target);

// The rows and columns a print of the options covers, after hidden ones are left out.
std::vector<int> gridPrintRows(const SpreadGrid& grid, const GridPrintOptions& options);
std::vector<int> gridPrintCols(const SpreadGrid& grid, const GridPrintOptions& options);
