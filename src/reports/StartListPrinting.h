#pragma once
// Printing the start lists of the events just seeded, straight from the seeding screens.
#include <QList>
#include <QtGlobal>

class QWidget;

// The start lists of the events just seeded (gsSeedUIDList), else of the events selected
// in the programme list, every heat, on the printer (or into a PDF file without one),
// portrait and monochrome. False when nothing was printed: no data (said before any
// printer or file is asked for), a failure, or no job could be started.
bool printSeededStartLists(QWidget* parent);

// The start lists of `uids`, every heat, in the preview window, as printSeededStartLists
// would print them. False when the preview did not open.
bool previewSeededStartLists(const QList<qint32>& uids);

// The start lists of `uids` (in this order) in the finals-seeding layout, one job per
// copy, as the finals seeding prints them. The selection it sets is put back after.
bool printFinalSeedStartLists(QWidget* parent, const QList<qint32>& uids, int copies);
