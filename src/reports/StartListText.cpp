/*
 * Turns stored column values into the texts of start-list rows. The functions keep no state
 * between calls, and the ages depend on the reference date passed in, so a caller must use the
 * same date for a whole list. Printed columns are padded or cut here, while teamSchoolField adapts
 * the team text for the text file.
 */
#include "reports/StartListText.h"

#include "common/FieldValue.h"
#include "common/ShiftJisText.h"
#include "common/VbText.h"
#include "reports/StartListData.h"
#include "meet/StoredDate.h"
#include "meet/SwimmerAge.h"

namespace startlist {

QString rightAligned(const QVariant& value, int w) {
    // Null gives w blanks rather than an empty text, so the column keeps its width. A value longer
    // than w is not cut.
    if (value.isNull()) return QString(w, QLatin1Char(' '));
    return value.toString().rightJustified(w, QLatin1Char(' '));
}

QString cutBytes(const QVariant& value, int w) { return funFieldValue(value, 2, w).toString(); }

bool isNormalStatus(const QVariant& status) { return !status.isNull() && status.toInt() == 0; }

QString timeText(const QVariant& time) {
    const QString t = time.isNull() ? QStringLiteral("99:99.99") : time.toString().trimmed();
    if (t == QStringLiteral("99:99.99")) return {};
    // "59.12" gets three blanks in front, and "123:45.678" keeps "3:45.678".
    const QString eight = t.size() > 8 ? t.right(8) : t.rightJustified(8, QLatin1Char(' '));
    return funReplace(eight, QStringLiteral("#"), QStringLiteral("0"));
}

QString relayMarkText(const QVariant& mark) {
    const QString t = mark.isNull() ? QStringLiteral("99.99") : mark.toString();
    // Blanks are ignored only for this test. A mark that is printed keeps them.
    if (t.trimmed() == QStringLiteral("99.99")) return {};
    return funReplace(t, QStringLiteral("#"), QStringLiteral("0"));
}

QString affiliationText(const Entrant& e, qint16 meetSlot) {
    int slot = e.mainAffiliation.isNull() ? 0 : e.mainAffiliation.toInt();
    // The meet's slot goes through the same range test, so a setting outside 1 to 3 also gives an
    // empty text.
    if (slot == 4) slot = meetSlot;
    if (slot < 1 || slot > 3) return {};
    return cutBytes(e.affiliations[slot - 1], 20);
}

QString schoolText(qint16 schoolMode, const QVariant& schoolShort, const QVariant& grade, const QVariant& birth,
                   const QDate& reference) {
    // A Null grade counts as 0, and 0 is not printed. Grade 3 is added to the school as "3" in
    // mode 1 and stands alone as "3年" in mode 2.
    const int g = grade.isNull() ? 0 : grade.toInt();
    switch (schoolMode) {
    case 1:
        if (schoolShort.isNull()) return {};
        return schoolShort.toString() + (g != 0 ? QString::number(g) : QString());
    case 2:
        return g != 0 ? QString::number(g) + QStringLiteral("年") : QString();
    case 3: {
        const QString age = ageText(birth, reference);
        // An unknown age stays empty instead of becoming three blanks, so callers can still test
        // for it.
        return age.isEmpty() ? age : age.rightJustified(3, QLatin1Char(' '));
    }
    default:
        return {};
    }
}

QString teamSchoolText(qint16 schoolMode, const Entrant& e, const QDate& reference) {
    return teamSchoolText(schoolMode, e.legs, e.teamSchool, reference);
}

QString teamSchoolText(qint16 schoolMode, const QVariant (&legs)[4], const QVariant& teamSchool,
                       const QDate& reference) {
    if (schoolMode == 3) {
        // A leg without a swimmer is passed as number 0. If no sum comes back, the column is
        // empty.
        const auto leg = [&](int i) { return legs[i].isNull() ? 0 : legs[i].toInt(); };
        const std::optional<qint16> sum = funCalcYear_Team(reference, leg(0), leg(1), leg(2), leg(3));
        return sum ? QString::number(*sum) : QString();
    }
    // "一般" is treated like a missing school, with or without blanks around it.
    if (teamSchool.isNull() || teamSchool.toString().trimmed() == QStringLiteral("一般")) return {};
    return teamSchool.toString();
}

QString teamSchoolField(qint16 schoolMode, const QVariant (&legs)[4], const QVariant& teamSchool,
                        const QDate& reference) {
    const QString text = teamSchoolText(schoolMode, legs, teamSchool, reference);
    // The test for "0" applies only to an age sum, so a school text of "0" would be kept.
    return schoolMode == 3 && text == QStringLiteral("0") ? QString() : text;
}

QString ageText(const QVariant& birth, const QDate& reference) { return swimmerAgeText(birth.toString(), reference); }

QString bodyText(qint16 bodyMode, const QVariant& memberBody, const QVariant& region) {
    if (bodyMode == 1) return vbCStr(memberBody);
    if (bodyMode == 2) return vbCStr(region);
    return {};
}

}  // namespace startlist
