#pragma once
// Printing of the point sheets through the grid's own printing: a title block of
// the meet name, the sheet title and the class, and a footer of the print date,
// the product line and the page number. The grid looks as before after the
// print, also when the print fails: hand-typed tie corrections stay.
#include <QDateTime>
#include <QString>

#include <optional>

#include "platform/grid/GridPrint.h"

class ReportTarget;
class SpreadGrid;

// The sheet title codes ("/l/n/l/f2総  合") of a tab caption ("総合", "男子", "女子").
QString sheetTitleCode(const QString& tabCaption);
// The header text of a print.
QString pointPrintHeader(const QString& meetName, const QString& titleCode, const QString& classComboText);
// The footer text of a print made at `when`.
QString pointPrintFooter(const QDateTime& when);

// The last row whose rank (column 1) is the limit or better: walked from the
// bottom; MaxRows when none is.
int funPrintLastRow(const SpreadGrid& grid, int limit);

struct TotalsPrintRequest {
    QString header;
    QString footer;
    bool infoColumns = false;         // 情報印刷を行う: columns 6 to 17 and landscape
    bool printerLandscape = false;    // the printer's own orientation, used without the information columns
    std::optional<int> rankLimit;     // 印刷順位指定
};
// Prints a totals sheet (columns 1, 3, 4 and the information columns; the unit
// code and tie correction left out).
GridPrintResult printTotalsSheet(SpreadGrid& grid, const TotalsPrintRequest& request, ReportTarget& target);

// Prints rows 1 to `rows` of a detail sheet on landscape pages: rank, name and
// total on every page beside the event columns.
GridPrintResult printDetailSheet(SpreadGrid& grid, int rows, const QString& header, const QString& footer,
                                 ReportTarget& target);
