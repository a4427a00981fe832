#pragma once
// The new-records text file "NR" + yyMMdd + ".txt": the rows of the new-records list
// (the same events, rows and order) as comma-separated lines in CP932, one block per
// event (a blank line, the event line, the captions of an individual or a relay event,
// its rows), for other programs. An existing file of the name is replaced; the file is
// written whole or not at all.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "reports/NewRecordData.h"

// The lines of the file, without line ends.
QStringList newRecordFileLines(const std::vector<newrecords::EventRows>& events, const GameSetting& gs);

// Writes the file into the folder (a path with or without its trailing separator) for the
// events of the UIDs; without them, for the events chosen in the programme list. True
// when written. Otherwise it has said why: "該当ﾃﾞｰﾀがありません。" when no chosen event has
// a marked row, or the error (naming the file when it could not be written).
bool RptCsvNewRecord(const QString& folder, const std::optional<std::vector<qint32>>& uids = std::nullopt,
                     const QDate& today = QDate::currentDate());
