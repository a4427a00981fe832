#include "platform/grid/Cp932LengthValidator.h"

#include "platform/text/Cp932.h"

Cp932LengthValidator::Cp932LengthValidator(int maxBytes, QObject* parent)
    : QValidator(parent), m_maxBytes(maxBytes) {}

QValidator::State Cp932LengthValidator::validate(QString& input, int&) const {
    if (m_maxBytes > 0 && cp932::byteLength(input) > m_maxBytes) return Invalid;
    return Acceptable;
}
