#pragma once
// What the new-records list and its text file read of the open meet: the chosen events
// in event-number order, each with its result rows that carry a new-record mark on the
// final time or on the split (lanes 1 to 10), ordered by reason, status, disqualified
// leg, final time, heat and lane; and the rules both apply to those rows: which rows
// are listed, how many lines a row takes and which event number an event shows.
// Read once per call into memory, with bound parameters; nothing is written.
#include <QStringList>
#include <QVariant>

#include <vector>

#include "reports/ResultLines.h"
#include "meet/GameSetting.h"

namespace newrecords {

struct Event {
    qint32 uid = 0;
    QVariant eventNo;    // 競技番号
    QVariant printNo;    // 印刷用番号 (0 for a swim-off)
    QVariant sex, distance, stroke, round, className;
    QVariant table;      // mt1100.iTable of the stroke: 1 individual; anything else is laid out as a relay

    bool individual() const;
};

struct Row {
    ResultRow r;                 // the main affiliation (所属名1, its kana) already chosen
    QVariant withdrawMark;       // 棄権印刷マーク
    QVariant swimmerClassName;   // the class of the result row (the swimmer's class)
    QVariant firstSwimmerName;   // a relay's first swimmer (氏名); Null when there is none
    QStringList splitMarkList;   // the split's record marks, one a line (中間新記録マーク)
    QStringList goalMarkList;    // the final time's record marks, one a line (新記録印刷マーク)
};

struct EventRows {
    Event event;
    std::vector<Row> rows;  // every marked row of the event, listed or not
};

// What the rows are read for: the list reads what it prints; the file also the readings,
// bodies, reason marks, reaction, take-overs and spare text.
enum class NewRecordUse { List, File };

// The events of the UIDs that have marked rows, in event-number order. DbError on failure.
std::vector<EventRows> readNewRecords(const std::vector<qint32>& uids, const GameSetting& gs, NewRecordUse use);

// Whether a marked row is listed: a row with status 0; a relay row also with status 2
// (disqualified) unless its first swimmer was the one disqualified, for its split. A row
// without a status is not listed.
bool isListed(const Event& e, const ResultRow& r);

// Whether the final time and its marks are shown: status 0.
bool showsFinal(const ResultRow& r);

// The lines a listed row takes: the more of its split marks and (status 0) final-time
// marks, at least one.
int rowLines(const Row& row);

// The event number an event shows: its printed number when the meet prints those (a
// swim-off's printed number 0 shows its event number), else its event number.
qint32 shownEventNumber(const Event& e, const GameSetting& gs);

}  // namespace newrecords
