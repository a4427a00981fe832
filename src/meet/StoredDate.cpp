/*
 * Dates are compared through their normalised text, so valid dates and texts without a date share
 * one string comparison.
 */
#include "meet/StoredDate.h"

#include "platform/text/TypedDate.h"

QDate storedDate(const QString& text) { return readTypedDate(text).value_or(QDate()); }

QString storedDateText(const QString& text) {
    const QDate d = storedDate(text);
    return d.isValid() ? d.toString(QStringLiteral("yyyy/MM/dd")) : text.trimmed();
}

bool sameStoredDate(const QString& a, const QString& b) { return storedDateText(a) == storedDateText(b); }
