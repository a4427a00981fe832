#include "common/TypedNumberValidator.h"

#include "common/ShiftJisText.h"

TypedNumberValidator::TypedNumberValidator(int bottom, int top, QObject* parent) : QIntValidator(bottom, top, parent) {}

QValidator::State TypedNumberValidator::validate(QString& input, int& pos) const {
    // Digits narrow one character for one: the cursor keeps its place.
    const QString narrow = funToNarrow(input);
    if (narrow.size() == input.size()) input = narrow;
    return QIntValidator::validate(input, pos);
}
