#pragma once
// A text box or a text cell that is full takes nothing more: an edit that would take it
// past its room (a key typed, a paste, a drop, an input method's text) is not taken. What
// it held stays as it was, the cursor where it was, and the operator is told, with the
// message the program gives a text too long for its place: "入力範囲外です。" (title
// "文字入力チェック"), once for each edit refused.
class QLineEdit;

// Says that an edit was refused for want of room.
void tellOutOfRoom();

// Says each input that `line` refuses from now on (its validator's, its length's).
void tellRefusedInput(QLineEdit* line);
