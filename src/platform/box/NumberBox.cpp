#include "platform/box/NumberBox.h"

NumberBox::NumberBox(QWidget* parent, std::function<void()> tellNoNumber)
    : LineBox(parent), m_tellNoNumber(std::move(tellNoNumber)) {}

void NumberBox::showStored(const QString& text) {
    m_stored = text;
    setText(text);
    enteredNow();
}

void NumberBox::refuseNoNumber() {
    if (m_tellNoNumber) m_tellNoNumber();
    showEntered();
}

bool NumberBox::kindTakes() {
    if (!number().unreadable()) return true;
    refuseNoNumber();
    return false;
}

std::optional<TypedNumber> NumberBox::taken() {
    const TypedNumber n = number();
    if (!n.unreadable() || text() == m_stored) return n;
    refuseNoNumber();
    holdFocus();
    return std::nullopt;
}
