#include "reports/EventResultText.h"

#include "common/AgesAndClasses.h"
#include "common/FieldValue.h"
#include "common/ShiftJisText.h"
#include "common/VbText.h"
#include "platform/print/ReportTarget.h"
#include "report/SharedPageProcedures.h"
#include "report/PrintParameters.h"
#include "reports/EventResultData.h"
#include "reports/ResultLines.h"
#include "reports/StartListText.h"

namespace eventresult {

namespace {

// The three 10-byte slots of a record-mark column.
QStringList markParts(const QVariant& marks) {
    const QString all = funFieldValue(marks, 2, 30).toString();
    return {funStrMidB(all, 1, 10), funStrMidB(all, 11, 10), funStrMidB(all, 21, 10)};
}

QString addParts(QString line, const QStringList& parts) {
    for (const QString& p : parts) line = funAddComma(line, p);
    return line;
}

// Adds the first word of each of five standard columns.
QString addStandards(QString line, const QVariant (&standards)[5]) {
    for (const QVariant& s : standards) line = funAddComma(line, funStrField(vbCStr(s), 1, QStringLiteral(" ")));
    return line;
}

}  // namespace

void drawRowHead(ReportTarget& t, const Event& e, const Row& placed, double y, const GameSetting& gs) {
    const ResultRow& row = e.at(placed);
    if (placed.place > 0) t.textAt(13, y, funFormatAt(QString::number(placed.place), 3));
    t.textAt(24, y, heatLaneText(row));
    const QString body = e.relay ? startlist::bodyText(gs.団体名, row.body2, row.region2)
                                 : startlist::bodyText(gs.団体名, row.body1, row.region1);
    if (!body.isEmpty()) t.textAt(36, y, body);
    t.textAt(50, y, vbCStr(e.relay ? row.name2 : row.name1));
}

void drawSwimmerColumns(ReportTarget& t, const ResultRow& row, double y, const ResultLineState& state) {
    t.textAt(75, y, vbCStr(row.affiliation1));
    if (giBirthPrint == 0) t.textAt(103, y, vbCStr(row.birth));
    if (giBirthPrint == 1) {
        const QDate d = startlist::dateOf(row.birth);
        if (d.isValid()) t.textAt(105, y, d.toString(QStringLiteral("yy")));
    }
    const QString school =
        resultSchoolText(state.schoolMode, row.schoolShort, row.schoolGrade, row.birth, state.reference);
    if (!school.isEmpty()) t.textAt(121, y, school);
}

int codeOf(const QVariant& value, int nullValue) { return isNullValue(value) ? nullValue : value.toInt(); }

QString heatLaneText(const ResultRow& row) {
    return QString::number(row.heat).rightJustified(2, u' ') + u'/' + QString::number(row.lane).rightJustified(2, u' ');
}

bool isFifteenHundred(const Event& e) { return vbTrim(vbCStr(e.distance)) == QStringLiteral("1500m"); }

QString finalMarkColumn(const ResultRow& row, bool relay) {
    const QString m = vbTrim(funFieldValue(row.goalMarks, 2, 6).toString());
    if (!m.isEmpty()) return m;
    if (relay) return giInfoEvent == 2 ? funGetStdMark(row, 0) : QString();
    if (giInfoEvent == 1) return vbCStr(row.grade);
    if (giInfoEvent == 2) return funGetStdMark(row, 0);
    return {};
}

QString splitMarkColumn(const ResultRow& row, bool relay) {
    const QString m = funFieldValue(row.splitMarks, 2, 6).toString();
    if (!vbTrim(m).isEmpty()) return m;
    if (relay && giInfoEvent == 1) return vbCStr(row.grade);
    if (giInfoEvent == 2) return funGetStdMark(row, 1);
    return m;
}

bool leadOffStands(const ResultRow& row) {
    const int status = codeOf(row.status, -1);
    if (status == 1 || status == 3) return false;
    return !(status == 2 && codeOf(row.disqualifiedSwimmer, 1) == 1);
}

QString firstSwimmerSchool(qint16 schoolMode, const FirstSwimmer& s, const QDate& reference) {
    const int grade = codeOf(s.grade);
    switch (schoolMode) {
    case 1: {
        if (vbTrim(vbCStr(s.school)) == QStringLiteral("一般")) return QStringLiteral("   )");
        const QString two = funFieldValue(s.school, 2, 2).toString();
        return grade != 0 ? two + QString::number(grade) + u')' : two + QStringLiteral(" )");
    }
    case 2: return grade != 0 ? QString::number(grade) + u')' : QStringLiteral(" )");
    case 3: {
        const QDate born = startlist::dateOf(s.birth);
        if (!born.isValid() || !reference.isValid()) return QStringLiteral("   )");
        return QString::number(funCalcAge(born, reference)).rightJustified(3, u' ') + u')';
    }
    default: return QStringLiteral(")");
    }
}

QString informationLine(const ResultRow& row, const Event& e) {
    const QString grade = giInfoEvent != 2 ? vbTrim(vbCStr(row.grade)) : QString();
    if (e.relay) {
        const QStringList marks = markParts(row.goalMarks);
        QString line = addParts(vbTrim(marks[0]), marks.mid(1));
        if (giInfoEvent != 1) line = addStandards(line, row.standards);
        QString first = addParts(grade, markParts(row.splitMarks));
        if (giInfoEvent != 1) first = addStandards(first, row.splitStandards);
        return first.isEmpty() ? line : line + QStringLiteral(" > 第一泳者 ;") + first;
    }
    QString line = addParts(grade, markParts(row.goalMarks));
    if (giInfoEvent != 1) line = addStandards(line, row.standards);
    if (!isFifteenHundred(e)) return line;
    QString split = addParts(QString(), markParts(row.splitMarks));
    if (giInfoEvent != 1) split = addStandards(split, row.splitStandards);
    return split.isEmpty() ? line : line + QStringLiteral(" > 中間 ;") + split;
}

}  // namespace eventresult
