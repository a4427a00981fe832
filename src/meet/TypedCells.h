#pragma once
// Grid cells where a date or a time of day is typed: they take every form the typed
// reading takes, store the meet's form, and name the forms when a text is refused.
#include <QDate>

#include "platform/grid/CellType.h"

CellType typedDateCell();
// Only the days from `first` to `last`.
CellType typedDateCell(const QDate& first, const QDate& last);
CellType typedTimeOfDayCell();
