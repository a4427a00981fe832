#include "common/AgesAndClasses.h"

#include <algorithm>

#include "common/VbText.h"

namespace {

const QString kNoTime = QStringLiteral("99:99.99");

}  // namespace

qint32 funCalcAge(const QDate& date1, const QDate& date2) {
    const QDate& earlier = date1 <= date2 ? date1 : date2;
    const QDate& later = date1 <= date2 ? date2 : date1;
    qint32 years = later.year() - earlier.year();
    const bool beforeAnniversary =
        later.month() < earlier.month() ||
        (later.month() == earlier.month() && later.day() < earlier.day());
    if (beforeAnniversary) --years;
    return years;
}

bool isUnsetTime(const QString& time) {
    const QString trimmed = vbTrim(time);
    return trimmed.isEmpty() || trimmed == kNoTime;
}

bool funTimeMeets(const QString& time, const QString& standard) {
    if (isUnsetTime(time) || isUnsetTime(standard)) return false;
    return standard >= time;
}

qint16 funMax3(qint16 a, qint16 b, qint16 c) {
    return std::max(std::max(a, b), c);
}
