#pragma once
// The data-maintenance windows open at the top left corner of the main window's client
// area with the outer size laid out in twips (border and caption included).
class QWidget;

// Sizes the form for its window before it is shown.
void sizeMaintenanceWindow(QWidget* form, int widthTwips, int heightTwips);
// At its first showing: places the window and gives the form the size that leaves the
// window its laid-out outer size within the frame it got.
void placeMaintenanceWindow(QWidget* form, int widthTwips, int heightTwips);
