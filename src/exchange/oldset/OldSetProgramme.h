#pragma once
// The classes (MCLASD.DAT: ten class slotTable), the programme (MEVNTD.DAT: ten events to
// a record, each with the 競技 diskette of its result file) and the record values (28
// files M<stroke><distance>.DAT, one per stroke and distance) of an old-system set,
// both ways.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

#include "exchange/oldset/OldSetRecord.h"
#include "exchange/oldset/OldSetSwimmers.h"

class Database;

// MCLASD.DAT: the names of class slotTable 1-5 and 6-10.
std::vector<OldRecord> classRecords(const ClassSlots& slotTable);
// MEVNTD.DAT: 60 records; `diskOf` gives the 競技 diskette of an event's result file.
// Events the set cannot hold as they are go to `notes`.
std::vector<OldRecord> eventRecords(Database& db, const ClassSlots& slotTable, const std::map<int, int>& diskOf,
                                    QStringList& notes);
// The 28 record-value files by their code ("10025" ...), from 新記録, and a file of its
// own code for a stroke and distance beyond them ("10300" for a 300 m freestyle), which
// the restore does not read back. A record of no stroke goes to `notes`.
std::map<QString, OldRecord> recordValueRecords(Database& db, QStringList& notes);

// The staged classes, events and record values as rows of クラス, プログラム and
// 新記録. Events are dated within the meet's period; the event id counter is raised.
void writeRestoredClasses(Database& db);
void writeRestoredEvents(Database& db, bool classes, const QString& startDate, const QString& endDate);
void writeRestoredRecordValues(Database& db, bool classes);
