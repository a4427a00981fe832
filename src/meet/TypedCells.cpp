/*
 * Adapts the stock date and time cells by replacing reader and refusal text together, so the
 * message matches what the reader accepts.
 */
#include "meet/TypedCells.h"

#include "platform/text/TypedDate.h"

CellType typedDateCell() {
    CellType t = CellType::date();
    t.reader = typedDateText;
    t.refusal = typedDateRefusal();
    return t;
}

CellType typedDateCell(const QDate& first, const QDate& last) {
    CellType t = CellType::date(first, last);
    // The reader gets no range; only the base type and the refusal text do.
    t.reader = typedDateText;
    t.refusal = typedDateRefusal(first, last);
    return t;
}

CellType typedTimeOfDayCell() {
    CellType t = CellType::time();
    t.reader = typedTimeOfDayText;
    t.refusal = typedTimeOfDayRefusal();
    return t;
}
