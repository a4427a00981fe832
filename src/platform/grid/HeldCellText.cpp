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
