#pragma once
// Reports that lay out all their pages before drawing anything (the counting pass and
// the drawing pass walk the same layout, so the page count always equals the pages
// drawn): the pages a call asks for, and rows cut into pages of a fixed size.
#include <QtGlobal>

#include <functional>

class ReportTarget;

// Draws the pages first..last of a report of `count` pages: on the printer each of
// them, with a new page between two; on the preview page the first of them only.
void drawPagesOfWindow(ReportTarget& target, qint32 firstPage, qint32 lastPage, qint32 count,
                       const std::function<void(qint32 page)>& drawPage);

// Pages of `perPage` rows for n rows: the last page may be part-filled.
inline qint32 pagesOfRows(qint64 n, qint32 perPage) { return qint32((n + perPage - 1) / perPage); }

// The text that fits a column `widthMm` wide in the fixed-pitch report font of
// `points`: a single-byte character takes half the font size, a double-byte one the
// whole. A longer text is cut (a double-byte character cut in half becomes a blank),
// so that it never runs into the next column.
QString fitColumn(const QString& text, double widthMm, double points);
// The font size, from `points` down to `smallest`, at which a text fits a column
// `widthMm` wide in the fixed-pitch report font: `points` when it fits as it is,
// `smallest` when it fits at no size (fitColumn then cuts it).
double fittingFontSize(const QString& text, double widthMm, double points, double smallest);
