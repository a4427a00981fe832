#pragma once
// What the programme print dialog makes of its choices: the programme list by event
// number or by day, or the day timetables (one pool, or both pool sides) for a range of
// meet days turned into the two dates of the period. Kept apart from the window so that
// it runs without one.
#include <QString>

#include <optional>

#include "report/PrintParameters.h"

struct ProgrammePrintChoice {
    enum Option { ByNumber = 0, ByDay = 1, Cover = 2 };
    Option option = ByNumber;
    bool sides = false;       // 競技面印刷を行う
    QString firstDayText;     // 開始期間: a meet day number (1 = the first day)
    QString lastDayText;      // 終了期間
};

// A day box read as a typed number, a fraction rounded; `fallback` for a blank box;
// nothing for a box that cannot be read.
std::optional<qint32> dayNumberOf(const QString& text, qint32 fallback);

// A day box of the cover option that cannot be read, and the message that refuses it.
struct DayBoxRefusal {
    bool firstBox = true;  // 開始期間; false: 終了期間
    QString message;
};
// The first day box of the cover option that cannot be read; nothing when both can (a
// blank box takes the first or the last day) or another option is chosen.
std::optional<DayBoxRefusal> refusedDayBox(const ProgrammePrintChoice& choice);

// Why the choice could not be made: an error number and its text, as the common error
// box shows them.
struct ChoiceError {
    int number = 0;
    QString description;
};

// Sets the report and its parameters in `params`; the parameters of the other options
// stay as they are. For the cover option the meet's first and last day are read from
// 大会設定: the period runs from the first day number to the last one, cut back to the
// meet's last day (the first day is not limited). The error when a day box cannot be
// read (refusedDayBox tells it first) or the meet days could not be read (no settings
// row, a database error, a meet day that is no date); `params` may then be partly set.
std::optional<ChoiceError> applyProgrammePrintChoice(PrintParameters& params, const ProgrammePrintChoice& choice);
