#pragma once
// The pages a report procedure draws of the pages it has, as the page contract asks:
// on the printer the pages first..last (a last page of 0 meaning every page), a new page
// started between two; on the preview page only the first page asked.
#include <QtGlobal>

#include <functional>

class ReportTarget;

// With the printer as target and a last page of 0, the caller's last page becomes the
// page count (before anything is drawn, also when nothing will be).
void settleLastPage(const ReportTarget& target, qint32 count, qint32& lastPage);

// Draws the pages of the window through drawPage(page), which returns false to end the
// report there. False when drawPage did.
bool drawPageWindow(ReportTarget& target, qint32 count, qint32 firstPage, qint32 lastPage,
                    const std::function<bool(qint32 page)>& drawPage);

// Pages of `perPage` rows for n rows: the last page may be part-filled.
inline qint32 pagesOfRows(qint64 n, qint32 perPage) { return qint32((n + perPage - 1) / perPage); }
