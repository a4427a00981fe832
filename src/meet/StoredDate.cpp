#include "meet/StoredDate.h"

QDate storedDate(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    // "M" and "d" take one digit or two; the year is always four.
    for (const char* form : {"yyyy/M/d", "yyyy-M-d"}) {
        const QDate d = QDate::fromString(t, QLatin1String(form));
        if (d.isValid()) return d;
    }
    return {};
}
