#pragma once
// What the results by event read of the open meet, read once per call before the
// pages are counted: the chosen events in event-number order, each with its result
// rows over all heats, the rows that print, their places across the heats, and what
// the page header looks up (record lines, the previous round's number). Counting and
// drawing then work from this one reading, so rows saved by another terminal in
// between cannot move rows to other pages than counted. Nothing is written.
#include <QString>
#include <QVariant>

#include <map>
#include <vector>

#include "reports/ResultLines.h"
#include "shell/GameSetting.h"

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

struct Event {
    QVariant uid, eventNo, printNo, sex, distance, stroke, round, yosenUid, className, classNo, iTable;
    bool relay = false;
    bool strokeKnown = true;   // the stroke has its row in mt1100
    int lanes = 8;             // the lanes of its round
    qint32 yosenEventNo = 0;   // event number of the previous round (0: none looked up)
    QString upperRecord;       // the two record lines of the header
    QString lowerRecord;
    QString lowerRecordName;   // the record name of the lower line
    std::vector<ResultRow> rows;  // the rows that print, in print order
    std::vector<Row> printed;     // each with its place
    std::map<qint32, FirstSwimmer> firstSwimmers;  // relay first swimmers found

    const ResultRow& at(const Row& row) const { return rows[row.index]; }
    const FirstSwimmer* firstSwimmer(const QVariant& number) const;
};

struct Snapshot {
    std::vector<Event> events;
    QString classNames;  // the chosen classes' names joined by ",", "" without a choice
};

// The lanes of a round word (予決, right-trimmed) by the meet settings: 予選, タイム決勝,
// 準決勝, any other round the finals' count.
int lanesOfRoundWord(const GameSetting& gs, const QString& round);

// Reads the events of the selection statement (a SELECT of プログラム with クラス名称
// and mt1100.iTable, without ORDER BY) and their rows. Rows left out: lanes beyond the
// round's lanes, no swimmer, classes not chosen, not swum yet (status 0 without a
// time), and in a mixed event with a sex chosen (giSexFilter) rows of the other sex.
// Database errors reach the caller.
Snapshot readSnapshot(const QString& selectSql, const GameSetting& gs);

// The selection statement of a list of event UIDs.
QString selectionOfUids(const std::vector<qint32>& uids);

}  // namespace eventresult
