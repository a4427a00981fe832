/*
 * Widens a text cell's limits to the text it already holds, or tests a new text against them,
 * leaving the measuring to HeldText in both cases.
 */
#include "platform/grid/HeldCellText.h"

#include "platform/text/HeldText.h"

CellType typeHolding(const CellType& type, const QString& held) {
    if (type.kind != CellType::Edit) return type;
    const HeldText room(held, type.maxEditLen, type.maxChars);
    CellType holding = type;
    holding.maxEditLen = room.roomBytes();
    holding.maxChars = room.roomChars();
    return holding;
}

bool cellTakesText(const CellType& type, const QString& held, const QString& text) {
    return type.kind != CellType::Edit || HeldText(held, type.maxEditLen, type.maxChars).fits(text);
}
