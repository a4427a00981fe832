#pragma once
// Text boxes whose text is checked when they are left (dates, numbers). A check that
// refuses what was typed gives the box back the value it held when it took the focus:
// after the message the box has the focus again with that value selected, ready to be
// typed over, and the operator's next keys never land in the control the focus was
// going to.
class QLineEdit;

// From now on, remembers what `box` holds each time it takes the focus.
void keepEnteredText(QLineEdit* box);
// The check of `box` refused its text (and said so): the box shows the text it held
// when it took the focus (as it is when nothing was remembered), selected, and keeps
// the focus.
void refuseBoxText(QLineEdit* box);
