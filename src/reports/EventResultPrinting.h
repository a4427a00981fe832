#pragma once
// Printing the results by event straight from a screen (the intake, the finals
// seeding), without the print dialog.
#include <QList>
#include <QtGlobal>

class QWidget;

// The results by event of `uids` (printed in event-number order), with laps
// ("Rpt030504") or without ("Rpt030501"), every page, on the printer (or into a PDF
// file without one), portrait and monochrome. The other print options are those last
// set. False when nothing was printed: no data, a failure (its message shown) or no job.
bool printEventResults(QWidget* parent, const QList<qint32>& uids, bool withLaps);
