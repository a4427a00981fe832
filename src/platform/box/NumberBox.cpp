#include "platform/box/NumberBox.h"

#include <QValidator>

#include "platform/box/OutOfRoom.h"
#include "platform/grid/Cp932LengthValidator.h"

namespace {

// Refuses a text with a character no number is made of.
class NumberCharacters final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        return madeOfNumberCharacters(input) ? Acceptable : Invalid;
    }
};

}  // namespace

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

void NumberBox::refuseLettersAsTheyCome() {
    if (m_letters) return;
    m_letters = new NumberCharacters(this);
    // The room's limit watches every way in (keys, a paste, a drop, the input method) and
    // says its refusals; a box without a room gets one without a limit.
    if (!m_limit) m_limit = keepToRoom(this, 0);
    m_limit->judgeFirst(m_letters);
    tellRuleRefusals(this, m_tellNoNumber);
}

std::optional<TypedNumber> NumberBox::taken() {
    const TypedNumber n = number();
    if (!n.unreadable() || text() == m_stored) return n;
    refuseNoNumber();
    holdFocus();
    return std::nullopt;
}
