/*
 * Turns stored entrant and event values into the strings that the lane rows and event titles
 * print. Room in millimetres is converted to a count of single-byte characters, and the field
 * functions cut by that count. The school column and the grade-or-age column read the same
 * setting, gs.学校, in opposite ways, so that they do not both show the age. Missing values come
 * back as empty or all-blank strings, and put draws neither.
 */
#include "reports/ProgrammeText.h"

#include <algorithm>
#include <cmath>

#include "common/BodyNames.h"
#include "common/FieldValue.h"
#include "common/ShiftJisText.h"
#include "common/TimeText.h"
#include "common/VbText.h"
#include "meet/SwimmerAge.h"
#include "platform/print/ReportTarget.h"
#include "report/ReportLookups.h"
#include "reports/StartListData.h"
#include "reports/StartListText.h"
#include "meet/GameSetting.h"

namespace programme {

QString fontOfOption(qint32 option) {
    return option == 1 ? QStringLiteral("ＭＳ ゴシック") : QStringLiteral("ＭＳ 明朝");
}

// Lane 7 gives " 7." and lane 10 gives "10.".
QString laneNumberText(int lane) { return QString::number(lane).rightJustified(2, u' ') + u'.'; }

QString heatCaptionText(int heat) { return funToWide(QString::number(heat)) + QStringLiteral("組"); }

// The comparison is exact, so the caller must trim the round first.
bool roundHasHeatCaption(const QString& trimmedRound) {
    return trimmedRound == QStringLiteral("予選") || trimmedRound == QStringLiteral("タイム決勝") ||
           trimmedRound == QStringLiteral("準決勝");
}

// At 9 points a single-byte character is 1.5875 mm wide, so a room of 23 mm holds 14. The small
// addition keeps a room of an exact number of characters from losing one to rounding, and a
// negative room gives 0. The font size must be above 0.
int bytesInRoom(double roomMm, double points) {
    const double half = points * 25.4 / 72.0 / 2.0;
    return std::max(0, static_cast<int>(std::floor(roomMm / half + 1e-6)));
}

QString fixedField(const QVariant& value, int bytes, double roomMm, double points) {
    return funFieldValue(value, 2, std::min(bytes, bytesInRoom(roomMm, points))).toString();
}

QString wholeField(const QString& text, double roomMm, double points) {
    const int room = bytesInRoom(roomMm, points);
    if (funStrLenB(text) <= room) return text;
    // Trimming drops the blank that a halved double-byte character leaves at the cut.
    return vbRTrim(funFieldValue(text, 2, room).toString());
}

QString printedTime(const QVariant& time) {
    const QString stored = funFieldValue(time, 6, 0).toString();
    const QString shown = stored.isEmpty() ? QString() : funTimeConv(3, stored);
    return shown.left(8).leftJustified(8, u' ');
}

// Null comes back as `places` blanks. A longer number loses its leading digits: 123456 in five
// places gives "23456".
QString rightAlignedNumber(const QVariant& value, int places) {
    const QString text = isNullValue(value) ? QString() : vbCStr(value);
    return (QString(places, u' ') + text).right(places);
}

QString mainAffiliation(const startlist::Entrant& row, const GameSetting& gs) {
    const int slot = funMainShozokuSlot(row.mainAffiliation, gs.選手使用所属);
    // Slots count from 1 and the array from 0; this check keeps the index within the three
    // affiliations.
    if (slot < 1 || slot > 3) return {};
    return vbCStr(row.affiliations[slot - 1]);
}

namespace {

// The school type and grade: "中2", "中" for grade 0; nothing without a school type or for "一般".
QString schoolAndGrade(const startlist::Entrant& row) {
    if (isNullValue(row.schoolShort) || vbTrim(vbCStr(row.schoolShort)) == QStringLiteral("一般")) return {};
    const int grade = isNullValue(row.grade) ? 0 : row.grade.toInt();
    return vbCStr(row.schoolShort) + (grade != 0 ? QString::number(grade) : QString());
}

QString ageColumn(const startlist::Entrant& row, const QDate& reference) {
    const QString age = startlist::ageText(row.birth, reference);
    // No age stays an empty string instead of becoming three blanks.
    return age.isEmpty() ? age : age.rightJustified(3, u' ');
}

}  // namespace

QString schoolColumn(const GameSetting& gs, const startlist::Entrant& row, const QDate& reference) {
    switch (gs.学校) {
    case 1: return schoolAndGrade(row);
    case 3: return ageColumn(row, reference);
    default: return startlist::schoolText(gs.学校, row.schoolShort, row.grade, row.birth, reference);
    }
}

// Must stay the counterpart of schoolColumn: whichever of the two shows the age, the other does
// not.
QString gradeOrAge(const GameSetting& gs, const startlist::Entrant& row, const QDate& reference) {
    return gs.学校 == 3 ? schoolAndGrade(row) : ageColumn(row, reference);
}

bool legsComplete(const startlist::Entrant& row) {
    return std::none_of(std::begin(row.legs), std::end(row.legs), [](const QVariant& v) { return isNullValue(v); });
}

QString relaySchool(const GameSetting& gs, const startlist::Entrant& row, const QDate& reference) {
    if (gs.学校 == 3) {
        // Checked before the conversion, because toInt would turn a Null leg into 0, which counts
        // as a held number.
        if (!legsComplete(row)) return {};
        const auto leg = [&](int i) { return row.legs[i].toInt(); };
        const std::optional<qint16> sum = funCalcYear_Team(reference, leg(0), leg(1), leg(2), leg(3));
        return sum ? ReportTarget::numberText(*sum) : QString();
    }
    const QString school = vbCStr(row.teamSchool);
    return vbTrim(school) == QStringLiteral("一般") ? QString() : school;
}

RecordText eventRecordText(qint16 setting, const startlist::Event& event) {
    RecordText r;
    const qint16 classNo = static_cast<qint16>(isNullValue(event.classNo) ? 0 : event.classNo.toInt());
    // A Null class counts as 0, so setting 5 on such an event returns three empty strings without
    // a lookup, while setting 100 is still looked up.
    if (setting >= 1 && setting <= 99 && classNo == 0) return r;
    subGetNewRecordInfo(setting, classNo, static_cast<qint16>(event.sex.toInt()), vbCStr(event.stroke),
                        vbCStr(event.distance), r.name, r.time, &r.details);
    return r;
}

void put(ReportTarget& target, double x, double y, const QString& text) {
    if (isBlankText(text)) return;
    target.textAt(x, y, text);
}

}  // namespace programme
