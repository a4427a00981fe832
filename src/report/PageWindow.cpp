/*
 * Turns the requested page range into a loop over the pages that exist, with a page change before
 * each drawn page but the first.
 */
#include "report/PageWindow.h"

#include <algorithm>

#include "platform/print/ReportTarget.h"

void settleLastPage(const ReportTarget& target, qint32 count, qint32& lastPage) {
    if (target.isPrinter() && lastPage == 0) lastPage = count;
}

bool drawPageWindow(ReportTarget& target, qint32 count, qint32 firstPage, qint32 lastPage,
                    const std::function<bool(qint32 page)>& drawPage) {
    const qint32 first = std::max<qint32>(1, firstPage);
    // With 3 pages, a printer request for 2 to 9 draws 2 and 3; a first page beyond the count
    // draws nothing and still returns true.
    const qint32 last = std::min(count, target.isPrinter() ? (lastPage == 0 ? count : lastPage) : first);
    bool drawnAny = false;
    for (qint32 p = first; p <= last; ++p) {
        if (drawnAny) target.newPage();
        drawnAny = true;
        if (!drawPage(p)) return false;
    }
    return true;
}
