#pragma once
// Helpers for forms shown as child windows of the main window.
class QWidget;

// Closes the form's child window (or the form itself when it has none), running its
// close handling; false when it stayed open.
bool unloadForm(QWidget* form);
