#pragma once
// What the screens of this folder share as child windows of the main window:
// activation (restore the window, set the Edit menu for it) and the Edit menu
// popped up over a grid.
#include <QPoint>

class QWidget;

// Once the form sits in a child window: runs Form_Activate whenever that
// window becomes the active one (and now, when it already is). Call from showEvent.
void hookChildActivation(QWidget* form, bool& hooked);
// Restores the form's child window and enables the Edit menu for the form.
void activateChild(QWidget* form);
// Pops up the main window's Edit menu at a global position.
void popupEditMenu(QWidget* form, const QPoint& globalPos);
