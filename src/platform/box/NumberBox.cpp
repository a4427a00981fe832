#include "platform/box/NumberBox.h"

#include "platform/box/OutOfRoom.h"
#include "platform/grid/Cp932LengthValidator.h"

NumberBox::NumberBox(QWidget* parent, std::function<void()> tellNoNumber, int room)
    : LineBox(parent), m_tellNoNumber(std::move(tellNoNumber)), m_room(room) {
    if (room > 0) m_limit = keepToRoom(this, room);
}

void NumberBox::showStored(const QString& text) {
    m_stored = text;
    if (m_limit) m_limit->allowHeld(text);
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
