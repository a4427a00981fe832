#pragma once
// A box that the screen loads a number into from the meet or the settings and stores
// from. What is typed is read as every box reads a typed number (platform/text/TypedNumber.h):
// ASCII or full-width digits, sign and point, blanks around them. A text that is no
// number (letters, "1x"), typed, pasted or dropped, is never taken as a value (as 0, say):
// as the box is left, or before a key, button or close of its screen acts, the box says the
// screen's message, shows again the value it held, selected, and keeps the focus, so that
// nothing is stored or reported saved from it. A save reads the box through taken(), which
// refuses such a text the same way whichever box has the focus. A blank box is the
// screen's to judge.
//
// A box may have a room: the characters one may type there (full-width digits count one
// each). It is checked on the whole text an edit would leave, as a text box's is: what is
// typed, pasted or dropped past it is refused aloud (platform/box/OutOfRoom.h), the value
// held kept with the cursor where it was, never cut to what fits. A stored value longer
// than the room shows whole and may be edited within its length.
#include <functional>
#include <optional>

#include "platform/box/LineBox.h"
#include "platform/text/TypedNumber.h"

class Cp932LengthValidator;

class NumberBox : public LineBox {
    Q_OBJECT
public:
    // `tellNoNumber` shows the screen's message for a text that is no number; `room`: the
    // characters one may type, 0 for no limit.
    NumberBox(QWidget* parent, std::function<void()> tellNoNumber, int room = 0);

    BoxKind boxKind() const override { return BoxKind::Number; }
    // The characters one may type (0: no limit), a longer stored value aside.
    int room() const { return m_room; }

    // Shows a stored value: what the box holds from now on.
    void showStored(const QString& text);
    // The number the box holds, read.
    TypedNumber number() const { return readTypedNumber(text()); }
    // The number the box holds, for a save: read as number() reads it. A text that is no
    // number is refused as when the box is left (the screen's message, the value it held
    // shown again and selected, the focus in the box), and gives nothing: the save stops.
    // A stored value left as it was is never refused.
    std::optional<TypedNumber> taken();
    // From now on a character no number is made of (a letter: madeOfNumberCharacters),
    // typed, pasted or dropped, is refused as it comes, with the screen's message, whatever
    // room is left: the box keeps what it held, and a text that is no number never stands
    // in it to be refused only as it is left.
    void refuseLettersAsTheyCome();

protected:
    bool kindTakes() override;

private:
    // Says the refusal of a text that is no number, and shows the value held again.
    void refuseNoNumber();

    std::function<void()> m_tellNoNumber;
    QString m_stored;
    int m_room;
    Cp932LengthValidator* m_limit = nullptr;
    QValidator* m_letters = nullptr;
};
