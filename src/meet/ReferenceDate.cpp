/*
 * Tries the two stored texts in turn and falls back on `today`, so a text that is no date is
 * passed over without an error.
 */
#include "meet/ReferenceDate.h"

#include "meet/GameSetting.h"
#include "meet/StoredDate.h"

QDate meetReferenceDate(const QString& baseDate, const QString& firstDay, const QDate& today) {
    if (const QDate d = storedDate(baseDate); d.isValid()) return d;
    if (const QDate d = storedDate(firstDay); d.isValid()) return d;
    return today;
}

QDate meetReferenceDate(const GameSetting& gs, const QDate& today) {
    return meetReferenceDate(gs.基準日, gs.始期間, today);
}
