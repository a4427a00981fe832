#pragma once
// A text box or a text cell that is full takes nothing more: an edit that would take it
// past its room (a key typed, a paste, a drop, an input method's text) is not taken. What
// it held stays as it was, the cursor where it was, and the operator is told, with the
// message the program gives a text too long for its place: "入力範囲外です。" (title
// "文字入力チェック"), once for each edit refused. So does a box of a number (a number box,
// a box that chooses an event, a heat, a swimmer): its room is a number of characters,
// checked on the whole text an edit would leave, never Qt's maximum length, which takes
// what fits of a paste without a word.
#include <functional>

class Cp932LengthValidator;
class QDropEvent;
class QLineEdit;
class QWidget;

// Says that an edit was refused for want of room.
void tellOutOfRoom();

// Says each input that `line` refuses from now on for want of room (its validator's, its
// length's); a refusal by the box's own rule within its room is that rule's to say.
void tellRefusedInput(QLineEdit* line);

// Says, by `tell` (the screen's message), each input that the own rule of `line` (the rule
// its room was given to, keepToRoom: a box that takes a whole number refuses a letter)
// refuses from now on, typed, pasted or dropped, so that none is dropped without a word. A
// refusal for want of room is said as such, not by `tell`.
void tellRuleRefusals(QLineEdit* line, std::function<void()> tell);
// Says the refusal of an input by the own rule of `line`: the words given it by
// tellRuleRefusals, or nothing.
void tellRuleRefused(QLineEdit* line);

// Keeps `line` to `chars` characters from now on, and says each edit it refuses for that;
// a drop is refused at the drop (platform/box/LineDrop.h). The rule the line had (its
// validator) goes on judging a text that fits. A text longer
// than that given to the line (a stored one) shows whole and may be edited within its
// length once given to the limit returned (allowHeld). Once for each line.
Cp932LengthValidator* keepToRoom(QLineEdit* line, int chars);

// Refuses a text dropped on `target`: the drag ends with nothing moved or copied, and the
// drop point's caret goes. The refusal is said by `tell` (by default, for want of room)
// once the drop is over (a message box shown while a drag is under way would be caught in
// the drag); an empty `tell` says nothing.
void refuseDrop(QWidget* target, QDropEvent* drop, std::function<void()> tell = tellOutOfRoom);
