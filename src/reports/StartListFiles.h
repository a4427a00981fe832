#pragma once
// The start-list text files: for every event selected in the programme list a file
// "S" + event number + "-" + heat part + ".txt" in the chosen folder, holding the report
// text-file header and one line per lane of every heat in the range.
#include <QString>
#include <QStringList>

#include "reports/StartListData.h"

// The file name of an event: "S012-00.txt" for all heats (1-999), "S012-02-05.txt" for a
// range; with a clash suffix (1-98): "S12-00-1.txt".
QString startListFileName(qint32 eventNumber, qint32 firstHeat, qint32 lastHeat, int suffix = 0);

// The lines of an event's file, header included (without line ends).
QStringList startListFileLines(const startlist::Event& event, const GameSetting& gs, qint32 firstHeat,
                               qint32 lastHeat);

// Writes the files of the events of the UIDs (in event-number order) into folder for
// the heats first..last. False after a message.
bool writeStartListFiles(const QString& folder, const std::vector<qint32>& uids, qint32 first, qint32 last);

// Writes the files of the selected events into folder for the heats glPrtPara[1]..[2].
// False when nothing was selected, the settings can't be read, no free file name is
// left or an error stopped it (each said to the user except the empty selection);
// the files written before stay.
bool RptCsv01(const QString& folder);
