#include "platform/grid/HeldCellText.h"

#include <algorithm>

#include "platform/text/Cp932.h"

CellType typeHolding(const CellType& type, const QString& held) {
    if (type.kind != CellType::Edit) return type;
    CellType room = type;
    if (room.maxEditLen > 0) room.maxEditLen = std::max(room.maxEditLen, int(cp932::byteLength(held)));
    // As the editor counts them: UTF-16 units.
    if (room.maxChars > 0) room.maxChars = std::max(room.maxChars, int(held.size()));
    return room;
}
