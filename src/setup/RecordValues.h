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

class GuardedSave;

enum class RecordFamily { Records = 1, Standards = 2, EntryLimits = 3 };

struct RecordSlice {
    int group = 0;
    int kind = 0;
    int sex = 1;
};

// The slice of a family for class `cls`, kind `kind` (standards: n; ignored for
// entry limits) and sex.
RecordSlice recordSlice(RecordFamily family, int cls, int kind, int sex);

// One row of a slice as the screen holds it. A row is known by its stroke and
// distance (right-trimmed) within the slice.
struct RecordValueRow {
    QString 種目;    // stroke, right-trimmed
    QString 距離;    // distance with its leading blanks ("  50m")
    QString 記録;    // time text
    QString 日付;    // records: the date; entry limits: the count per affiliation ("" none)
    QString 記録保持者;  // records: the holder; entry limits: "0" accepted, "1" refused
    QString 所属;
    QString 会場;
    // A row as loaded: its 記録, 日付, 記録保持者, 所属 and 会場 as stored.
    QVariantList stored;
    // A row shown: the row of the slice it was loaded as (1-based), 0 for one added.
    int loadedAs = 0;
};

// The rows of a slice in the order of the stroke's and the distance's codes; a
// "#" in a time reads as "0".
std::vector<RecordValueRow> loadRecordSlice(const RecordSlice& slice);

// Adds the slice's save to `save`: one row per stroke and distance that the screen
// loaded (`loaded`) or holds now (`shown`, the rows not deleted). A row whose stroke or
// distance changed is the delete of its old pair and a row under its new one, and a
// row that takes the pair of another (deleted, or moved away) replaces it whole. Records
// write the time, date, holder, affiliation and venue; standards the time alone; entry
// limits the time, the count (Null when empty) and the open-entry flag; each only where
// the screen changed it. A pair not stored at the load showed empty then: where another
// writer stored it meanwhile, only what the operator typed or moved into it is compared
// and written.
// The question names a row by its stroke and distance.
void addRecordSlice(GuardedSave& save, RecordFamily family, const RecordSlice& slice,
                    const std::vector<RecordValueRow>& loaded, const std::vector<RecordValueRow>& shown);
