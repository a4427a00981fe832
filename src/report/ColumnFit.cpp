#include "report/ColumnFit.h"

#include <algorithm>
#include <cmath>

#include "common/ShiftJisText.h"
#include "common/VbText.h"

QString fitColumn(const QString& text, int bytes) {
    if (bytes <= 0) return QString();
    return vbRTrim(funStrLenB(text) <= bytes ? text : funStrLeftB(text, bytes));
}

QString fitColumn(const QString& text, double widthMm, double points) {
    const double byteMm = points * 25.4 / 72.0 / 2.0;
    const int bytes = int(std::floor(widthMm / byteMm + 1e-9));
    // A text that fits is drawn as it is stored.
    if (bytes > 0 && (text.size() * 2 <= bytes || funStrLenB(text) <= bytes)) return text;
    return fitColumn(text, bytes);
}

double fittingFontSize(const QString& text, double widthMm, double points, double smallest) {
    const int bytes = funStrLenB(text);
    if (bytes == 0) return points;
    // A byte takes half the size: the size at which the text is exactly the column's width.
    const double exact = widthMm / bytes * 2.0 * 72.0 / 25.4;
    return std::clamp(std::floor(exact * 4) / 4, smallest, points);
}
