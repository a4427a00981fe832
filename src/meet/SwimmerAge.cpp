#include "meet/SwimmerAge.h"

#include "common/AgesAndClasses.h"
#include "meet/StoredDate.h"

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
