/*
 * Turns one result row, with the people it names, into the text of one output line. The fields
 * common to both kinds of event are set directly; those of the people come from the individual or
 * the relay routine, as the event's stroke decides. A number with no entry in the people tables
 * leaves its fields empty and the line is still written, so the count of commas does not change.
 * Nothing is kept between calls: the same arguments give the same line.
 */
#include "exchange/jpnsys/ResultsDatLine.h"

#include <QStringList>

#include "common/FieldValue.h"
#include "common/ShiftJisText.h"
#include "common/TimeText.h"
#include "common/VbText.h"
#include "exchange/jpnsys/JpnsysCodes.h"
#include "platform/text/TextFieldWriter.h"
#include "meet/StoredDate.h"

namespace {

constexpr int kFields = 40;
constexpr int kLaps = 60;
// A stored lap part holds 20 laps of 9 places, so the three parts give the 60 laps.
constexpr int kLapPartBytes = 180;
const QString kNoTakeOver = QStringLiteral("-----");

// The text of a column as stored, never holding a comma or a line break.
QString stored(const QVariant& value) { return textfield::safe(value, textfield::Rule::NoQuote); }

// The first `width` bytes of a column made safe, cut or filled with blanks.
QString firstBytes(const QVariant& value, int width) {
    return textfield::fitted(value, width, textfield::Align::Left, textfield::Rule::NoQuote);
}

QString wholeNumber(const QVariant& value, int whenEmpty) {
    return QString::number(funFieldValue(value, 1, whenEmpty).toInt());
}

// A reaction or take-over time: as stored, empty for "-----".
QString timing(const QVariant& value) {
    // Only the comparison is trimmed; a time that is not "-----" keeps the blanks it was stored
    // with.
    const QString t = stored(value);
    return vbTrim(t) == kNoTakeOver ? QString() : t;
}

QString resultTime(const QVariant& value) { return funTimeConv(1, firstBytes(value, 8)); }

// 新日水連コード: the first 7 bytes, trimmed, with zeros in front up to 7 digits; empty
// when that gives "0000000".
QString registrationCode(const QVariant& value) {
    // "12345" becomes "0012345". An empty column counts as digits, is filled to "0000000" and so
    // comes out empty again. A code with any other character, such as "A123", is left without
    // zeros.
    QString code = vbTrim(firstBytes(value, 7));
    bool digits = true;
    for (QChar c : code) digits = digits && c >= u'0' && c <= u'9';
    if (digits) code = code.rightJustified(7, u'0');
    return code == QStringLiteral("0000000") ? QString() : code;
}

// The school kind of a school text (first 4 bytes) and the grade it leaves.
struct SchoolAndGrade {
    QString kind;
    QString grade;
};
SchoolAndGrade schoolOf(const QVariant& school, QString grade) {
    // The grade is a copy that this call may change, so it has to run before the grade is put into
    // the result.
    const qint16 kind = funSchoolKind(firstBytes(school, 4), grade);
    return {QString::number(kind), grade};
}

// Fills the four fields from `first` on: code, sex, name and birth date.
void fillSwimmer(QStringList& f, int first, const ResultsDatSwimmer& s) {
    f[first] = registrationCode(s.newFedCode);
    f[first + 1] = wholeNumber(s.sex, 1);
    f[first + 2] = vbTrim(firstBytes(s.name, 16));
    f[first + 3] = firstBytes(storedDateText(vbCStr(s.birth)), 10);  // a date as the reader takes it
}

// A swimmer missing from the table leaves these fields empty; the line keeps its heat, lane and
// times.
void fillIndividual(QStringList& f, const ResultsDatRow& row, const ResultsDatPeople& people) {
    const auto s = people.swimmers.constFind(row.swimmer);
    if (s == people.swimmers.constEnd()) return;
    f[10] = vbTrim(firstBytes(s->affiliation, 16));
    fillSwimmer(f, 11, *s);
    const SchoolAndGrade school = schoolOf(s->school, wholeNumber(s->grade, 0));
    f[27] = school.kind;
    f[28] = school.grade;
    f[31] = firstBytes(s->registeredBody, 5);
}

QString teamRegisteredBody(const ResultsDatTeam& team) {
    const QString body = firstBytes(team.registeredBody, 5);
    if (!isBlankText(body)) return body;
    // Without a registered body the code is built from the last two digits of the member body's
    // number: 5 gives "05000" and 113 gives "13000".
    const int member = qAbs(funFieldValue(team.memberBody, 1, 0).toInt()) % 100;
    return QString::number(member).rightJustified(2, u'0') + QStringLiteral("000");
}

// In a relay row the swimmer number is the team's number. The team and the legs are looked up
// independently, so an unknown team still gets its swimmers written.
void fillRelay(QStringList& f, const ResultsDatRow& row, const ResultsDatPeople& people) {
    const auto team = people.teams.constFind(row.swimmer);
    if (team != people.teams.constEnd()) {
        f[9] = vbTrim(firstBytes(team->name, 20));
        f[27] = schoolOf(team->school, QString()).kind;
        f[31] = teamRegisteredBody(*team);
        const auto affiliation = people.affiliations.constFind(funFieldValue(team->affiliationNo, 1, 0).toInt());
        if (affiliation != people.affiliations.constEnd()) f[10] = vbTrim(firstBytes(*affiliation, 20));
    }
    for (int leg = 0; leg < 4; ++leg) {
        if (row.legs[size_t(leg)] == 0) continue;
        const auto s = people.swimmers.constFind(row.legs[size_t(leg)]);
        if (s == people.swimmers.constEnd()) continue;
        // The legs start at fields 11, 15, 19 and 23. A leg that is skipped leaves its four fields
        // empty and the later legs keep their places.
        fillSwimmer(f, 11 + 4 * leg, *s);
        if (leg == 0) {
            const SchoolAndGrade school = schoolOf(s->school, wholeNumber(s->grade, 0));
            f[40] = school.kind + school.grade;
        }
    }
}

}  // namespace

bool ResultsDatEvent::relay() const { return isJpnsysRelay(stroke); }

ResultsDatEvent resultsDatEvent(const QVariant& sex, const QVariant& stroke, const QVariant& distance,
                                const QVariant& round, const QVariant& day) {
    ResultsDatEvent e;
    e.sexCode = jpnsysSexCode(sex);
    e.stroke = funEventItemCode(kJpnsysStroke, funFieldValue(stroke, 2, 14).toString());
    e.distance = funEventItemCode(kJpnsysDistance, funFieldValue(distance, 2, 5).toString());
    e.round = funEventItemCode(kJpnsysRound, funFieldValue(round, 2, 10).toString());
    e.day = day;
    return e;
}

QString resultsDatLine(const ResultsDatEvent& event, const ResultsDatRow& row, const ResultsDatPeople& people,
                       bool classes) {
    // One entry more than there are fields, so that an index is the field's number; entry 0 is
    // never written.
    QStringList f(kFields + 1);
    f[1] = event.sexCode;
    f[2] = QString::number(event.stroke);
    f[3] = QString::number(event.distance);
    f[4] = QString::number(event.round);
    f[5] = QString::number(row.heat).rightJustified(3, u' ');
    f[6] = QString::number(row.lane).rightJustified(2, u' ');
    f[7] = jpnsysStatusCode(row.status, row.failedLeg, event.relay());
    f[8] = classes ? wholeNumber(row.classNo, 0) : QStringLiteral("0");
    if (event.relay()) fillRelay(f, row, people);
    else fillIndividual(f, row, people);
    f[29] = stored(storedDateText(vbCStr(event.day)));
    f[32] = timing(row.reaction);
    for (int i = 0; i < 3; ++i) f[33 + i] = timing(row.takeOvers[size_t(i)]);
    f[36] = resultTime(row.goal);
    f[37] = resultTime(row.split);
    f[38] = firstBytes(row.recordMark, 10);
    f[39] = firstBytes(row.splitRecordMark, 10);

    QString line;
    line.reserve(400);
    // Only trailing blanks go, so the padding in front of heat and lane stays.
    for (int i = 1; i <= kFields; ++i) line += vbRTrim(f[i]) + u',';
    QString laps;
    // The parts are joined end to end, so each must fill its 180 places for the next one to start
    // at its own first lap.
    for (const QVariant& part : row.laps) laps += funLeftB(vbCStr(part), kLapPartBytes);
    for (int i = 0; i < kLaps; ++i) {
        if (i > 0) line += u',';
        // Eight places are the time and the ninth is skipped: lap 21 (i = 20) starts at place 180,
        // the start of the second part. Past the end of the text this is empty and only the comma
        // is written.
        const QString lap = laps.mid(9 * i, 8);
        if (!isBlankText(lap)) line += lap;
    }
    return line;
}
