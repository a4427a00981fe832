#pragma once
// The old federation code (日水連コード) of a swimmer, 12 characters:
//   1-5   the registered club code (登録団体); 1-2 are the member-body number
//   6-11  the birth date as "yymmdd"
//   12    the sex digit: 0-4 男子, 5-9 女子; composed as "0" (男子) or "5" (女子)
//
// One rule for every reader and writer of the code (the swimmer editors and the
// imports): a two-digit year takes the century that makes the swimmer 0 to 99
// years old at the meet's reference date (born on the reference date counts 0).
//
//   QString code = FederationCode::compose("12001", QDate(2005, 5, 12), 1);
//   // "120010505120"
//   FederationCode::Parts p = FederationCode::split(code, referenceDate);
//   if (p.birthDate) ...            // each part only when the text holds it
#include <QDate>
#include <QString>
#include <optional>

namespace FederationCode {

constexpr int kLength = 12;
constexpr int kClubLength = 5;

// Sex codes of 選手マスター.性別.
constexpr int kMale = 1;
constexpr int kFemale = 2;

// The sex digit composed for a sex: '0' for 男子, '5' for 女子; a null QChar for
// any other code.
QChar sexDigit(int sex);
// The sex a digit stands for: 男子 for 0-4, 女子 for 5-9, 0 (unknown) for any
// other character.
int sexOfDigit(QChar digit);

// The date of "yymmdd" (6 digits) in the century that gives an age of 0 to 99
// at the reference date; an invalid QDate when the text is no date in either
// candidate century.
QDate birthDateOf(const QString& yymmdd, const QDate& referenceDate);

// The member-body number of a club code: its first two characters as a number;
// 0 when they are not digits.
int memberBodyOfClub(const QString& club);

// The 12-character code, or an empty text when a part is missing: the club code
// must have exactly 5 characters (after trimming), the birth date be valid and
// the sex be 男子 or 女子.
QString compose(const QString& club, const QDate& birthDate, int sex);

// What a code (as typed, possibly short) holds: each part only when the text
// is long enough for it and the part is valid.
struct Parts {
    std::optional<int> memberBody;   // 2 or more characters, both digits
    std::optional<QString> club;     // 5 or more characters
    std::optional<QDate> birthDate;  // 11 or more, positions 6-11 a date
    std::optional<int> sex;          // 12 or more, position 12 a digit
};
Parts split(const QString& code, const QDate& referenceDate);

}  // namespace FederationCode
