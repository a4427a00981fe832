/*
 * Filters results down to the ones that count for a place, then ranks them. The key functions give
 * nothing for a result that takes no place, and placesByTime turns that gap into a 0, so a caller
 * can build one key for each row and get the places back in the same order.
 */
#include "reports/ResultPlaces.h"

#include <algorithm>

#include "common/TimeText.h"
#include "common/VbText.h"

std::optional<qint32> rankedTimeKey(const QVariant& status, const QVariant& goal) {
    // A Null QVariant converts to 0, so without the isNull test a missing status would pass as
    // status 0.
    if (status.isNull() || status.toInt() != 0 || goal.isNull()) return std::nullopt;
    return resultTimeKey(goal.toString());
}

std::optional<qint32> rankedTimeKey(const QVariant& number, const QVariant& status, const QVariant& goal) {
    if (isNullValue(number) || number.toInt() == 0) return std::nullopt;
    return rankedTimeKey(status, goal);
}

bool notSwumYet(const QVariant& status, const QVariant& goal) {
    return !isNullValue(status) && status.toInt() == 0 && !resultTimeKey(vbCStr(goal));
}

bool notSwumYet(const QVariant& status, const std::optional<qint32>& goalKey) {
    return !isNullValue(status) && status.toInt() == 0 && !goalKey;
}

std::vector<qint32> placesByTime(const std::vector<std::optional<qint32>>& keys) {
    std::vector<qint32> sorted;
    for (const auto& k : keys)
        if (k) sorted.push_back(*k);
    // A place is the position of the first equal key plus 1: keys 6000, none, 5900, 6000 sort to
    // 5900, 6000, 6000 and give 2, 0, 1, 2.
    std::sort(sorted.begin(), sorted.end());
    std::vector<qint32> places;
    places.reserve(keys.size());
    for (const auto& k : keys)
        places.push_back(k ? static_cast<qint32>(std::lower_bound(sorted.begin(), sorted.end(), *k) - sorted.begin()) + 1
                           : 0);
    return places;
}
