#pragma once
// The records a result on the intake screen is judged against: the event's records
// (new record or tie of the final time and of the split), loaded with every load of
// the heat, and the names of the five standards in use.
#include <QString>

#include <array>
#include <vector>

#include "competition/RecordMarks.h"
#include "meet/RecordHolder.h"

struct ProgSetting;

// GetNewRec for the event (subNewRecSet, the heat editor's): its own records, then those
// of the split (a freestyle 1500 m's 800 m, a relay's first leg); the class of each only
// where the meet splits classes. A database error is shown ("[GetNewRec:..."), and it or a
// code look-up that shows its own failure stops the read: ShownFailure reaches the caller.
std::vector<NewRecLine> subLoadNewRec(const ProgSetting& prog, bool classUse);

// The standards 1-5 in use (use[n] = n), with their names (10 bytes) and marks (2 bytes).
// A database error is shown ("[subGetStdName:...") and stops the read: ShownFailure
// reaches the caller.
struct IntakeStandards {
    std::array<int, 6> use{};
    std::array<QString, 6> name;
    std::array<QString, 6> mark;
};
IntakeStandards subGetStdName();

// The new records and ties of one time swum by `swim`, judged as the heat editor judges
// them (recordsReached: `classNo` -1 where the meet splits no classes), as the intake
// writes them: the record names ("新" or "ﾀｲ" before the name) and the short names ("T"
// for the first character of a tie's), 10 bytes each, in the records' order.
struct NewRecordMarks {
    QString names;
    QString shorts;
    int count() const;
};
NewRecordMarks judgeNewRecords(const std::vector<NewRecLine>& lines, int use, int sexCode, int category,
                               int classNo, const QString& time, const JudgedSwim& swim);

// The items of a new-record drop-down for a mark text of 10-byte pieces: an empty item
// and one per piece.
QStringList markItems(const QString& marks);
