/*
 * Parses the day and both ends of the period to dates, accepts either end as inside, and otherwise
 * words the refusal from the period's own days.
 */
#include "meet/MeetPeriod.h"

#include "meet/StoredDate.h"

QString dayOutsideMeetPeriod(const QString& caption, const QString& day, const QString& firstDay,
                             const QString& lastDay) {
    const QDate d = storedDate(day), first = storedDate(firstDay), last = storedDate(lastDay);
    if (d.isValid() && first.isValid() && last.isValid() && d >= first && d <= last) return {};
    return caption + QStringLiteral("は") + storedDateText(firstDay) + QStringLiteral("～") + storedDateText(lastDay) +
           QStringLiteral("の範囲で入力してください。");
}
