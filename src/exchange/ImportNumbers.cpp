/*
 * Reads numbers digit by digit into 64 bits. importNumber does the strict parsing; the range check
 * and the error-list reading both call it and differ only in what they do with its result.
 */
#include "exchange/ImportNumbers.h"

#include "common/VbText.h"

namespace {
constexpr qsizetype kMaxDigits = 18;  // every 18-digit number fits in 64 bits
}

std::optional<qint64> importNumber(QStringView field, std::optional<qint64> blank) {
    const QString digits = vbTrim(field);
    if (digits.isEmpty()) return blank;
    // Characters are counted, leading zeros included, so 19 digits are refused even when their
    // value is small.
    if (digits.size() > kMaxDigits) return std::nullopt;
    qint64 value = 0;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

qint64 importListedNumber(QStringView field) {
    const QString text = vbTrim(field);
    const bool negative = text.startsWith(u'-');
    const bool sign = negative || text.startsWith(u'+');
    const auto value = importNumber(sign ? QStringView(text).mid(1) : QStringView(text), std::nullopt);
    if (!value) return 0;
    return negative ? -*value : *value;
}

std::optional<qint64> importNumberIn(QStringView field, qint64 min, qint64 max, std::optional<qint64> blank) {
    const auto value = importNumber(field, blank);
    // The value given for a blank field is range-checked too: with min 1, a blank read as 0 gives
    // no number.
    if (!value || *value < min || *value > max) return std::nullopt;
    return value;
}
