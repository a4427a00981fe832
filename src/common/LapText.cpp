#include "common/LapText.h"

#include "common/TimeText.h"
#include "common/VbText.h"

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

bool holdsLap(int slot, int lapLength) {
    return (25 * slot) % lapLength == 0;
}

// The slots at multiples of the lap length, joined in order and padded to 540.
QString packed(const QString& laps, int lapLength) {
    QString out;
    for (int i = 1; i <= kSlots; ++i)
        if (holdsLap(i, lapLength)) out += slotOf(laps, i, kSlotWidth).leftJustified(kSlotWidth, u' ');
    return out.leftJustified(kLapTextLength, u' ');
}

// Puts the slots of a packed text back at the multiples of the lap length.
QString spread(const QString& packedLaps, int lapLength) {
    QString out;
    int next = 1;
    for (int i = 1; i <= kSlots; ++i)
        out += holdsLap(i, lapLength) ? slotOf(packedLaps, next++, kSlotWidth).leftJustified(kSlotWidth, u' ')
                                      : vbSpace(kSlotWidth);
    return out;
}

// Every 9-character slot of a 540-character text converted with funTimeConv.
QString convertSlots(int mode, const QString& laps) {
    QString out;
    for (int i = 1; i <= kSlots; ++i) out += funTimeConv(mode, slotOf(laps, i, kSlotWidth));
    return out;
}

}  // namespace

void subLapSplit(const QString& laps, QStringList& lapArray) {
    while (lapArray.size() <= kSlots) lapArray.append(QString());
    for (int i = 1; i <= kSlots; ++i) {
        QString slot = slotOf(laps, i, kSlotWidth);
        if (slot.size() >= 8 && slot[7] == u' ' && !isBlankText(slot)) slot = slot.left(7) + QStringLiteral("0 ");
        lapArray[i] = slot;
    }
}

QString funLapConvert(int direction, const QString& laps, int everyOther, int lapLength) {
    if (laps.isEmpty() || lapLength <= 0) return QString();
    if (direction == 0) {
        if (laps.size() != kLapTextLength) return QString();
        const QString p = packed(laps, lapLength);
        QString out;
        for (int k = 1; k <= kOldSlots; ++k) {
            const int slot = everyOther == -1 ? 2 * k : k;
            out += funTimeConv(10, slotOf(p, slot, kSlotWidth)).left(kOldSlotWidth);
        }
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
        QString converted;
        for (int i = 1; i <= kSlots; ++i) converted += funTimeConv(11, slotOf(old, i, kOldSlotWidth)) + u' ';
        return spread(converted, lapLength);
    }
    return QString();
}

QString funLapPack(int mode, const QString& laps, int lapLength) {
    if (laps.isEmpty() || lapLength <= 0) return QString();
    if (mode == 0) return convertSlots(10, packed(laps, lapLength));
    if (mode == 1) {
        const QString full = laps.leftJustified(kLapTextLength, u' ', true);
        return spread(convertSlots(4, full), lapLength);
    }
    return QString();
}
