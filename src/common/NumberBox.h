#pragma once
// A box that takes a number, read as every box reads a typed number (common/TypedNumber.h).
// A text that is no number is never taken as a value (as 0, say): the box refuses it with
// its screen's message, shows again the value it held, selected, and keeps the focus, so
// that nothing is stored or reported saved from it.
#include <functional>

#include <QString>

class QLineEdit;

// True when `box` holds a number or nothing. Otherwise `tell` shows the screen's message,
// the box shows `held` (the value it held before it was typed in) with the focus, and the
// answer is false.
bool numberBoxTakes(QLineEdit* box, const QString& held, const std::function<void()>& tell);
