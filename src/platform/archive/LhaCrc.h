#pragma once
// The CRC-16 of LHA archives (polynomial 0xA001, reflected, starting at 0): over a
// member's original bytes, and over a level-2 header.
#include <QtGlobal>

namespace lha {

// The CRC of `size` bytes following on from `crc` (0 for the first bytes).
quint16 crc16(quint16 crc, const char* data, qsizetype size);

}  // namespace lha
