#pragma once
// Printing the start lists of the events just seeded, straight from the seeding screens.
class QWidget;

// The start lists of the events selected in the programme list, every heat, on the
// printer (or into a PDF file without one), portrait and monochrome. False when the
// print job was abandoned after a failure or no job could be started.
bool printSeededStartLists(QWidget* parent);
