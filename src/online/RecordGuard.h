#pragma once
// The one guard of every cell the result intake writes from a timing record (a goal, a
// lap, a take-over, the reaction): a record writes over a time only when its own race
// wrote that time. A time the operator typed, or one the heat held before the race (stored,
// or written by another race), is written over only after the operator's Yes: the typed
// one asked about record by record, naming the lane and both times; the others once for
// the race, naming the heat, the lanes and both times (RecordIntake). An empty cell (but
// one the operator emptied), or one holding the same time, takes the record without a word; a later record of the race
// for a cell the race wrote follows the intake's own rules (a touch after the goal asks
// whether it is the goal).
#include <QString>
#include <QtGlobal>

struct RecordTarget;

enum class CellGuard {
    Write,       // the record writes the cell without a word
    TypedOver,   // the cell holds a time the operator typed
    StoredOver,  // the cell holds a time the heat had before the race, or another race's
};

// A cell as the record finds it: what it shows, who wrote it (IntakeCell's origins), and
// whether the record's race wrote it before the heat was loaded (a move away and back).
struct GuardedCell {
    QString holds;
    qint64 origin = 0;
    bool raceWroteBefore = false;
};

CellGuard guardRecordWrite(const GuardedCell& cell, const RecordTarget& target, qint64 race);
