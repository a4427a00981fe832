#pragma once
// Printing the results of one heat straight from the result intake.
#include <QtGlobal>

class QWidget;

// Every page of heat `heat` of the event `uid` on the printer (or into a PDF file
// without one), portrait and monochrome, with the report options as the caller set
// them. False when no job could be started, nothing was found or the job was
// abandoned after a failure.
bool printHeatResults(QWidget* parent, qint32 uid, qint32 heat);
