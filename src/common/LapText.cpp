#include "common/LapText.h"

#include "common/TimeText.h"
#include "common/VbText.h"

#include <algorithm>
#include <numeric>
#include <optional>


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

// Copies the slot of 9 characters that starts at `from` of a text of `size` characters
// to `to`: fewer characters, or none, past the end of the text.
void copySlot(const QChar* text, qsizetype size, qsizetype from, QChar* to) {
    if (from >= size) return;
    const qsizetype n = std::min<qsizetype>(kSlotWidth, size - from);
    std::copy(text + from, text + from + n, to);
}

bool blankSlot(QStringView slot) {
    return std::all_of(slot.begin(), slot.end(), [](QChar c) { return c == u' '; });
}

// Converts one 9-character slot in place with funTimeConv.
void convertSlot(int mode, QChar* slot) {
    const QString converted = funTimeConv(mode, QString(slot, kSlotWidth));
    const qsizetype n = std::min<qsizetype>(converted.size(), kSlotWidth);
    std::copy(converted.begin(), converted.begin() + n, slot);
    std::fill(slot + n, slot + kSlotWidth, QChar(u' '));
}

// The lap slots moved into `out` (540, blank elsewhere): to the front in order (packing),
// or from the front back to their distances (spreading). With a mode, each moved slot
// that is not blank is converted with funTimeConv where it lands (a blank slot comes out
// blank in modes 4 and 10).
void movedSlots(bool toFront, const QChar* laps, qsizetype size, int lapLength, QChar* out, std::optional<int> mode = {}) {
    std::fill(out, out + kLapTextLength, QChar(u' '));
    const int step = lapSlotStep(lapLength);
    qsizetype packedAt = 0;
    for (int i = step; i <= kSlots; i += step, packedAt += kSlotWidth) {
        const qsizetype lapAt = qsizetype(i - 1) * kSlotWidth;
        QChar* slot = out + (toFront ? packedAt : lapAt);
        copySlot(laps, size, toFront ? lapAt : packedAt, slot);
        if (mode && !blankSlot(QStringView(slot, kSlotWidth))) convertSlot(*mode, slot);
    }
}

// A slot converted with funTimeConv mode 10 or 11, which give a blank slot back as it is.
QString convertedSlot(int mode, QStringView slot) {
    if (blankSlot(slot)) return slot.toString();
    return funTimeConv(mode, slot.toString());
}

// Slot i (1-based) of a text of slots of the given width: fewer characters, or none,
// past the end of the text.
QStringView slotIn(QStringView text, int i, int width) {
    const qsizetype from = qsizetype(i - 1) * width;
    if (from >= text.size()) return {};
    return text.sliced(from, std::min<qsizetype>(width, text.size() - from));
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
    if (direction == 0) {
        QString packedLaps(kLapTextLength, u' ');
        movedSlots(true, laps.constData(), laps.size(), lapLength, packedLaps.data());
        QString out;
        for (int k = 1; k <= kOldSlots; ++k) {
            const int slot = everyOther == -1 ? 2 * k : k;
            out += convertedSlot(10, slotIn(packedLaps, slot, kSlotWidth)).left(kOldSlotWidth);
        }
        return out;
    }
    // Old slot k becomes slot 2k when every second lap was kept.
    QString old = laps;
    if (everyOther == -1) {
        old.clear();
        for (int k = 1; k <= kOldSlots; ++k) {
            old += QString(kOldSlotWidth, u' ');
            old += slotIn(laps, k, kOldSlotWidth);
        }
    }
    QString converted;
    for (int i = 1; i <= kSlots; ++i) {
        const QStringView oldSlot = slotIn(old, i, kOldSlotWidth);
        if (!oldSlot.isEmpty()) converted += convertedSlot(11, oldSlot).left(kSlotWidth);
        converted += u' ';  // past the old text: a blank
    }
    QString out(kLapTextLength, u' ');
    movedSlots(false, converted.constData(), converted.size(), lapLength, out.data());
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
