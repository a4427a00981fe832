#pragma once
// Centring a form.
class QWidget;

// Moves a window to the centre of its screen, and a form inside the main window's
// workspace to the centre of the workspace. A minimised or maximised form stays.
void subFormCenter(QWidget* form);
