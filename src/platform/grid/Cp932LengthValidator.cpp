/*
 * Judges an edit in a fixed order, m_first, then the room, then m_within, and remembers whether
 * the room was what refused it.
 */
#include "platform/grid/Cp932LengthValidator.h"

Cp932LengthValidator::Cp932LengthValidator(int maxBytes, int maxChars, QObject* parent, const QValidator* within)
    : QValidator(parent), m_maxBytes(maxBytes), m_maxChars(maxChars), m_held(QString(), maxBytes, maxChars),
      m_within(within) {}

QValidator::State Cp932LengthValidator::validate(QString& input, int& pos) const {
    if (m_first && m_first->validate(input, pos) == Invalid) {
        // Clears what an earlier call left, so this refusal is not reported as one of length.
        m_refusedForRoom = false;
        return Invalid;
    }
    m_refusedForRoom = !m_held.fits(input);
    if (m_refusedForRoom) return Invalid;
    return m_within ? m_within->validate(input, pos) : Acceptable;
}

void Cp932LengthValidator::allowHeld(const QString& held) { m_held = HeldText(held, m_maxBytes, m_maxChars); }
