#include "platform/text/TypedNumber.h"

#include "platform/text/NumericText.h"
#include "platform/text/TextWidth.h"

std::optional<qint32> TypedNumber::whole() const {
    if (kind != Kind::Number) return std::nullopt;
    return toInt32Rounded(value);
}

QString typedNumberText(const QString& typed) {
    // Full-width blanks are narrowed to single-byte ones before the blanks around go.
    const QString narrow = textwidth::narrow(typed);
    qsizetype first = 0, end = narrow.size();
    while (first < end && narrow[first] == u' ') ++first;
    while (end > first && narrow[end - 1] == u' ') --end;
    return narrow.mid(first, end - first);
}

TypedNumber readTypedNumber(const QString& typed) {
    const QString text = typedNumberText(typed);
    if (text.isEmpty()) return {};
    const std::optional<double> value = numericValue(text);
    if (!value) return {TypedNumber::Kind::Unreadable, 0};
    return {TypedNumber::Kind::Number, *value};
}
