#include "common/LapText.h"

#include "common/RememberedTimeConv.h"
#include "common/TimeText.h"
#include "common/VbText.h"
#include "platform/text/Cp932.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <optional>
#include <span>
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

// The slots that hold laps are those whose distance (25 x slot) is a multiple of the lap
// length: every `lapSlotStep`-th slot.
int lapSlotStep(int lapLength) { return lapLength / std::gcd(25, lapLength); }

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

// Whether the n bytes (at most 9: one slot) are all blanks, eight at a time: a lap text
// is mostly blank slots.
inline bool blankBytes(const char* bytes, size_t n) {
    constexpr quint64 kEightBlanks = 0x2020202020202020ULL;
    if (n >= 8) {
        quint64 word;
        std::memcpy(&word, bytes, sizeof word);
        if (word != kEightBlanks) return false;
        bytes += 8;
        n -= 8;
    }
    for (; n > 0; --n, ++bytes)
        if (*bytes != ' ') return false;
    return true;
}

template <typename Ch>
bool blankSlot(const Ch* slot) {
    if constexpr (std::is_same_v<Ch, char>)
        return blankBytes(slot, kSlotWidth);
    else
        return std::all_of(slot, slot + kSlotWidth, [](Ch c) { return c == kBlank<Ch>; });
}

// Converts one 9-character slot in place with funTimeConv (remembered: a meet's laps
// repeat their times, and a whole meet's laps pass here when it is upgraded or exported).
// False when a slot of bytes would take a character that is not single-byte.
template <typename Ch>
bool convertSlot(int mode, Ch* slot) {
    if constexpr (std::is_same_v<Ch, char>) {
        const std::optional<QByteArrayView> converted = rememberedTimeConvBytes(mode, QByteArrayView(slot, kSlotWidth));
        if (!converted) return false;
        const qsizetype n = std::min<qsizetype>(converted->size(), kSlotWidth);
        std::memcpy(slot, converted->data(), size_t(n));
        std::memset(slot + n, ' ', size_t(kSlotWidth - n));
    } else {
        const QStringView converted = rememberedTimeConv(mode, QStringView(slot, kSlotWidth));
        const qsizetype n = std::min<qsizetype>(converted.size(), kSlotWidth);
        std::copy(converted.begin(), converted.begin() + n, slot);
        std::fill(slot + n, slot + kSlotWidth, kBlank<Ch>);
    }
    return true;
}

// The lap slots moved into `out` (540, blank elsewhere): to the front in order (packing),
// or from the front back to their distances (spreading). With a mode, each moved slot
// that is not blank is converted with funTimeConv where it lands (a blank slot comes out
// blank in modes 4 and 10); false when a slot of bytes would take a character that is
// not single-byte.
template <typename Ch>
bool movedSlots(bool toFront, const Ch* laps, qsizetype size, int lapLength, Ch* out, std::optional<int> mode = {}) {
    std::fill(out, out + kLapTextLength, kBlank<Ch>);
    const int step = lapSlotStep(lapLength);
    qsizetype packedAt = 0;
    for (int i = step; i <= kSlots; i += step, packedAt += kSlotWidth) {
        const qsizetype lapAt = qsizetype(i - 1) * kSlotWidth;
        Ch* slot = out + (toFront ? packedAt : lapAt);
        copySlot(laps, size, toFront ? lapAt : packedAt, slot);
        if (mode && !blankSlot(slot) && !convertSlot(*mode, slot)) return false;
    }
    return true;
}

// A slot converted with funTimeConv mode 10 or 11, which give a blank slot back as it
// is: most slots of a lap text are blank and are not looked up. Nothing when a slot of
// bytes would take a character that is not single-byte.
template <typename Ch>
std::optional<std::span<const Ch>> convertedSlot(int mode, std::span<const Ch> slot) {
    if constexpr (std::is_same_v<Ch, char>) {
        if (blankBytes(slot.data(), slot.size())) return slot;  // never wider than 9
    } else {
        if (std::all_of(slot.begin(), slot.end(), [](Ch c) { return c == kBlank<Ch>; })) return slot;
    }
    if constexpr (std::is_same_v<Ch, char>) {
        const std::optional<QByteArrayView> converted = rememberedTimeConvBytes(mode, QByteArrayView(slot.data(), slot.size()));
        if (!converted) return std::nullopt;
        return std::span<const Ch>(converted->data(), size_t(converted->size()));
    } else {
        const QStringView converted = rememberedTimeConv(mode, QStringView(slot.data(), qsizetype(slot.size())));
        return std::span<const Ch>(converted.data(), size_t(converted.size()));
    }
}

// Slot i (1-based) of a text of slots of the given width, seen in place: fewer
// characters, or none, past the end of the text.
template <typename Ch>
std::span<const Ch> slotIn(const Ch* text, qsizetype size, int i, int width) {
    const qsizetype from = qsizetype(i - 1) * width;
    if (from >= size) return {};
    return std::span<const Ch>(text + from, size_t(std::min<qsizetype>(width, size - from)));
}

// funLapConvert of a text of `size` characters into `out` (at most 540): its length, or
// nothing when a slot of bytes would take a character that is not single-byte.
template <typename Ch>
std::optional<qsizetype> convertedLaps(int direction, const Ch* laps, qsizetype size, int everyOther, int lapLength, Ch* out) {
    if (direction == 0) {
        Ch packedLaps[kLapTextLength];
        movedSlots(true, laps, size, lapLength, packedLaps);
        Ch* end = out;
        for (int k = 1; k <= kOldSlots; ++k) {
            const int slot = everyOther == -1 ? 2 * k : k;
            const auto converted = convertedSlot(10, slotIn<Ch>(packedLaps, kLapTextLength, slot, kSlotWidth));
            if (!converted) return std::nullopt;
            end = std::copy_n(converted->data(), std::min<size_t>(converted->size(), kOldSlotWidth), end);
        }
        return end - out;
    }
    // Old slot k becomes slot 2k when every second lap was kept.
    Ch spreadOld[2 * kOldLength];
    const Ch* old = laps;
    qsizetype oldSize = size;
    if (everyOther == -1) {
        Ch* at = spreadOld;
        for (int k = 1; k <= kOldSlots; ++k) {
            at = std::fill_n(at, kOldSlotWidth, kBlank<Ch>);
            const auto slot = slotIn<Ch>(laps, size, k, kOldSlotWidth);
            at = std::copy(slot.begin(), slot.end(), at);
        }
        old = spreadOld;
        oldSize = at - spreadOld;
    }
    Ch converted[kSlots * (kSlotWidth + 1)];
    Ch* end = converted;
    for (int i = 1; i <= kSlots; ++i) {
        const std::span<const Ch> oldSlot = slotIn<Ch>(old, oldSize, i, kOldSlotWidth);
        if (oldSlot.empty()) {  // past the old text: a blank
            *end++ = kBlank<Ch>;
            continue;
        }
        const auto slot = convertedSlot(11, oldSlot);
        if (!slot) return std::nullopt;
        end = std::copy_n(slot->data(), std::min<size_t>(slot->size(), kSlotWidth), end);
        *end++ = kBlank<Ch>;
    }
    movedSlots(false, converted, end - converted, lapLength, out);
    return kLapTextLength;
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
    if (direction != 0 && direction != 1) return QString();
    if (laps.size() != (direction == 0 ? kLapTextLength : kOldLength)) return QString();
    // Lap texts are single-byte: worked as bytes (on the stack, the text is at most 540
    // characters), unless a conversion says otherwise.
    char bytes[kLapTextLength];
    if (cp932::copyAsciiPrefix(laps, bytes) == laps.size()) {
        char out[kLapTextLength];
        if (const auto length = convertedLaps<char>(direction, bytes, laps.size(), everyOther, lapLength, out))
            return QString::fromLatin1(out, *length);
    }
    QString out(kLapTextLength, u' ');
    const auto length = convertedLaps<QChar>(direction, laps.constData(), laps.size(), everyOther, lapLength, out.data());
    out.truncate(length.value_or(0));
    return out;
}

QString funLapPack(int mode, const QString& laps, int lapLength) {
    if (laps.isEmpty() || lapLength <= 0) return QString();
    // Each slot is converted by itself, so the slots are moved first and converted where
    // they land.
    if (mode != 0 && mode != 1) return QString();
    QString out(kLapTextLength, u' ');
    movedSlots(mode == 0, laps.constData(), laps.size(), lapLength, out.data(), mode == 0 ? 10 : 4);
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
    if (mode != 0 && mode != 1) return false;
    return movedSlots(mode == 0, laps.data(), laps.size(), lapLength, out, mode == 0 ? 10 : 4);
}
