#include "common/LapText.h"

#include "common/RememberedTimeConv.h"
#include "common/TimeText.h"
#include "common/VbText.h"

#include <algorithm>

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

// The slots at multiples of the lap length, joined in order and padded to 540.
QString packed(const QString& laps, int lapLength) {
    QString out(kLapTextLength, u' ');
    int next = 0;
    for (int i = 1; i <= kSlots; ++i) {
        if (!holdsLap(i, lapLength)) continue;
        const QStringView slot = QStringView(laps).mid(qsizetype(i - 1) * kSlotWidth, kSlotWidth);
        std::copy(slot.begin(), slot.end(), out.begin() + qsizetype(next++) * kSlotWidth);
    }
    return out;
}

// Puts the slots of a packed text back at the multiples of the lap length.
QString spread(const QString& packedLaps, int lapLength) {
    QString out(kLapTextLength, u' ');
    int next = 0;
    for (int i = 1; i <= kSlots; ++i) {
        if (!holdsLap(i, lapLength)) continue;
        const QStringView slot = QStringView(packedLaps).mid(qsizetype(next++) * kSlotWidth, kSlotWidth);
        std::copy(slot.begin(), slot.end(), out.begin() + qsizetype(i - 1) * kSlotWidth);
    }
    return out;
}

// Converts one 9-character slot in place with funTimeConv (remembered: a meet's laps
// repeat their times, and a whole meet's laps pass here when it is upgraded or exported).
void convertSlot(int mode, QChar* slot) {
    const QStringView converted = rememberedTimeConv(mode, QStringView(slot, kSlotWidth));
    const qsizetype n = std::min<qsizetype>(converted.size(), kSlotWidth);
    std::copy(converted.begin(), converted.begin() + n, slot);
    std::fill(slot + n, slot + kSlotWidth, u' ');
}

// Converts every 9-character slot of a 540-character text with funTimeConv (modes 4 and
// 10), in place. A blank slot comes out blank in these modes, so it is passed as it is:
// most slots of a lap text are blank.
void convertSlots(int mode, QString& laps) {
    QChar* text = laps.data();
    for (int i = 0; i < kSlots; ++i) {
        QChar* slot = text + qsizetype(i) * kSlotWidth;
        if (std::all_of(slot, slot + kSlotWidth, [](QChar c) { return c == u' '; })) continue;
        convertSlot(mode, slot);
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
    if (direction == 0) {
        if (laps.size() != kLapTextLength) return QString();
        const QString p = packed(laps, lapLength);
        QString out(kOldLength, u' ');
        QChar* end = out.data();
        for (int k = 1; k <= kOldSlots; ++k) {
            const int slot = everyOther == -1 ? 2 * k : k;
            end = appended(end, rememberedTimeConv(10, slotView(p, slot, kSlotWidth)).left(kOldSlotWidth));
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
            end = appended(end, rememberedTimeConv(11, slotView(old, i, kOldSlotWidth)).left(kSlotWidth));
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
        convertSlots(10, out);
    } else if (mode == 1) {
        out = spread(laps, lapLength);
        convertSlots(4, out);
    }
    return out;
}
