/*
 * Reads digits at fixed positions of a record and accepts only 16-character texts framed by 0x02
 * and 0x03.
 */
#include "online/TimingRecord.h"

namespace {

int digitAt(const QString& text, int index) {
    const QChar c = text.at(index);
    return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : -1;
}

}  // namespace

int TimingRecord::boxDigit() const { return digitAt(text, 3); }

int TimingRecord::place() const {
    const int digit = digitAt(text, 4);
    // The -1 of a non-digit passes through unchanged.
    return digit == 0 ? 10 : digit;
}

std::optional<TimingRecord> parseTimingRecord(const QString& item) {
    if (item.size() != 16 || item.front() != QChar(0x02) || item.back() != QChar(0x03)) return std::nullopt;
    return TimingRecord{item};
}
