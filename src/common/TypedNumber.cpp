/*
 * Reads a number typed by the operator: the text is narrowed and trimmed first, so blank input
 * gives a default TypedNumber, while text that has no numeric reading is told apart as Unreadable.
 */
#include "common/TypedNumber.h"

#include "common/NumericText.h"
#include "common/ShiftJisText.h"
#include "common/VbText.h"

std::optional<qint32> TypedNumber::whole() const {
    if (kind != Kind::Number) return std::nullopt;
    return toInt32Rounded(value);
}

QString typedNumberText(const QString& typed) { return vbTrim(funToNarrow(typed)); }

TypedNumber readTypedNumber(const QString& typed) {
    const QString text = typedNumberText(typed);
    if (text.isEmpty()) return {};
    const std::optional<double> value = numericValue(text);
    if (!value) return {TypedNumber::Kind::Unreadable, 0};
    return {TypedNumber::Kind::Number, *value};
}
