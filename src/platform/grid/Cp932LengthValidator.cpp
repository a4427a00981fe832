#include "platform/grid/Cp932LengthValidator.h"

Cp932LengthValidator::Cp932LengthValidator(int maxBytes, QObject* parent)
    : QValidator(parent), m_maxBytes(maxBytes), m_held(QString(), maxBytes) {}

QValidator::State Cp932LengthValidator::validate(QString& input, int&) const {
    return m_held.fits(input) ? Acceptable : Invalid;
}

void Cp932LengthValidator::allowHeld(const QString& held) { m_held = HeldText(held, m_maxBytes); }
