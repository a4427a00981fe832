/*
 * Turns a result row into the comma-ended fields that a result text file holds for one swimmer or
 * one relay team. A swimmer's fields come from the row alone; a team's are followed by those of
 * its legs, which are looked up by number in the LegSwimmers the caller passes. The meet settings
 * choose which value goes into a field, not how many fields there are, so the columns stay in step
 * with the captions.
 */
#include "reports/ResultFileFields.h"

#include "common/VbText.h"
#include "platform/text/TextFieldWriter.h"
#include "reports/StartListText.h"

using startlist::ageText;

namespace {

qint32 intOf(const QVariant& v) { return v.isNull() ? 0 : v.toInt(); }

}  // namespace

QString legFields(const ResultRow& r, const GameSetting& gs, const QDate& ref, startlist::LegSwimmers& legs) {
    QString fields;
    for (const QVariant& leg : r.legs) {
        const qint32 number = intOf(leg);
        // Null and 0 are not looked up. They end, like a number that find can't resolve, in three
        // empty fields, so the next leg keeps its columns.
        const startlist::LegSwimmer* s = number != 0 ? legs.find(number) : nullptr;
        if (!s) {
            fields += QStringLiteral(",,,");
            continue;
        }
        fields += textfield::safeField(vbTrim(vbCStr(s->name))) + textfield::safeField(vbTrim(vbCStr(s->kana)));
        // With a null school the grade is left out as well.
        if (gs.学校 == 3)
            fields += textfield::safeField(ageText(s->birth, ref));
        else
            fields += textfield::safeField(s->school.isNull() ? QString() : vbCStr(s->school) + vbCStr(s->grade));
    }
    return fields;
}

QString swimmerFields(const ResultRow& r, const GameSetting& gs, const QDate& ref) {
    QString fields = textfield::safeField(gs.団体名 == 1 ? r.body1 : r.region1);
    fields += textfield::safeField(vbTrim(vbCStr(r.name1))) + textfield::safeField(vbTrim(vbCStr(r.kana1))) +
              textfield::safeField(vbTrim(vbCStr(r.affiliation1))) + textfield::safeField(vbTrim(vbCStr(r.affiliationKana1)));
    fields +=
        textfield::safeField(gs.学校 == 3 ? ageText(r.birth, ref) : vbCStr(r.schoolShort) + vbCStr(r.schoolGrade));
    return fields;
}

QString teamFields(const ResultRow& r, const GameSetting& gs, const QDate& ref, startlist::LegSwimmers& legs) {
    QString fields = textfield::safeField(gs.団体名 == 1 ? r.body2 : r.region2);
    fields += textfield::safeField(vbTrim(vbCStr(r.name2))) + textfield::safeField(vbTrim(vbCStr(r.kana2)));
    fields += textfield::safeField(startlist::teamSchoolField(gs.学校, r.legs, r.school2, ref));
    return fields + legFields(r, gs, ref, legs);
}
