#include "platform/box/TextBox.h"

#include "platform/box/OutOfRoom.h"
#include "platform/grid/Cp932LengthValidator.h"

namespace {

// Keeps a one-line box to its bytes and to one line: a tab or a line break typed or pasted
// becomes a blank, one for each (a line break is CR LF, LF alone or CR alone).
class OneLineLimit final : public Cp932LengthValidator {
public:
    using Cp932LengthValidator::Cp932LengthValidator;
    State validate(QString& input, int& pos) const override {
        for (qsizetype at = input.indexOf(u"\r\n"); at >= 0; at = input.indexOf(u"\r\n", at)) {
            input.remove(at, 1);
            if (pos > at) --pos;
        }
        for (QChar& c : input)
            if (c == u'\t' || c == u'\r' || c == u'\n') c = u' ';
        return Cp932LengthValidator::validate(input, pos);
    }
};

}  // namespace

TextBox::TextBox(QWidget* parent, int maxBytes) : LineBox(parent) {
    setMaxBytes(maxBytes);
    tellRefusedInput(this);
}

void TextBox::setMaxBytes(int maxBytes) {
    m_maxBytes = maxBytes;
    auto* limit = new OneLineLimit(maxBytes, 0, this);
    setValidator(limit);
    delete m_limit;
    m_limit = limit;
    holdText(stored());
}

void TextBox::holdText(const QString& text) {
    m_held = HeldText(text, m_maxBytes);
    m_limit->allowHeld(text);
}

void TextBox::showStored(const QString& text) {
    holdText(text);
    setText(text);
    enteredNow();
}
