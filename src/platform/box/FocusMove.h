#pragma once
// Whether a box's focus event is a move of the operator's. The focus coming back after a
// message box, a popup or another window had the keys (the window made active again), and
// the focus leaving for one, are no entry into the box nor a departure from it: what a
// screen does as a box is entered or left (selects its text, trims it, checks it) waits
// for the operator's own move, so that the key typed after a message box was answered goes
// where the cursor stood.
class QEvent;

// True for a focus-in or focus-out event the operator's move caused.
bool isOperatorsFocusMove(const QEvent* focusEvent);
