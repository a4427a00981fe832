#pragma once
// What the results by event read of the open meet, read once per print job (the
// counting pass keeps it for the drawing pass): the chosen events in event-number
// order, each with its result rows over all heats, the rows that print, their places
// across the heats, and what the page header looks up (record lines, the previous
// round's number). Counting and drawing then work from this one reading, so rows
// saved by another terminal in between cannot move rows to other pages than counted.
// Nothing is written.
#include <QString>
#include <QVariant>

#include <map>
#include <vector>

#include "reports/ResultLines.h"
#include "reports/StartListData.h"
#include "meet/GameSetting.h"

namespace eventresult {

// One result row that prints: its index among the event's rows and its place (0 for
// a row that takes no place).
struct Row {
    size_t index = 0;
    qint32 place = 0;
};

// The first swimmer of a relay team, as the row shows him.
struct FirstSwimmer {
    QVariant name, school, grade, birth;
};

// An event as the start lists read its head (its round's lanes, whether its stroke is
// known), with its results.
struct Event : startlist::Event {
    qint32 yosenEventNo = 0;   // event number of the previous round (0: none looked up)
    QString upperRecord;       // the two record lines of the header
    QString lowerRecord;
    QString lowerRecordName;   // the record name of the lower line
    std::vector<ResultRow> results;  // the rows that print, in heat and lane order
    std::vector<Row> printed;        // the same in print order, each with its place
    std::map<qint32, FirstSwimmer> firstSwimmers;  // relay first swimmers found

    const ResultRow& at(const Row& row) const { return results[row.index]; }
    const FirstSwimmer* firstSwimmer(const QVariant& number) const;
};

struct Snapshot {
    std::vector<Event> events;
    QString classNames;  // the chosen classes' names joined by ",", "" without a choice
};

// Reads the events of the UIDs (in event-number order; UIDs without an event are
// passed over) and their rows. Rows left out: lanes beyond the
// round's lanes, no swimmer, classes not chosen, not swum yet (status 0 without a
// time), and in a mixed event with a sex chosen (giSexFilter) rows of the other sex.
// What a report prints beyond what every results-by-event report prints.
struct Printed {
    bool information = true;  // the grade and the standards (the information options)
    bool laps = true;         // the laps, the legs' take-overs and the team's reading
};

// Of the rows, what the report prints is read. Database errors reach the caller.
Snapshot readSnapshot(const std::vector<qint32>& uids, const GameSetting& gs, const Printed& printed = {});

}  // namespace eventresult
