/*
 * Computes the CRC-16 eight bytes at a time from tables built on first use, with the last few
 * bytes taken singly; a result can be passed back in to continue over further data.
 */
#include "platform/archive/LhaCrc.h"

#include <array>

namespace lha {

namespace {

// Eight tables, so that the CRC takes eight bytes a step (the slicing method).
using Tables = std::array<std::array<quint16, 256>, 8>;

Tables makeTables() {
    Tables t{};
    for (unsigned i = 0; i < 256; ++i) {
        quint16 c = quint16(i);
        for (int k = 0; k < 8; ++k) c = (c & 1) ? quint16((c >> 1) ^ 0xA001) : quint16(c >> 1);
        t[0][i] = c;
    }
    for (unsigned i = 0; i < 256; ++i)
        for (size_t s = 1; s < t.size(); ++s) t[s][i] = quint16((t[s - 1][i] >> 8) ^ t[0][t[s - 1][i] & 0xFF]);
    return t;
}

const Tables& tables() {
    static const Tables t = makeTables();
    return t;
}

}  // namespace

quint16 crc16(quint16 crc, const char* data, qsizetype size) {
    const Tables& t = tables();
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    while (size >= 8) {
        // The running CRC affects only the first two bytes. The first has seven bytes after it and
        // so uses t[7], the last t[0].
        const unsigned a = (p[0] | (p[1] << 8)) ^ crc;
        crc = quint16(t[7][a & 0xFF] ^ t[6][a >> 8] ^ t[5][p[2]] ^ t[4][p[3]] ^ t[3][p[4]] ^ t[2][p[5]] ^
                      t[1][p[6]] ^ t[0][p[7]]);
        p += 8;
        size -= 8;
    }
    while (size-- > 0) crc = quint16((crc >> 8) ^ t[0][(crc ^ *p++) & 0xFF]);
    return crc;
}

}  // namespace lha
