#pragma once
// The one guard of every cell the result intake writes from a timing record (a goal, a
// lap, a take-over, the reaction), judged by values: a record writes over a time only
// while the cell still holds what its own race wrote there. Anything else the cell holds
// (a time the operator typed, one stored before the race or by another terminal since,
// one another race wrote) is written over only after the operator's Yes: the typed one
// asked about record by record, naming the lane and both times; the others once for the
// race, naming the heat, the lanes and both times (RecordIntake). A Yes holds for the
// values it named (RecordPermission): the same cell, holding the same time, to be
// written with the same time. An empty cell (but one the operator emptied), or one
// holding the same time, takes the record without a word; a later record of the race
// for a cell the race wrote follows the intake's own rules (a touch after the goal asks
// whether it is the goal).
//
// Times are compared as times: " 59.00" and "59.00" are one, and so are the reaction
// "+0.65" and "0.65".
#include <QString>

#include <optional>

// Where a timing record writes, and what: the lane, the cell (the intake's numbering,
// IntakeCell: the lap slots 1-60, the reaction, the take-overs; 0 when the record writes
// none, a take-over out of its leg), the text, and whether it is the goal.
struct RecordTarget {
    int lane = 0;
    int cell = 0;
    QString value;
    bool goal = false;
    bool lateTouch = false;  // a touch after the lane's goal: taken as the goal only on a Yes
};

enum class CellGuard {
    Write,       // the record writes the cell without a word
    Permitted,   // the operator's Yes named this write, and the cell holds what it named
    TypedOver,   // the cell holds a time the operator typed
    StoredOver,  // the cell holds a time the race did not write
};

// What the operator's Yes let one record write: the lane, the cell (IntakeCell), what
// the cell held when asked and the time the record writes.
struct RecordPermission {
    int lane = 0;
    int cell = 0;
    QString holds;
    QString value;
};

// A cell as the record finds it: what it shows, whether the operator typed it, and what
// the record's race last wrote there (nothing when it wrote nothing there).
struct GuardedCell {
    QString holds;
    bool typed = false;
    std::optional<QString> raceWrote;
};

// May the record write `target` into the cell, with the permission its record holds.
CellGuard guardRecordWrite(const GuardedCell& cell, const RecordTarget& target,
                           const std::optional<RecordPermission>& permission = std::nullopt);

// Two texts of cell `cell` (IntakeCell) are one value: the same time, or (a reaction or
// take-over) the same seconds or the same text.
bool sameCellValue(int cell, const QString& a, const QString& b);
