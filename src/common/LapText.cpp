#include "common/LapText.h"

#include "common/RememberedTimeConv.h"
#include "common/TimeText.h"
#include "common/VbText.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace {

constexpr int kSlots = 60;
constexpr int kSlotWidth = 9;
constexpr int kLapTextLength = kSlots * kSlotWidth;  // 540
constexpr int kOldSlots = 30;
constexpr int kOldSlotWidth = 8;
constexpr int kOldLength = kOldSlots * kOldSlotWidth;  // 240

// Slot i (1-based) of a text of slots of the given width; fewer characters, or none,
// past the end of the text.
QString slotOf(const QString& text, int i, int width) {
    return vbMid(text, qsizetype(i - 1) * width + 1, width);
}

// The same slot seen in place (a whole meet's laps pass through funLapConvert).
QStringView slotView(const QString& text, int i, int width) {
    const qsizetype from = qsizetype(i - 1) * width;
    if (from >= text.size()) return {};
    return QStringView(text).mid(from, std::min<qsizetype>(width, text.size() - from));
}

// Copies the text to `to`; where it ends.
QChar* appended(QChar* to, QStringView text) { return std::copy(text.begin(), text.end(), to); }

bool holdsLap(int slot, int lapLength) {
    return (25 * slot) % lapLength == 0;
}

// The characters of a lap text, kept as QChar or, for texts of single-byte characters,
// as bytes: the slot work below serves both.
template <typename Ch>
constexpr Ch kBlank = Ch(u' ');

// Copies the slot of `width` characters that starts at `from` of a text of `size`
// characters to `to`: fewer characters, or none, past the end of the text.
template <typename Ch>
void copySlot(const Ch* text, qsizetype size, qsizetype from, Ch* to) {
    if (from >= size) return;
    const qsizetype n = std::min<qsizetype>(kSlotWidth, size - from);
    std::copy(text + from, text + from + n, to);
}

// The slots at multiples of the lap length, joined in order and padded to 540, into `out`.
template <typename Ch>
void packInto(const Ch* laps, qsizetype size, int lapLength, Ch* out) {
    std::fill(out, out + kLapTextLength, kBlank<Ch>);
    int next = 0;
    for (int i = 1; i <= kSlots; ++i) {
        if (!holdsLap(i, lapLength)) continue;
        copySlot(laps, size, qsizetype(i - 1) * kSlotWidth, out + qsizetype(next++) * kSlotWidth);
    }
}

// The slots of a packed text put back at the multiples of the lap length, into `out` (540).
template <typename Ch>
void spreadInto(const Ch* packedLaps, qsizetype size, int lapLength, Ch* out) {
    std::fill(out, out + kLapTextLength, kBlank<Ch>);
    int next = 0;
    for (int i = 1; i <= kSlots; ++i) {
        if (!holdsLap(i, lapLength)) continue;
        copySlot(packedLaps, size, qsizetype(next++) * kSlotWidth, out + qsizetype(i - 1) * kSlotWidth);
    }
}

QString packed(const QString& laps, int lapLength) {
    QString out(kLapTextLength, u' ');
    packInto(laps.constData(), laps.size(), lapLength, out.data());
    return out;
}

QString spread(const QString& packedLaps, int lapLength) {
    QString out(kLapTextLength, u' ');
    spreadInto(packedLaps.constData(), packedLaps.size(), lapLength, out.data());
    return out;
}

// A slot converted with funTimeConv mode 10 or 11, which give a blank slot back as it
// is: most slots of a lap text are blank and are not looked up.
QStringView convertedSlot(int mode, QStringView slot) {
    if (std::all_of(slot.begin(), slot.end(), [](QChar c) { return c == u' '; })) return slot;
    return rememberedTimeConv(mode, slot);
}

// Converts one 9-character slot in place with funTimeConv (remembered: a meet's laps
// repeat their times, and a whole meet's laps pass here when it is upgraded or exported).
// False when a slot of bytes would take a character that is not single-byte.
template <typename Ch>
bool convertSlot(int mode, Ch* slot) {
    QStringView converted;
    if constexpr (std::is_same_v<Ch, char>) {
        QChar wide[kSlotWidth];
        std::transform(slot, slot + kSlotWidth, wide, [](char c) { return QChar(uchar(c)); });
        converted = rememberedTimeConv(mode, QStringView(wide, kSlotWidth));
    } else {
        converted = rememberedTimeConv(mode, QStringView(slot, kSlotWidth));
    }
    const qsizetype n = std::min<qsizetype>(converted.size(), kSlotWidth);
    for (qsizetype k = 0; k < n; ++k) {
        if constexpr (std::is_same_v<Ch, char>) {
            if (converted[k].unicode() >= 0x80) return false;
            slot[k] = char(converted[k].unicode());
        } else {
            slot[k] = converted[k];
        }
    }
    std::fill(slot + n, slot + kSlotWidth, kBlank<Ch>);
    return true;
}

// Converts every 9-character slot of a 540-character text with funTimeConv (modes 4 and
// 10), in place. A blank slot comes out blank in these modes, so it is passed as it is:
// most slots of a lap text are blank.
template <typename Ch>
bool blankSlot(const Ch* slot) {
    if constexpr (std::is_same_v<Ch, char>)
        return std::memcmp(slot, "         ", kSlotWidth) == 0;
    else
        return std::all_of(slot, slot + kSlotWidth, [](Ch c) { return c == kBlank<Ch>; });
}

template <typename Ch>
bool convertSlots(int mode, Ch* text) {
    for (int i = 0; i < kSlots; ++i) {
        Ch* slot = text + qsizetype(i) * kSlotWidth;
        if (blankSlot(slot)) continue;
        if (!convertSlot(mode, slot)) return false;
    }
    return true;
}

}  // namespace

QString lapSlotText(QString slot) {
    if (slot.size() >= 8 && slot[7] == u' ' && !isBlankText(slot)) slot = slot.left(7) + QStringLiteral("0 ");
    return slot;
}

void subLapSplit(const QString& laps, QStringList& lapArray) {
    while (lapArray.size() <= kSlots) lapArray.append(QString());
    for (int i = 1; i <= kSlots; ++i) lapArray[i] = lapSlotText(slotOf(laps, i, kSlotWidth));
}

QString funLapConvert(int direction, const QString& laps, int everyOther, int lapLength) {
    if (laps.isEmpty() || lapLength <= 0) return QString();
    if (direction == 0) {
        if (laps.size() != kLapTextLength) return QString();
        const QString p = packed(laps, lapLength);
        QString out(kOldLength, u' ');
        QChar* end = out.data();
        for (int k = 1; k <= kOldSlots; ++k) {
            const int slot = everyOther == -1 ? 2 * k : k;
            end = appended(end, convertedSlot(10, slotView(p, slot, kSlotWidth)).left(kOldSlotWidth));
        }
        out.truncate(end - out.constData());
        return out;
    }
    if (direction == 1) {
        if (laps.size() != kOldLength) return QString();
        QString old = laps;
        if (everyOther == -1) {
            // Old slot k becomes slot 2k.
            old.clear();
            for (int k = 1; k <= kOldSlots; ++k) old += vbSpace(kOldSlotWidth) + slotOf(laps, k, kOldSlotWidth);
        }
        QString converted(kSlots * (kSlotWidth + 1), u' ');
        QChar* end = converted.data();
        for (int i = 1; i <= kSlots; ++i) {
            end = appended(end, convertedSlot(11, slotView(old, i, kOldSlotWidth)).left(kSlotWidth));
            *end++ = u' ';
        }
        converted.truncate(end - converted.constData());
        return spread(converted, lapLength);
    }
    return QString();
}

QString funLapPack(int mode, const QString& laps, int lapLength) {
    if (laps.isEmpty() || lapLength <= 0) return QString();
    // Each slot is converted by itself, so the slots are moved first and converted where
    // they land.
    QString out;
    if (mode == 0) {
        out = packed(laps, lapLength);
        convertSlots(10, out.data());
    } else if (mode == 1) {
        out = spread(laps, lapLength);
        convertSlots(4, out.data());
    }
    return out;
}

bool lapPackBytes(int mode, QByteArrayView laps, int lapLength, char* out) {
    if (laps.isEmpty() || lapLength <= 0) return false;
    // Eight bytes at a time: a byte of a character that is not single-byte has its top bit set.
    quint64 topBits = 0;
    qsizetype i = 0;
    for (; i + 8 <= laps.size(); i += 8) {
        quint64 word;
        std::memcpy(&word, laps.data() + i, sizeof word);
        topBits |= word;
    }
    for (; i < laps.size(); ++i) topBits |= uchar(laps[i]);
    if (topBits & 0x8080808080808080ULL) return false;
    if (mode == 0) {
        packInto(laps.data(), laps.size(), lapLength, out);
        return convertSlots(10, out);
    }
    if (mode == 1) {
        spreadInto(laps.data(), laps.size(), lapLength, out);
        return convertSlots(4, out);
    }
    return false;
}
