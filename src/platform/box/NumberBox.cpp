#include "platform/box/NumberBox.h"

NumberBox::NumberBox(QWidget* parent, std::function<void()> tellNoNumber)
    : LineBox(parent), m_tellNoNumber(std::move(tellNoNumber)) {}

void NumberBox::showStored(const QString& text) {
    setText(text);
    enteredNow();
}

bool NumberBox::kindTakes() {
    if (!number().unreadable()) return true;
    if (m_tellNoNumber) m_tellNoNumber();
    showEntered();
    return false;
}
