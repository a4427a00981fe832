#pragma once
// Helpers for forms shown as child windows of the main window.
#include <QPoint>

class QWidget;

// Closes the form's child window (or the form itself when it has none), running its
// close handling; false when it stayed open.
bool unloadForm(QWidget* form);

// Gives the form's child window a fixed single border sized to the form, without
// minimise and maximise boxes; with `closeBox` false it has no close box either.
// With `place`, moves it there in the main window's client area. Nothing for a
// form that is no child window.
void fixChildWindow(QWidget* form, bool closeBox = true);
void fixChildWindow(QWidget* form, const QPoint& place, bool closeBox = true);
