/*
 * Turns typed text into a number by narrowing it, trimming blanks and passing the rest to
 * numericValue, keeping blank and unreadable input apart.
 */
#include "platform/text/TypedNumber.h"

#include <algorithm>
#include <cmath>

#include "platform/text/NumericText.h"
#include "platform/text/TextWidth.h"

std::optional<qint32> TypedNumber::whole() const {
    if (kind != Kind::Number) return std::nullopt;
    const double w = std::trunc(value);
    // Tested after truncation, so 2147483647.9 still fits. The negated form also turns away NaN,
    // whose cast to qint32 would be undefined.
    if (!(w >= -2147483648.0 && w <= 2147483647.0)) return std::nullopt;
    return static_cast<qint32>(w);
}

qint32 typedWholeNumber(const QString& typed) { return readTypedNumber(typed).whole().value_or(0); }

QString typedNumberText(const QString& typed) {
    // Full-width blanks are narrowed to single-byte ones before the blanks around go.
    const QString narrow = textwidth::narrow(typed);
    qsizetype first = 0, end = narrow.size();
    while (first < end && narrow[first] == u' ') ++first;
    while (end > first && narrow[end - 1] == u' ') --end;
    return narrow.mid(first, end - first);
}

bool madeOfNumberCharacters(const QString& typed) {
    const QString narrow = textwidth::narrow(typed);
    // Judges characters, not their order: "1-2" passes, and so does an empty text.
    return std::all_of(narrow.begin(), narrow.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.' || c == u' ';
    });
}

TypedNumber readTypedNumber(const QString& typed) {
    const QString text = typedNumberText(typed);
    // Blank is settled before the conversion, so that it cannot end up as Unreadable.
    if (text.isEmpty()) return {};
    const std::optional<double> value = numericValue(text);
    if (!value) return {TypedNumber::Kind::Unreadable, 0};
    return {TypedNumber::Kind::Number, *value};
}
