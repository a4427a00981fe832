#pragma once
// The result files of an old-system set (MR<nnn>D.DAT on the 競技 diskettes): one
// 256-byte record per heat and lane of an event, naming its swimmer, team and legs by
// their sequence numbers in the set, with its status, laps and seed time. The events
// are spread over the 競技 diskettes in programme order, a diskette taking at most 180
// files and 4600 records, an event's file never split.
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

#include "exchange/oldset/OldSetRecord.h"

class Database;
struct GameSetting;

// One event with a result file.
struct ResultFileEvent {
    int number = 0;
    int heats = 0;
    int lanes = 0;   // lanes per heat of its round
    int round = 0;   // old-system round code 1-5
    bool relay = false;
    int metres = 0;  // the race's distance
    int disk = 0;    // the 競技 diskette, from 1
};

// The events with a result file and their diskettes. `refusal` is set when the set
// would need more 競技 diskettes than the format can tell apart (nine).
struct ResultFilePlan {
    std::vector<ResultFileEvent> events;
    int disks = 1;
    QString refusal;
    std::map<int, int> diskDigits() const;  // event number -> last digit of its diskette
};
// Results the files cannot hold (a lane above its round's lanes, a heat above the
// event's heats) go to `notes`.
ResultFilePlan planResultFiles(Database& db, const GameSetting& gs, QStringList& notes);

// The copy's staged swimmer and team rows by key (copyStagedRows).
using StagedRows = std::map<QString, QByteArray>;

// The records of each event's file by event number, heat × lanes of them, read in one
// pass; the staged swimmers and teams of the copy give the sequence numbers. The set
// keeps a final time only as the lap at the race's distance: each event whose final
// times the restore would not find there is named in `notes`.
std::map<int, std::vector<OldRecord>> resultRecords(Database& db, const GameSetting& gs, const std::vector<ResultFileEvent>& events,
                                                   const StagedRows& staged, QStringList& notes);

// The staged result records as rows of 記録マスター, with their final times, splits,
// laps, status marks and new-record marks (judged against the restored records, the
// record names of the event's class). Rows of an event the restored programme lacks
// are left out and named in `notes` by event. DbError on failure.
void writeRestoredResults(Database& db, qint16 touchPad, QStringList& notes);
