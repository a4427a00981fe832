/*
 * Turns birth dates into ages, with one guarded calculation behind the single age, its text and
 * the relay sum. The stored-text overload parses first, so an unreadable birth date arrives as an
 * invalid QDate and ends as nullopt.
 */
#include "meet/SwimmerAge.h"

#include "common/AgesAndClasses.h"
#include "common/TrappedRun.h"
#include "common/VbText.h"
#include "meet/StoredDate.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"

std::optional<int> swimmerAge(const QDate& birth, const QDate& reference) {
    if (!birth.isValid() || !reference.isValid() || birth > reference) return std::nullopt;
    return funCalcAge(birth, reference);
}

std::optional<int> swimmerAge(const QString& storedBirth, const QDate& reference) {
    return swimmerAge(storedDate(storedBirth), reference);
}

QString swimmerAgeText(const QString& storedBirth, const QDate& reference) {
    const std::optional<int> age = swimmerAge(storedBirth, reference);
    return age ? QString::number(*age) : QString();
}

std::optional<qint16> funCalcYear_Team(const QDate& referenceDate, qint32 leg1, qint32 leg2, qint32 leg3, qint32 leg4) {
    try {
        qint32 total = 0;
        for (const qint32 swimmer : {leg1, leg2, leg3, leg4}) {
            Recordset rs = gdbMain.OpenRecordset(
                QStringLiteral("SELECT 生年月日 FROM 選手マスター WHERE 選手番号 = ?"), {swimmer}, dbOpenSnapshot,
                dbReadOnly);
            // A leg without exactly one matching row adds nothing, whereas a swimmer found without
            // an age ends the whole sum: ages 40 and 38 with two empty legs give 78.
            if (rs.RecordCount() != 1) continue;
            const std::optional<int> age = swimmerAge(vbCStr(rs.value(QStringLiteral("生年月日"))), referenceDate);
            if (!age) return std::nullopt;
            total += *age;
        }
        return static_cast<qint16>(total);
    } catch (const DbError& e) {
        throwShown(QStringLiteral("funCalcYear_Team"), e);
    }
}
