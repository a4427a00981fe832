#pragma once
// The swimmers and their individual entries in an old-system set, both ways: one
// MCOMPD.DAT record per swimmer on the 大会２ (and 大会３) diskettes with its own fields
// and up to ten entries, and MCOMPT.DAT on 大会１ with what does not fit there (the
// affiliation readings and the new federation code), two swimmers to a record. Inside
// a set a swimmer is known by its sequence number j (its place in swimmer-number
// order); a restored swimmer takes j as its number.
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <map>
#include <vector>

#include "exchange/oldset/OldSetRecord.h"

class Database;

// The class slotTable of a set: the first ten named classes take slotTable 1-10, every further
// one slot 10 (whose name then goes blank). Empty when the meet uses no classes.
struct ClassSlots {
    std::array<QString, 11> names;  // 1-10, 30 bytes
    std::map<int, int> slotOf;      // class number -> slot
};
ClassSlots classSlots(Database& db, bool classes, QStringList& notes);

// The swimmers as records of MCOMPD.DAT, record j for swimmer j (a blank record for a
// row whose number is not positive), at most 5000; `visited` the rows read (5001 when
// the limit stopped the reading). Each written swimmer is staged ("CP" + number) with
// its sequence number and supplement. What the set cannot hold goes to `notes`.
struct SwimmerRecords {
    std::vector<OldRecord> records;
    int visited = 0;
};
SwimmerRecords swimmerRecords(Database& db, const ClassSlots& slotTable, bool classes, QStringList& notes);

// The birth date a set gives back for a federation code (its bytes 6-11, six digits
// yymmdd); nothing when they are blank, and nothing with `unreadable` set when they are
// anything else (not six digits, or no day of the calendar).
QVariant birthDateInCode(const QString& code, int currentYear, bool* unreadable = nullptr);

// What a school becomes in a set, which keeps only a code: "" when `restored` (the name
// the restore gives that code) is the same school, else "高専→高校" or "一般→なし".
QString schoolLoss(const QString& school, const QString& restored);

// MCOMPT.DAT from the staged swimmers: swimmer j in record (j - 1) / 2 + 1, its first
// half when j is odd, so that the restore finds it by j; 2500 records.
std::vector<OldRecord> swimmerListRecords();

// The staged swimmers as rows of 選手マスター and エントリー. `classes`: the set's
// class-use mark; `slot10Named`: whether class slot 10 of the set has a name. The
// swimmers whose code holds no birth date are named in `notes`.
void writeRestoredSwimmers(Database& db, bool classes, bool slot10Named, int currentYear, QStringList& notes);
