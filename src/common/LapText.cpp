#include "common/LapText.h"

#include "common/TimeText.h"
#include "common/VbText.h"

#include <algorithm>
#include <cstring>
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

// Writes the 9 blanks of an empty slot at `slot`, all at once.
void blankSlot(QChar* slot) {
    static constexpr char16_t kBlankSlot[kSlotWidth + 1] = u"         ";
    std::memcpy(slot, kBlankSlot, kSlotWidth * sizeof(char16_t));
}

// The 540 blanks of a lap text without laps, at `text`.
void blankLapText(QChar* text) {
    for (qsizetype at = 0; at < kLapTextLength; at += kSlotWidth) blankSlot(text + at);
}

// Converts one 9-character slot in place as funTimeConv does: the time, then its blank.
void convertSlot(int mode, QChar* slot) {
    if (!convertTimeInPlace(mode, slot)) blankSlot(slot);
}

// The lap slots moved into `out` (540, blank elsewhere): to the front in order (packing),
// or from the front back to their distances (spreading). With a mode, each moved slot
// that is not blank is converted with funTimeConv where it lands (a blank slot comes out
// blank in modes 4 and 10). A slot past the end of the text has fewer characters, or
// none; a blank one is left as the blanks it lands on.
void movedSlots(bool toFront, const QChar* laps, qsizetype size, int lapLength, QChar* out, std::optional<int> mode = {}) {
    blankLapText(out);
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

namespace {

// Whether funLapConvert converts the text of `length` characters at all.
bool convertible(QStringView laps, qsizetype length, int lapLength) {
    return !laps.isEmpty() && lapLength > 0 && laps.size() == length;
}

// Old slot k is the k-th lap slot in order, or the 2k-th when every second lap is kept;
// the lap slots are every `step`-th slot of the lap text.
int lapSlotOf(int k, int everyOther, int step) { return (everyOther == -1 ? 2 * k : k) * step; }

// The lap text (540) of the old-system laps (240, as funLapConvert takes them) written at
// `out`: each lap in 8 characters and a blank where it lands, converted there.
void spreadOldLaps(QStringView laps, int everyOther, int lapLength, QChar* out) {
    blankLapText(out);
    const int step = lapSlotStep(lapLength);
    for (int k = 1; k <= kOldSlots; ++k) {
        const int i = lapSlotOf(k, everyOther, step);
        if (i > kSlots) continue;
        QChar* slot = out + qsizetype(i - 1) * kSlotWidth;
        const QChar* from = laps.data() + qsizetype(k - 1) * kOldSlotWidth;
        std::copy(from, from + kOldSlotWidth, slot);
        if (!isBlankText(QStringView(slot, kOldSlotWidth)) && !convertTimeInPlace(11, slot))
            std::fill(slot, slot + kOldSlotWidth, QChar(u' '));
    }
}

}  // namespace

QString funLapConvert(int direction, QStringView laps, int everyOther, int lapLength) {
    if (direction != 0 && direction != 1) return QString();
    if (!convertible(laps, direction == 0 ? kLapTextLength : kOldLength, lapLength)) return QString();
    // Each lap goes straight to where it lands and is converted there.
    if (direction == 1) {
        QString out(kLapTextLength, Qt::Uninitialized);
        spreadOldLaps(laps, everyOther, lapLength, out.data());
        return out;
    }
    QString out(kOldLength, Qt::Uninitialized);
    const int step = lapSlotStep(lapLength);
    for (int k = 1; k <= kOldSlots; ++k) {
        QChar slot[kSlotWidth];
        const int i = lapSlotOf(k, everyOther, step);  // the text is whole (540): a lap slot has its 9 characters
        if (i <= kSlots)
            std::copy_n(laps.data() + qsizetype(i - 1) * kSlotWidth, kSlotWidth, slot);
        else
            blankSlot(slot);
        if (!isBlankText(QStringView(slot, kSlotWidth))) convertSlot(10, slot);
        std::copy(slot, slot + kOldSlotWidth, out.data() + qsizetype(k - 1) * kOldSlotWidth);
    }
    return out;
}

std::array<QString, 3> oldLapColumns(QStringView laps, int everyOther, int lapLength) {
    QChar text[kLapTextLength];
    if (convertible(laps, kOldLength, lapLength))
        spreadOldLaps(laps, everyOther, lapLength, text);
    else
        blankLapText(text);
    constexpr qsizetype kColumn = kLapTextLength / 3;
    return {QString(text, kColumn), QString(text + kColumn, kColumn), QString(text + 2 * kColumn, kColumn)};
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
