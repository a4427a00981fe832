#pragma once
// A box that takes a whole number from `bottom` to `top`, as QIntValidator takes it, where
// full-width digits typed (through the input method) become their ASCII digits as they
// are typed, as every box reads a typed number (common/TypedNumber.h).
#include <QIntValidator>

class TypedNumberValidator : public QIntValidator {
public:
    TypedNumberValidator(int bottom, int top, QObject* parent);
    State validate(QString& input, int& pos) const override;
};
