#include "platform/grid/Cp932LengthValidator.h"

#include <algorithm>

#include "platform/text/Cp932.h"

Cp932LengthValidator::Cp932LengthValidator(int maxBytes, QObject* parent)
    : QValidator(parent), m_maxBytes(maxBytes) {}

QValidator::State Cp932LengthValidator::validate(QString& input, int&) const {
    if (m_maxBytes > 0 && cp932::byteLength(input) > std::max(m_maxBytes, m_heldBytes)) return Invalid;
    return Acceptable;
}

void Cp932LengthValidator::allowHeld(const QString& held) { m_heldBytes = int(cp932::byteLength(held)); }
