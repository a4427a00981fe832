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

// Converts one 9-character slot in place as funTimeConv does: the time, then its blank.
void convertSlot(int mode, QChar* slot) {
    if (!convertTimeInPlace(mode, slot)) std::fill(slot, slot + kSlotWidth, QChar(u' '));
}

// The lap slots moved into `out` (540, blank elsewhere): to the front in order (packing),
// or from the front back to their distances (spreading). With a mode, each moved slot
// that is not blank is converted with funTimeConv where it lands (a blank slot comes out
// blank in modes 4 and 10). A slot past the end of the text has fewer characters, or
// none; a blank one is left as the blanks it lands on.
void movedSlots(bool toFront, const QChar* laps, qsizetype size, int lapLength, QChar* out, std::optional<int> mode = {}) {
    std::fill(out, out + kLapTextLength, QChar(u' '));
    const int step = lapSlotStep(lapLength);
    qsizetype packedAt = 0;
    for (int i = step; i <= kSlots; i += step, packedAt += kSlotWidth) {
        const qsizetype lapAt = qsizetype(i - 1) * kSlotWidth;
        const qsizetype from = toFront ? lapAt : packedAt;
        if (from >= size) break;
        const QStringView moved(laps + from, std::min<qsizetype>(kSlotWidth, size - from));
        if (isBlankText(moved)) continue;
        QChar* slot = out + (toFront ? packedAt : lapAt);
        std::copy(moved.begin(), moved.end(), slot);
        if (mode) convertSlot(*mode, slot);
    }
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
    // Old slot k is the k-th lap slot in order, or the 2k-th when every second lap is kept;
    // the lap slots are every `step`-th slot of the lap text. Each lap goes straight to
    // where it lands and is converted there.
    const int step = lapSlotStep(lapLength);
    const auto lapSlot = [&](int k) { return (everyOther == -1 ? 2 * k : k) * step; };
    if (direction == 0) {
        QString out(kOldLength, Qt::Uninitialized);
        for (int k = 1; k <= kOldSlots; ++k) {
            QChar slot[kSlotWidth];
            std::fill(slot, slot + kSlotWidth, QChar(u' '));
            const int i = lapSlot(k);  // the text is whole (540): a lap slot has its 9 characters
            if (i <= kSlots) std::copy_n(laps.constData() + qsizetype(i - 1) * kSlotWidth, kSlotWidth, slot);
            if (!isBlankText(QStringView(slot, kSlotWidth))) convertSlot(10, slot);
            std::copy(slot, slot + kOldSlotWidth, out.data() + qsizetype(k - 1) * kOldSlotWidth);
        }
        return out;
    }
    // Each in 8 characters and a blank.
    QString out(kLapTextLength, u' ');
    for (int k = 1; k <= kOldSlots; ++k) {
        const int i = lapSlot(k);
        if (i > kSlots) continue;
        QChar* slot = out.data() + qsizetype(i - 1) * kSlotWidth;
        const QChar* from = laps.constData() + qsizetype(k - 1) * kOldSlotWidth;
        std::copy(from, from + kOldSlotWidth, slot);
        if (!isBlankText(QStringView(slot, kOldSlotWidth)) && !convertTimeInPlace(11, slot))
            std::fill(slot, slot + kOldSlotWidth, QChar(u' '));
    }
    return out;
}

QString funLapPack(int mode, const QString& laps, int lapLength) {
    if (laps.isEmpty() || lapLength <= 0) return QString();
    // Each slot is converted by itself, so the slots are moved first and converted where
    // they land.
    if (mode != 0 && mode != 1) return QString();
    QString out(kLapTextLength, Qt::Uninitialized);  // movedSlots fills it
    movedSlots(mode == 0, laps.constData(), laps.size(), lapLength, out.data(), mode == 0 ? 10 : 4);
    return out;
}
