/*
 * Compares an edited text with the stored one and with the typing limits, to decide whether it
 * fits and which of the two strings is stored.
 */
#include "platform/text/HeldText.h"

#include <algorithm>

#include "platform/text/Cp932.h"

HeldText::HeldText(const QString& stored, int maxBytes, int maxChars)
    : m_stored(stored), m_maxBytes(maxBytes), m_maxChars(maxChars) {}

int HeldText::roomBytes() const {
    // With a limit of 10 and a stored text of 14 bytes the room is 14.
    return m_maxBytes > 0 ? std::max(m_maxBytes, int(cp932::byteLength(m_stored))) : 0;
}

int HeldText::roomChars() const { return m_maxChars > 0 ? std::max(m_maxChars, int(m_stored.size())) : 0; }

bool HeldText::fits(const QString& text) const {
    if (m_maxChars > 0 && text.size() > roomChars()) return false;
    return m_maxBytes <= 0 || cp932::byteLength(text) <= roomBytes();
}

bool HeldText::unchanged(const QString& shown) const { return withoutEndBlanks(m_stored) == withoutEndBlanks(shown); }

QString HeldText::toStore(const QString& shown) const { return unchanged(shown) ? m_stored : shown; }

QString withoutEndBlanks(const QString& text) {
    // Only U+0020 counts as a blank; a full-width space stays.
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == u' ') --n;
    return text.left(n);
}
