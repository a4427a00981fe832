/*
 * Composes and splits the 12-character federation code and settles the century of its two-digit
 * birth year. compose gives an empty text if one part is unusable, whereas split reads each part
 * by position and leaves out those that are missing or bad. Both rest on the same club length, and
 * split gets its date from birthDateOf, so the reference date decides which year a code means.
 */
#include "swimmers/FederationCode.h"

#include "common/AgesAndClasses.h"

namespace FederationCode {

namespace {

bool allDigits(const QString& text) {
    if (text.isEmpty()) return false;
    // ASCII digits only: full-width digits are refused, so toInt gets plain 0-9.
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

}  // namespace

QChar sexDigit(int sex) {
    if (sex == kMale) return QLatin1Char('0');
    if (sex == kFemale) return QLatin1Char('5');
    return {};
}

int sexOfDigit(QChar digit) {
    if (digit >= QLatin1Char('0') && digit <= QLatin1Char('4')) return kMale;
    if (digit >= QLatin1Char('5') && digit <= QLatin1Char('9')) return kFemale;
    return 0;
}

QDate birthDateOf(const QString& yymmdd, const QDate& referenceDate) {
    if (yymmdd.size() != 6 || !allDigits(yymmdd) || !referenceDate.isValid()) return {};
    const int yy = yymmdd.left(2).toInt();
    const int mm = yymmdd.mid(2, 2).toInt();
    const int dd = yymmdd.mid(4, 2).toInt();
    // The reference year's century first; a date after the reference date (a
    // negative age) or one that century lacks (29 February) the century before.
    const int sameCentury = referenceDate.year() - referenceDate.year() % 100 + yy;
    // With 2024-04-01 as the reference, "240401" is 2024 (age 0), while "240402" would lie ahead
    // and becomes 1924 (age 99).
    for (int year : {sameCentury, sameCentury - 100}) {
        const QDate d(year, mm, dd);
        if (!d.isValid() || d > referenceDate) continue;
        if (funCalcAge(d, referenceDate) <= 99) return d;
    }
    return {};
}

int memberBodyOfClub(const QString& club) {
    const QString head = club.trimmed().left(2);
    return head.size() == 2 && allDigits(head) ? head.toInt() : 0;
}

QString compose(const QString& club, const QDate& birthDate, int sex) {
    const QString c = club.trimmed();
    const QChar digit = sexDigit(sex);
    if (c.size() != kClubLength || !birthDate.isValid() || digit.isNull()) return {};
    // The century is lost here; birthDateOf restores it from the reference date.
    return c + birthDate.toString(QStringLiteral("yyMMdd")) + digit;
}

Parts split(const QString& code, const QDate& referenceDate) {
    Parts p;
    if (code.size() >= 2 && allDigits(code.left(2))) p.memberBody = code.left(2).toInt();
    if (code.size() >= kClubLength) p.club = code.left(kClubLength);
    if (code.size() >= 11) {
        const QDate d = birthDateOf(code.mid(5, 6), referenceDate);
        if (d.isValid()) p.birthDate = d;
    }
    if (code.size() >= kLength) {
        const int sex = sexOfDigit(code.at(kLength - 1));
        if (sex != 0) p.sex = sex;
    }
    return p;
}

}  // namespace FederationCode
