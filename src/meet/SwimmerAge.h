#pragma once
// A swimmer's age as every screen, list, file and judging of the meet shows and uses it:
// the completed years from the birth date to the meet's reference date. There is no age
// when the birth date is no date, the reference date is no date, or the birth date lies
// after the reference date (a mistyped year; funCalcAge alone would count the years
// either way).
#include <QDate>
#include <QString>

#include <optional>

std::optional<int> swimmerAge(const QDate& birth, const QDate& reference);
// The birth date as stored (every form storedDate reads).
std::optional<int> swimmerAge(const QString& storedBirth, const QDate& reference);

// The age as text, the number alone; "" without an age.
QString swimmerAgeText(const QString& storedBirth, const QDate& reference);
