#pragma once
// The standards the achievers are judged against: the five standards of the meet
// (標準１ to 標準５: 新記録名称 rows 100 × n, n) and the rows of one of them (新記録 rows
// of the record group 100 × n, or with classes 100 × n + the class), each as the event
// kind it sets a time for.
#include <QString>
#include <vector>

#include "exchange/achievers/AchieverStaging.h"
#include "exchange/records/RecordChoices.h"

// The five standards, in number order, each as a choice: " 2: 標準２" (recordKindText; a
// standard without its name row is called "標準記録" and its number) and the standard's
// number. The standards of the record files' kind list and of the achievers' choice.
// DbError on failure.
std::vector<RecordChoice> standardChoices();

// The name of a choice's item: its text from the fifth character on.
QString standardChoiceName(const QString& itemText);

// One standard row: the event kind and the standard time (8 characters, blanks when
// none).
struct StandardRow {
    EventKind kind;
    QString time;
};

// The record group of standard n: 100 × n.
inline int standardCategory(int number) { return 100 * number; }

// The rows of standard `number`, in the order the table keeps them: without classes
// the rows of its record group, with classes those of the groups above it (class 1 to
// 99). DbError on failure.
std::vector<StandardRow> standardRows(int number, bool classes);
