#pragma once
// The widest texts that a column of a grid or list is made wide enough to show whole,
// by what it holds (SpreadGrid::fitColWidth): the stored forms of times, dates and
// clock times, names of a given number of full-width characters, and the "code:name"
// items of the code combos.
#include <QString>

namespace widest {

// A stored time, " 1:23.45" at its widest.
inline QString time() { return QStringLiteral("00:00.00"); }
// A stored date.
inline QString date() { return QStringLiteral("0000/00/00"); }
// A clock time of the programme schedule.
inline QString clock() { return QStringLiteral("00:00"); }
// A text of n full-width characters.
inline QString wide(int n) { return QString(n, QChar(0x6F22)); }
// A combo item of a code of two digits, ":" and a name of n full-width characters.
inline QString coded(int n) { return QStringLiteral("00:") + wide(n); }

// The longest names the screens show whole: a swimmer's or team's name, an
// affiliation, a class, a body.
inline constexpr int kName = 10;
inline constexpr int kClass = 8;

}  // namespace widest
