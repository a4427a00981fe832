#pragma once
// The relay legs of a lane: the four swimmers of a relay team as the heat editor's
// relay-leg grid shows them (number, name, school year or age), and the judging of
// a leg number typed or pasted there: refused (no such swimmer, the other sex),
// taken, or taken with a class-range warning. Reads only; the lane grid keeps the
// legs in its hidden columns 73 to 76.
#include <QString>

#include "competition/HeatRows.h"

// One row of the relay-leg grid: columns 1 to 3.
struct LegCells {
    QString number;
    QString name;
    QString school;
};

// subSensyu: the leg row for the number held in a lane's leg cell; empty for a blank
// or 0, the number alone for a number without a swimmer. A database error reaches the
// caller as DbError.
LegCells legRowOf(const HeatEvent& event, const QString& legCell);
// The name of the swimmer whose number a lane's leg cell holds; empty for a blank, 0 or
// a number without a swimmer. A database error reaches the caller as DbError.
QString legNameOf(const QString& legCell);

// What a leg number typed or pasted into the relay-leg grid comes to.
struct LegEntry {
    enum Verdict { Cleared, Refused, Taken } verdict = Cleared;
    QString message;  // the refusal, or the class-range warning of a leg taken
    LegCells cells;   // Taken: the row to show
};

// `entryCheckMode` is 大会設定.選手エントリーチェック (1 none, 2 birth date, 3 school
// grade, 4 age); the class range is tested only when the meet uses classes. A swimmer
// without a birth date is not tested by the birth-date and age modes. A database
// error reaches the caller as DbError.
LegEntry enterLeg(const HeatEvent& event, int entryCheckMode, const QString& numberText);

// The number of a grid cell: the trimmed text as a whole number, 0 when blank.
qint32 cellNumber(const QString& cell);
