#pragma once
// The table クラス as the class grid reads and writes it: the rows with the
// list items of their school types, and the save that replaces the whole
// table inside the caller's transaction.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "setup/ClassRowCheck.h"

// One class row in the texts of the grid's columns 1..11.
struct ClassRecord {
    qint32 number = 0;
    QStringList cells;  // columns 1..11 at indexes 0..10
};

namespace ClassTable {

// The school-type list items "iSort:sGaku" (trailing blanks cut), in iSort order.
QStringList schoolItems();
// The grades allowed for a school type; none when mt1300 lacks it.
std::optional<GradeRange> gradeRange(const QString& school);

// Every class in number order, or the one class `number`; the texts as the
// grid shows them (a school as "2:中学", 0 and Null grades and ages empty).
std::vector<ClassRecord> load(std::optional<qint32> number = std::nullopt);

// Deletes every class and adds the rows given (cells as in the grid). Runs
// inside the caller's transaction; database errors are thrown.
void writeAll(const std::vector<QStringList>& rows);

}  // namespace ClassTable
