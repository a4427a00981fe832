#pragma once
// Form_Activate of a screen with an activation of its own: once the form sits in a child
// window of the main window, its own activation runs each time that window becomes the
// active one, after the Edit menu has been set for it (hookChildActivation).
#include <functional>

class QWidget;

// Call from showEvent; `hooked` remembers that it is done. `runNow`: the activation
// also runs at once.
void hookFormActivate(QWidget* form, bool& hooked, const std::function<void()>& formActivate, bool runNow);
