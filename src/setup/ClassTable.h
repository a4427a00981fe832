#pragma once
// The table クラス as the class grid reads and writes it: the rows with the
// list items of their school types, and the rows of a save of the grid: the
// classes it changed, added or deleted since it loaded them.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <map>
#include <optional>
#include <vector>

#include "meet/GuardedSave.h"
#include "setup/ClassRowCheck.h"

// One class row in the texts of the grid's columns 1..11.
struct ClassRecord {
    qint32 number = 0;
    QStringList cells;    // columns 1..11 at indexes 0..10
    QVariantList stored;  // the fields of ClassTable::fields() as stored
};

namespace ClassTable {

// The school-type list items "iSort:sGaku" (trailing blanks cut), in iSort order.
QStringList schoolItems();
// The grades allowed for a school type; none when mt1300 lacks it.
std::optional<GradeRange> gradeRange(const QString& school);

// Every class in number order, or the one class `number`; the texts as the
// grid shows them (a school as "2:中学", 0 and Null grades and ages empty).
std::vector<ClassRecord> load(std::optional<qint32> number = std::nullopt);

// The fields of a class a save writes (its number is its key), as the grid heads them.
const QList<SavedField>& fields();

// The classes a save compares with (as loaded, then as saved): number -> the stored fields.
using Baseline = std::map<qint32, QVariantList>;

// The rows of a save of the grid's `rows` (checked; cells as in the grid) over the
// classes `loaded`: one per class loaded or shown, keyed by its number. A class
// loaded and no longer shown is deleted, one shown and not loaded added (where another
// writer stored its number meanwhile, only what the operator typed into it is written),
// the others written where the grid changed them.
std::vector<SavedRow> savedRows(const Baseline& loaded, const std::vector<QStringList>& rows);

// After a committed save of `rows` (savedRows): the classes as stored now.
void takeStored(Baseline& loaded, const GuardedSave& save);

}  // namespace ClassTable
