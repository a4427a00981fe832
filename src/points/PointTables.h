#pragma once
// The point tables (SWPNT): up to 99 tables of the points of places 1 to 20 with a
// title, and the clearing of every calculated point of the meet.
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <optional>

#include "points/PointCalculation.h"

inline constexpr int kPointTableCount = 99;

// One table as the point conditions screen shows it.
struct PointTableEntry {
    bool stored = false;
    std::array<QString, kPointPlaces> values;  // "0.0" form; "0.0" for an empty column
    QString title;
};

// The items of the table list: the number as two digits, then a blank and the title
// when the table has a row ("03 学童"). Database errors are thrown.
QStringList pointTableItems();
// The item text of one table.
QString pointTableItem(int number);
// Table `number`; a table without a row is all "0.0" with an empty title.
PointTableEntry readPointTable(int number);
// Adds or edits the row of table `number` inside the caller's transaction.
// `values` are checked point texts (0 to 999.9). Database errors are thrown.
void writePointTable(int number, const std::array<QString, kPointPlaces>& values, const QString& title);

// The table in tenths for the calculation; nothing when the row is missing.
std::optional<PointTable> funGetPointTable(int number);

// Deletes every SWPTOT and SWRSTN row and marks every event not calculated, in one
// transaction under the write mark of the point data. True when done.
bool clearCalculatedPoints();

// The write mark of the point tables and calculated points.
inline constexpr qint16 kPointMark = 1006;
