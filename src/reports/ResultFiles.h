#pragma once
// The result text files of the competition print dialog:
// - results by heat: "K" + event number + "-" + heat + ".txt", one file per event and heat,
//   every row of the heat's lanes in lane order with its place in the heat;
// - results by event: "R" + event number + ".txt", one file per event, its rows in result
//   order with their places in the event.
// Each file starts with the report text-file header (kind 2 or 3). An existing file is
// never replaced: a counter goes into the name, and the writer gives up with a message
// when none is left. Nothing is written to the meet.
#include <QString>
#include <QStringList>
#include <QtGlobal>

// "K005-02.txt"; with a counter (1-98) "K5-02-1.txt".
QString resultsByHeatFileName(qint32 eventNumber, qint32 heat, int counter = 0);
// "R007.txt"; with a suffix (1-99) "R007-1.txt".
QString resultsByEventFileName(qint32 eventNumber, int suffix = 0);

// Appends the lap slots laps[1] … laps[last] to the line, each followed by ","; a slot
// that is exactly "99:99.99" appends only ",". Slots are not trimmed.
void subAppendLapCsv(QString& line, const QStringList& laps);

// Writes the results-by-heat files of the events the selection chooses (a SELECT of
// programme rows ending in its WHERE clause, as funRptSelectSQL makes it): heat 0 every
// heat, n > 0 heat n of the events that have n heats. False after a message, or when
// the selection finds no event; the files written before stay.
bool writeResultsByHeatFiles(const QString& folder, qint32 heat, const QString& selection);
// The same for the events selected in the programme list; False without a message when
// none is selected.
bool RptCsv02(const QString& folder, qint32 heat);

// Writes the results-by-event files of the events the selection chooses; lapFlag 1
// appends the 60 lap fields to every line. False as above.
bool writeResultsByEventFiles(const QString& folder, int lapFlag, const QString& selection);
bool RptCsv03(const QString& folder, int lapFlag);

// Installs both writers in the competition print dialog's file buttons. Start-up calls
// it once; calling it again does no harm.
void registerResultFiles();
