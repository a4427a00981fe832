#include "report/PageWindow.h"

#include <QString>
#include <algorithm>
#include <cmath>

#include "common/ShiftJisText.h"
#include "platform/print/ReportTarget.h"

void drawPagesOfWindow(ReportTarget& target, qint32 firstPage, qint32 lastPage, qint32 count,
                       const std::function<void(qint32 page)>& drawPage) {
    const qint32 first = std::max<qint32>(firstPage, 1);
    const qint32 last = std::min(target.isPrinter() ? lastPage : first, count);
    for (qint32 page = first; page <= last; ++page) {
        if (page > first) target.newPage();
        drawPage(page);
    }
}

double fittingFontSize(const QString& text, double widthMm, double points, double smallest) {
    const int bytes = funStrLenB(text);
    if (bytes == 0) return points;
    // A byte takes half the size: the size at which the text is exactly the column's width.
    const double exact = widthMm / bytes * 2.0 * 72.0 / 25.4;
    return std::clamp(std::floor(exact * 4) / 4, smallest, points);
}

QString fitColumn(const QString& text, double widthMm, double points) {
    const double byteMm = points * 25.4 / 72.0 / 2.0;
    const int bytes = int(std::floor(widthMm / byteMm + 1e-9));
    if (bytes <= 0) return QString();
    // Every character takes at most two bytes: a short text fits without counting.
    if (text.size() * 2 <= bytes || funStrLenB(text) <= bytes) return text;
    QString cut = funStrLeftB(text, bytes);
    while (cut.endsWith(u' ')) cut.chop(1);
    return cut;
}
