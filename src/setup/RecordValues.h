#pragma once
// The record values (新記録) as the record master screen reads and writes them:
// one slice at a time, the rows of one record group, kind and sex.
//
// Families and their keys (class c, 0 for the priority group):
//   records          group c,             kind = the record kind (1..10)
//   standard n       group 100 × n + c,   kind n
//   entry limits     group 1000 + c,      kind 0
#include <QString>
#include <QVariant>

#include <vector>

enum class RecordFamily { Records = 1, Standards = 2, EntryLimits = 3 };

struct RecordSlice {
    int group = 0;
    int kind = 0;
    int sex = 1;
};

// The slice of a family for class `cls`, kind `kind` (standards: n; ignored for
// entry limits) and sex.
RecordSlice recordSlice(RecordFamily family, int cls, int kind, int sex);

// One row of a slice as the screen holds it.
struct RecordValueRow {
    QString 種目;    // stroke, right-trimmed
    QString 距離;    // distance with its leading blanks ("  50m")
    QString 記録;    // time text
    QString 日付;    // records: the date; entry limits: the count per affiliation ("" none)
    QString 記録保持者;  // records: the holder; entry limits: "0" accepted, "1" refused
    QString 所属;
    QString 会場;
    // The pair the row was loaded with (empty for a row added on the screen) and
    // whether the row is to go (deleted or cut on the screen).
    QString loaded種目;
    QString loaded距離;
    bool deleted = false;

    bool wasLoaded() const { return !loaded種目.isEmpty() || !loaded距離.isEmpty(); }
};

// The rows of a slice in the order of the stroke's and the distance's codes; a
// "#" in a time reads as "0".
std::vector<RecordValueRow> loadRecordSlice(const RecordSlice& slice);

// Writes the slice inside the caller's transaction: the rows that were deleted
// and the old pairs of rows whose stroke or distance changed go first, then
// every remaining row is added or updated by its pair. Records write every
// column, standards the time alone, entry limits the time, the count (Null when
// empty) and the open-entry flag.
void writeRecordSlice(RecordFamily family, const RecordSlice& slice, const std::vector<RecordValueRow>& rows);
