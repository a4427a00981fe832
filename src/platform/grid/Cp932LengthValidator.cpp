#include "platform/grid/Cp932LengthValidator.h"

Cp932LengthValidator::Cp932LengthValidator(int maxBytes, int maxChars, QObject* parent)
    : QValidator(parent), m_maxBytes(maxBytes), m_maxChars(maxChars), m_held(QString(), maxBytes, maxChars) {}

QValidator::State Cp932LengthValidator::validate(QString& input, int&) const {
    return m_held.fits(input) ? Acceptable : Invalid;
}

void Cp932LengthValidator::allowHeld(const QString& held) { m_held = HeldText(held, m_maxBytes, m_maxChars); }
