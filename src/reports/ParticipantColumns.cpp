/*
 * Converts one entrant's stored values into the display texts of its row, for a team or for a
 * swimmer. teamColumns and swimmerColumns each fill a fresh struct from the Entrant and the
 * ColumnRules alone, so they can be called in any order. A column that does not apply is left as
 * the empty string it starts with, and the caller keeps its place in the row.
 */
#include "reports/ParticipantColumns.h"

#include "common/BodyNames.h"
#include "common/FieldValue.h"
#include "common/ShiftJisText.h"
#include "common/VbText.h"
#include "meet/SwimmerAge.h"
#include "reports/ParticipantEntrants.h"
#include "platform/text/TextFieldWriter.h"
#include "reports/StartListText.h"
#include "meet/StoredDate.h"

namespace participants {

namespace {

// The entry time column: nothing for no time (Null, "99:99.99"), else the stored text
// with every "#" as "0".
QString entryTimeText(const QVariant& time) {
    if (time.isNull() || vbTrim(time.toString()) == QStringLiteral("99:99.99")) return {};
    return funReplace(time.toString(), QStringLiteral("#"), QStringLiteral("0"));
}

// A missing school counts as 一般, so both give an empty school column.
bool isGeneral(const QVariant& school) {
    return school.isNull() || vbTrim(school.toString()) == QStringLiteral("一般");
}

qint32 number(const QVariant& v) { return v.isNull() ? 0 : v.toInt(); }

// With option 1, school "東高" and grade 3 give "東高(3年)", and grade 0 or Null gives "東高" alone. A
// swimmer of 一般 shows nothing under option 1 even with a grade, while option 2 looks at the grade
// only.
QString swimmerSchool(const Entrant& e, const ColumnRules& rules) {
    const qint32 grade = number(e.grade);
    switch (rules.school) {
    case 1: {
        if (isGeneral(e.school)) return {};
        const QString school = vbRTrim(e.school.toString());
        return grade == 0 ? school : school + u'(' + QString::number(grade) + QStringLiteral("年)");
    }
    case 2:
        return grade == 0 ? QString() : QString::number(grade) + QStringLiteral("年");
    case 3: {
        const QString age = startlist::ageText(e.birth, rules.reference);
        // An unknown age stays empty instead of becoming three blanks, since an empty text is what
        // tells the caller there is nothing to show.
        return age.isEmpty() ? age : age.rightJustified(3, u' ');
    }
    default:
        return {};
    }
}

}  // namespace

QString bodyCaption(qint16 option) {
    if (option == 1) return QStringLiteral("加　盟");
    if (option == 2) return QStringLiteral("団　体");
    return {};
}

QString rightIn(qint64 n, int places) { return QString::number(n).rightJustified(places, u' '); }

TeamColumns teamColumns(const Entrant& e, const ColumnRules& rules) {
    TeamColumns c;
    c.number = startlist::rightAligned(e.number, 4);
    c.body = vbCStr(e.body);
    c.name = vbCStr(e.name);
    if (rules.school == 3) {
        // With ages switched off the column stays empty; it does not fall back to the team's
        // school.
        if (rules.teamAges) {
            // A Null leg is passed as swimmer number 0. When no total age comes back, the column
            // stays empty.
            if (const std::optional<qint16> age = funCalcYear_Team(rules.reference, number(e.legs[0]), number(e.legs[1]),
                                                                   number(e.legs[2]), number(e.legs[3])))
                c.school = rightIn(*age, 2);
        }
    } else if (!isGeneral(e.school)) {
        c.school = vbCStr(e.school);
    }
    c.entryTime = entryTimeText(e.entryTime);
    return c;
}

SwimmerColumns swimmerColumns(const Entrant& e, const ColumnRules& rules, bool relaySwimmers) {
    SwimmerColumns c;
    c.number = startlist::rightAligned(e.number, 5);
    c.body = vbCStr(e.body);
    // A file's fields are made safe before they are fitted, so they keep their width.
    const auto fitted = [&rules](const QVariant& v) {
        // Fitting first could break the 20-byte width, because making commas and line breaks safe
        // may change the text's length.
        return rules.forFile ? textfield::fitted(v, 20) : funFieldValue(v, 2, 20).toString();
    };
    c.name = fitted(e.name);
    // Slots count from 1 and the array from 0. A slot outside 1 to 3 leaves the affiliation empty
    // and must not reach the index.
    const int slot = funMainShozokuSlot(e.mainAffiliation, rules.meetSlot);
    if (slot >= 1 && slot <= 3) c.affiliation = fitted(e.affiliations[slot - 1]);
    c.birth = storedDateText(vbCStr(e.birth));
    c.school = swimmerSchool(e, rules);
    if (!relaySwimmers) c.entryTime = entryTimeText(e.entryTime);
    return c;
}

}  // namespace participants
