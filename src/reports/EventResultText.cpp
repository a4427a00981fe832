/*
 * Turns one result row into the texts and columns that the results by event print. drawRowHead and
 * drawSwimmerColumns draw at fixed page positions, while the other functions mostly return text
 * for the caller to place. What appears in the mark columns and the information line hangs on the
 * global giInfoEvent: 1 leaves out the standards, 2 leaves out the grade. Relay rows take other
 * fields than individual rows, and their grade goes with the first swimmer's split, not with the
 * team's result.
 */
#include "reports/EventResultText.h"

#include "common/FieldValue.h"
#include "common/VbText.h"
#include "platform/print/ReportTarget.h"
#include "report/SharedPageProcedures.h"
#include "report/PrintParameters.h"
#include "reports/EventResultData.h"
#include "reports/ResultLines.h"
#include "reports/StartListText.h"
#include "meet/StoredDate.h"

namespace eventresult {

void drawRowHead(ReportTarget& t, const Event& e, const Row& placed, double y, const GameSetting& gs) {
    const ResultRow& row = e.at(placed);
    // A row without a place has 0 here and its place column stays blank.
    if (placed.place > 0) t.textAt(13, y, funFormatAt(QString::number(placed.place), 3));
    t.textAt(24, y, heatLaneText(row));
    const QString body = e.relay ? startlist::bodyText(gs.団体名, row.body2, row.region2)
                                 : startlist::bodyText(gs.団体名, row.body1, row.region1);
    if (!body.isEmpty()) t.textAt(36, y, body);
    // The name up to the next column: the affiliation, or a relay team's reading.
    t.textIn(50, y, (e.relay ? 80 : 75) - 50 - 1, vbCStr(e.relay ? row.name2 : row.name1));
}

void drawSwimmerColumns(ReportTarget& t, const ResultRow& row, double y, const ResultLineState& state) {
    t.textIn(75, y, 103 - 75 - 1, vbCStr(row.affiliation1));
    if (giBirthPrint == 0) t.textAt(103, y, storedDateText(vbCStr(row.birth)));
    if (giBirthPrint == 1) {
        const QDate d = storedDate(row.birth.toString());
        // Prints two digits, so 2008 gives "08"; a birth date that cannot be read leaves the
        // column empty.
        if (d.isValid()) t.textAt(105, y, d.toString(QStringLiteral("yy")));
    }
    const QString school =
        resultSchoolText(state.schoolMode, row.schoolShort, row.schoolGrade, row.birth, state.reference);
    if (!school.isEmpty()) t.textAt(121, y, school);
}

// nullValue stands in for null only; text that is no number still becomes 0 through toInt.
int codeOf(const QVariant& value, int nullValue) { return isNullValue(value) ? nullValue : value.toInt(); }

namespace {

// A number right-justified to two places, as QString::number(n).rightJustified(2) gives it.
void appendTwoPlaces(QString& text, qint32 n) {
    // Negative numbers and those over 99 take the slower Qt way, because the digit arithmetic
    // below holds only for 0 to 99.
    if (n < 0 || n > 99) {
        text += QString::number(n).rightJustified(2, u' ');
        return;
    }
    text += n >= 10 ? QChar(char16_t(u'0' + n / 10)) : QChar(u' ');
    text += QChar(char16_t(u'0' + n % 10));
}

}  // namespace

// Heat 3, lane 12 gives " 3/12"; the padding keeps the slashes in line for numbers up to 99.
QString heatLaneText(const ResultRow& row) {
    // Built in place: it is drawn on every row of the report.
    QString text;
    text.reserve(5);
    appendTwoPlaces(text, row.heat);
    text += u'/';
    appendTwoPlaces(text, row.lane);
    return text;
}

bool isFifteenHundred(const Event& e) { return vbTrim(vbCStr(e.distance)) == QStringLiteral("1500m"); }

// A mark on the result wins over grade and standard. A relay never shows its grade here;
// splitMarkColumn prints it.
QString finalMarkColumn(const ResultRow& row, bool relay) {
    const QString m = vbTrim(funFieldValue(row.goalMarks, 2, 6).toString());
    if (!m.isEmpty()) return m;
    if (relay) return giInfoEvent == 2 ? funGetStdMark(row, 0) : QString();
    if (giInfoEvent == 1) return vbCStr(row.grade);
    if (giInfoEvent == 2) return funGetStdMark(row, 0);
    return {};
}

QString splitMarkColumn(const ResultRow& row, bool relay) {
    // Trimmed only for the test, so a mark is returned with its blanks, unlike in finalMarkColumn.
    const QString m = funFieldValue(row.splitMarks, 2, 6).toString();
    if (!vbTrim(m).isEmpty()) return m;
    if (relay && giInfoEvent == 1) return vbCStr(row.grade);
    if (giInfoEvent == 2) return funGetStdMark(row, 1);
    return m;
}

// A null status reads as -1 and lets the lead-off time stand. With status 2 it falls only if
// swimmer 1 was disqualified, and a null swimmer counts as 1: swimmer 3 gives true, null gives
// false.
bool leadOffStands(const ResultRow& row) {
    const int status = codeOf(row.status, -1);
    if (status == 1 || status == 3) return false;
    return !(status == 2 && codeOf(row.disqualifiedSwimmer, 1) == 1);
}

// Each result ends with the closing bracket, so the caller must have opened it. An unknown mode
// gives the bracket alone, and in mode 3 an age of 15 gives " 15)".
QString firstSwimmerSchool(qint16 schoolMode, const FirstSwimmer& s, const QDate& reference) {
    const int grade = codeOf(s.grade);
    switch (schoolMode) {
    case 1: {
        if (vbTrim(vbCStr(s.school)) == QStringLiteral("一般")) return QStringLiteral("   )");
        const QString two = funFieldValue(s.school, 2, 2).toString();
        return grade != 0 ? two + QString::number(grade) + u')' : two + QStringLiteral(" )");
    }
    case 2: return grade != 0 ? QString::number(grade) + u')' : QStringLiteral(" )");
    case 3: return startlist::ageText(s.birth, reference).rightJustified(3, u' ') + u')';
    default: return QStringLiteral(")");
    }
}

QString informationLine(const ResultRow& row, const Event& e) {
    const QString grade = giInfoEvent != 2 ? vbTrim(vbCStr(row.grade)) : QString();
    if (e.relay) {
        QString line = addMarkSlots(QString(), row.goalMarks);
        if (giInfoEvent != 1) line = addStandardWords(line, row.standards);
        // The grade opens the first swimmer's part, so a relay with a grade gets that part even
        // without split marks.
        QString first = addMarkSlots(grade, row.splitMarks);
        if (giInfoEvent != 1) first = addStandardWords(first, row.splitStandards);
        return first.isEmpty() ? line : line + QStringLiteral(" > 第一泳者 ;") + first;
    }
    QString line = addMarkSlots(grade, row.goalMarks);
    if (giInfoEvent != 1) line = addStandardWords(line, row.standards);
    // Only the 1500m goes on to its intermediate split; other individual events end with the final
    // result.
    if (!isFifteenHundred(e)) return line;
    QString split = addMarkSlots(QString(), row.splitMarks);
    if (giInfoEvent != 1) split = addStandardWords(split, row.splitStandards);
    return split.isEmpty() ? line : line + QStringLiteral(" > 中間 ;") + split;
}

}  // namespace eventresult
