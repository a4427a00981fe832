#pragma once
// The column rules of the start list's lane and alternate rows: what a time, an
// affiliation, a school or age column prints for a row.
#include <QDate>
#include <QString>
#include <QVariant>

#include "meet/GameSetting.h"

namespace startlist {

struct Entrant;
struct LegSwimmer;

// A value right-aligned in w characters; "" for Null.
QString rightAligned(const QVariant& value, int w);
// A value cut or padded to exactly w bytes (CP932); w blanks for Null or blank.
QString cutBytes(const QVariant& value, int w);

// Status 0 prints the time; any other status, Null included, the status mark.
bool isNormalStatus(const QVariant& status);
// The time column: "" for no time ("99:99.99", Null), else right-aligned in 8 characters
// (the last 8 of a longer text) with every "#" as "0".
QString timeText(const QVariant& time);
// The text after a relay's time: "" when it is "99.99" or Null, else with "#" as "0".
QString relayMarkText(const QVariant& mark);
// The affiliation of the swimmer's main slot (4: the meet's slot); "" for other slots.
QString affiliationText(const Entrant& e, qint16 meetSlot);
// The school, grade or age column by the meet setting 学校.
QString schoolText(qint16 schoolMode, const QVariant& schoolShort, const QVariant& grade, const QVariant& birth,
                   const QDate& referenceDate);
// The relay team's school, or the sum of its legs' ages when 学校 is 3 (blank when a
// leg's swimmer has no age).
QString teamSchoolText(qint16 schoolMode, const Entrant& e, const QDate& referenceDate);
QString teamSchoolText(qint16 schoolMode, const QVariant (&legs)[4], const QVariant& teamSchool,
                       const QDate& referenceDate);
// The team's school field of a text file: as teamSchoolText, with an age sum of 0 empty.
QString teamSchoolField(qint16 schoolMode, const QVariant (&legs)[4], const QVariant& teamSchool,
                        const QDate& referenceDate);
// The age of a birth date column (swimmerAgeText).
QString ageText(const QVariant& birth, const QDate& referenceDate);
// The body column by the meet setting 団体名.
QString bodyText(qint16 bodyMode, const QVariant& memberBody, const QVariant& region);

}  // namespace startlist
