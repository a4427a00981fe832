#pragma once
// The point tables (SWPNT): up to 99 tables of the points of places 1 to 20 with a
// title, and the clearing of every calculated point of the meet.
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <optional>

#include "meet/GuardedSave.h"
#include "points/PointCalculation.h"

inline constexpr int kPointTableCount = 99;

// One table as the point conditions screen shows it, and its row as stored.
struct PointTableEntry {
    std::array<QString, kPointPlaces> values;  // "0.0" form; "0.0" for an empty column
    QString title;
    std::optional<QVariantList> row;  // the fields of pointTableFields; none when the table has no row
};

// The fields of a table's row a save writes: the points of places 1 to 20 (FLDB to FLDU)
// and the title (FLDV).
const QList<SavedField>& pointTableFields();
// How the screen names a place: "１位" to "９位", "10位" to "20位".
QString pointPlaceCaption(int place);

// The items of the table list: the number as two digits, then a blank and the title
// when the table has a row ("03 学童"). Database errors are thrown.
QStringList pointTableItems();
// The item text of one table.
QString pointTableItem(int number);
// Table `number`; a table without a row is all "0.0" with an empty title.
PointTableEntry readPointTable(int number);
// Whether the texts shown differ from the table as loaded.
bool pointTableChanged(const PointTableEntry& loaded, const std::array<QString, kPointPlaces>& values,
                       const QString& title);
// The row of table `number` in a save, shown as `values` (checked point texts, 0 to
// 999.9) and `title`: a box left as loaded keeps the stored value. A table without a row
// at the load is changed only where the operator changed what the screen showed for it;
// it gets a row as shown when no one stored one meanwhile.
SavedRow pointTableRow(int number, const PointTableEntry& loaded, const std::array<QString, kPointPlaces>& values,
                       const QString& title);

// The table in tenths for the calculation; nothing when the row is missing.
std::optional<PointTable> funGetPointTable(int number);

// Deletes every SWPTOT and SWRSTN row and marks every event not calculated, in one
// transaction under the write mark of the point data. True when done.
bool clearCalculatedPoints();

// The write mark of the point tables and calculated points.
inline constexpr qint16 kPointMark = 1006;
