#pragma once
// What every connection of the layer registers: the text collation JAPANESE
// (Japanese order, case-insensitive; ICU "ja" at secondary strength) and the
// functions the old queries used that SQLite lacks:
//   iif(cond, a)        a when cond is true, else Null (the 3-argument form is SQLite's)
//   val(text)           the leading number of a text, 0 when none ("12ab" -> 12, " 1 2" -> 12)
//   cint(x), clng(x)    x rounded half to even; Null stays Null; a text that is no number -> 0
//   nz(x[, default])    x, or default ("" when not given) when x is Null
//   rtrimb(x)           x without trailing blanks (half-width spaces only)
// and the one reading of a date stored as text, so that queries compare dates as dates:
//   storeddate(x)       a text that reads as a date as a date box reads it ("2026/8/1",
//                       "2026-08-01", "20260801") as "yyyy/MM/dd"; anything else as it is
#include <QString>

struct sqlite3;

void registerSqlFunctions(sqlite3* db);

// Compares two texts as the JAPANESE collation does (<0, 0, >0).
int compareJapanese(const QString& a, const QString& b);
