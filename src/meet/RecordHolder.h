#pragma once
// Who a record of 新記録 names as the swim that set it: the holder (記録保持者), the
// affiliation (所属) and the day (日付), as the record update writes them from a marked
// result; and how a time judged against a record stands to it. A swim that equals a
// record is a tie, unless it is the swim that set the record (RecordSwim.h): the earliest
// swim of the holder the record names on its day with its time.
#include <QString>

#include <array>
#include <optional>

#include "meet/RecordSwim.h"

struct RecordHolder {
    QString holder;       // 記録保持者, cut to its column, blanks trimmed
    QString affiliation;  // 所属, cut to its column, blanks trimmed
    QString day;          // 日付: the event's day, blanks trimmed
};

// An individual swim (its final time or its split): the swimmer's name and the name of
// the swimmer's main affiliation.
RecordHolder swimmerRecordHolder(const QString& name, const QString& affiliation, const QString& day);
// A relay's final time: the four legs' names, each cut to 6 bytes and followed by "･",
// the whole cut to 30 bytes; the team's name.
RecordHolder relayRecordHolder(const std::array<QString, 4>& legNames, const QString& team, const QString& day);
// A relay's split (the lead-off leg): the first leg's name cut to 30 bytes; the team's
// name followed by "(ﾘﾚｰ)".
RecordHolder relaySplitRecordHolder(const QString& firstLegName, const QString& team, const QString& day);
// `text` as a column of 新記録 holds it: cut to the column's bytes (CP932), blanks trimmed.
QString recordColumnText(const QString& text, const QString& column);
// A record as stored: its three texts, blanks trimmed.
RecordHolder storedRecordHolder(const QString& holder, const QString& affiliation, const QString& day);

// A swim as it is judged: who a record it set would name (its day is the event's), the
// time judged, and the result it is.
struct JudgedSwim {
    RecordHolder holder;
    QString time;
    SwimResult result;
};

// Whether marks (10-byte pieces) hold the 新 of a record named `recordName` in any form
// a result is stored with: the name and "新" (the heat editor's; "*" after it for a class
// record of an old-system set), or "新" and the name (the intake's). A piece whose cut
// leaves a 新 and a ﾀｲ alike says neither. Records of two groups may share a name: the
// marks do not say which of them was broken.
bool marksSayNew(const QString& marks, const QString& recordName);

// Whether a swim is the one `record` names: the same holder and affiliation, on the same
// day (compared as dates when either text is one), and no earlier swim of its entrant
// that day holds its time. A database error reaches the caller as DbError.
bool isTheRecordItself(const JudgedSwim& swim, const RecordHolder& record);

// How a time stands to a record. `against` is funTimeCompare of the swim's time with the
// record's time (nothing when either is no time). Faster breaks it; the same time
// equals it, unless the swim is the record itself, which keeps it broken.
enum class RecordReach { None, Equalled, Broken };
RecordReach recordReach(std::optional<int> against, const JudgedSwim& swim, const RecordHolder& record);
