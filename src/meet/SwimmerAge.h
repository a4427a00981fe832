#pragma once
// A swimmer's age as every screen, list, file and judging of the meet shows and uses it:
// the completed years from the birth date to the meet's reference date. There is no age
// when the birth date is no date, the reference date is no date, or the birth date lies
// after the reference date (a mistyped year; funCalcAge alone would count the years
// either way). A relay team's age is the sum of its swimmers' ages.
#include <QDate>
#include <QString>
#include <QtGlobal>

#include <optional>

std::optional<int> swimmerAge(const QDate& birth, const QDate& reference);
// The birth date as stored (every form storedDate reads).
std::optional<int> swimmerAge(const QString& storedBirth, const QDate& reference);

// The age as text, the number alone; "" without an age.
QString swimmerAgeText(const QString& storedBirth, const QDate& reference);

// The sum of the four swimmers' ages at the reference date, each by swimmerAge; a
// missing swimmer or an empty leg (0) counts 0. Nothing when a leg's swimmer has no age
// (no birth date, or one after the reference date): the team then has no age sum, and it
// is shown blank. Reads the open meet database; a database error shows
// "[funCalcYear_Team:n]description" and stops the caller as a failure already shown
// (ShownFailure).
std::optional<qint16> funCalcYear_Team(const QDate& referenceDate, qint32 leg1, qint32 leg2, qint32 leg3,
                                       qint32 leg4);
