#pragma once
// The grid's own printing: a block of a SpreadGrid drawn on a report target, with
// header and footer codes (GridPrintCodes.h), margins in twips, column and row
// headers, a border, grid lines, shaded headers and page breaks that repeat the
// column headers (and the repeated columns) on every page, on a portrait or a
// landscape page. Hidden rows and columns are left out. Columns that do not fit the
// page width go on to further pages. In black and white the cells' colours are left
// out; in colour their text and background colours print.
//
// While the pages are drawn a modal dialog shows the abort text with a cancel
// button; a cancel abandons the job, so nothing of it is printed.
#include <QColor>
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
    bool landscape = false;
    bool abortDialog = true;  // the dialog from which the print can be cancelled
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
    // The cell font made smaller (to 5 points at least) where the columns would not fit
    // the page width or the longest row range one page.
    bool shrinkToFit = false;
    // The room above and below a cell's text, in millimetres.
    double cellPadMm = 0.8;
    // Row ranges each printed from a page of its own, with its own header and footer (in
    // place of row1/row2, header and footer). A range longer than a page goes on over
    // further pages.
    struct RowRange {
        int row1 = 1, row2 = 1;
        QString header;
        QString footer;
    };
    std::vector<RowRange> rowRanges;
};

enum class GridPrintResult {
    Printed,
    Nothing,    // an empty block: no job was started
    Cancelled,  // cancelled from the dialog: the job was abandoned
    Failed,     // the target could not start or finish the job
};

// The grey of shaded headers.
QColor gridPrintShading();

// Draws the block on the target and ends the job.
GridPrintResult printGrid(const SpreadGrid& grid, const GridPrintOptions& options, ReportTarget& target);

// The rows and columns a print of the options covers, after hidden ones are left out.
std::vector<int> gridPrintRows(const SpreadGrid& grid, const GridPrintOptions& options);
std::vector<int> gridPrintCols(const SpreadGrid& grid, const GridPrintOptions& options);
