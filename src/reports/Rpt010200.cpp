/*
 * Lists the stored programme, one event to a line. makePlan reads the meet settings, the grid's
 * selection and the programme table into a ProgrammeListPlan of finished texts, and drawPage later
 * prints a slice of 50 lines from it without going back to the database. Whether printed numbers
 * are in use decides several things together: the column the selection is matched on, the sort
 * order and the layout of the first columns. The grid only says which events to list; the texts
 * come from the table.
 */
#include "reports/Rpt010200.h"

#include <QHash>

#include <set>
#include <vector>

#include "common/FieldValue.h"
#include "common/VbText.h"
#include "platform/db/DbLayer.h"
#include "platform/print/ReportTarget.h"
#include "report/ProgrammeGridSource.h"
#include "reports/MeetDocumentPage.h"
#include "reports/MeetDocumentText.h"
#include "reports/PlannedReport.h"
#include "meet/GameSetting.h"

using namespace meetdoc;

namespace {

const QString kProcName = QStringLiteral("funRpt010200");
constexpr int kLinesPerPage = 50;
constexpr double kFirstLineY = 53;
constexpr double kLinePitch = 4;
// The class column runs from x 127 to the day at x 170: 20 bytes of 11 points.
constexpr int kClassBytes = 20;

// What one line prints.
struct ProgrammeLine {
    QString printNo;   // x 15 with printed numbers
    QString eventNo;   // x 26 with printed numbers, else x 15
    QString sex, distance, stroke, round, heats, className, day, time;
};

struct ProgrammeListPlan {
    QString font1, font2;
    bool classes = false;
    bool printedNumbers = false;
    bool byNumber = true;
    std::vector<ProgrammeLine> lines;

    // Rounds up: 50 lines make one page, 51 make two, and an empty list makes none.
    qint32 pageCount() const { return qint32((lines.size() + kLinesPerPage - 1) / kLinesPerPage); }
    void drawPage(ReportTarget& t, qint32 page) const;
};

void ProgrammeListPlan::drawPage(ReportTarget& t, qint32 page) const {
    double y = funRpt010200HDR(t, font1, page, classes, printedNumbers, byNumber);
    // Page 2 starts at index 50. The fiftieth line of a page lies at 53 + 49 * 4 = 249, just above
    // the footer drawn at 255.
    const size_t first = size_t(page - 1) * kLinesPerPage;
    const size_t end = std::min(lines.size(), first + kLinesPerPage);
    t.setFontSize(11);
    // The index and y advance together, so every line takes up one pitch even when some of its
    // cells are empty.
    for (size_t i = first; i < end; ++i, y += kLinePitch) {
        const ProgrammeLine& l = lines[i];
        if (printedNumbers) {
            put(t, font2, 15, y, l.printNo);
            put(t, font2, 26, y, l.eventNo);
        } else {
            put(t, font2, 15, y, l.eventNo);
        }
        put(t, font1, 42, y, l.sex);
        put(t, font2, 52, y, l.distance);
        put(t, font1, 66, y, l.stroke);
        put(t, font1, 96, y, l.round);
        put(t, font2, 116, y, l.heats);
        if (classes) put(t, font1, 127, y, l.className);
        put(t, font2, 170, y, l.day);
        put(t, font2, 194, y, l.time);
    }
}

// The numbers of the selected rows' number cells (印刷№ with printed numbers, else №);
// a blank, zero or unreadable cell names no event. Nothing when no row is selected.
std::optional<std::set<qint32>> selectedNumbers(const ProgrammeGridSource* grid, bool printedNumbers) {
    if (!grid) return std::nullopt;
    const std::vector<ProgrammeGridSource::Row> rows = grid->selectedProgrammeRows();
    if (rows.empty()) return std::nullopt;
    std::set<qint32> numbers;
    for (const ProgrammeGridSource::Row& row : rows) {
        // This choice of cell must match numberColumn in makePlan, or the selection would be
        // compared with the wrong kind of number.
        const qint32 n = funFieldValue(printedNumbers ? row.printNumber : row.eventNumber, 1, 0).toInt();
        if (n != 0) numbers.insert(n);
    }
    // The set may be empty when the selected rows hold no usable number. That differs from
    // nullopt: an empty set makes makePlan skip every event, while nullopt lists them all.
    return numbers;
}

// The event number comes last in each order, so events that share a day or a printed number still
// come out in a fixed sequence. Days are compared through the SQL function storeddate and not by
// the raw column.
QString orderBy(bool printedNumbers, bool byNumber) {
    if (byNumber) return printedNumbers ? QStringLiteral(" ORDER BY 印刷用番号,競技番号") : QStringLiteral(" ORDER BY 競技番号");
    return printedNumbers ? QStringLiteral(" ORDER BY storeddate(日付),印刷用番号,競技番号")
                          : QStringLiteral(" ORDER BY storeddate(日付),競技番号");
}

qint32 numberOf(const QVariant& v) { return isNullValue(v) ? 0 : v.toInt(); }

PlanEnd makePlan(ProgrammeListPlan& plan, const ProgrammeGridSource* grid) {
    GameSetting gs;
    if (!funGetGameSetting(gs)) return PlanEnd::NoSettings;
    // The fonts and layout switches are copied into the plan, so drawPage takes them from there
    // and not from the globals.
    plan.font1 = gsFontName1;
    plan.font2 = gsFontName2;
    plan.classes = gs.クラス分け;
    plan.printedNumbers = gs.印刷用競技番号 == 1;
    plan.byNumber = glPrtPara[4] == 1;
    const std::optional<std::set<qint32>> numbers = selectedNumbers(grid, plan.printedNumbers);
    const QString numberColumn = plan.printedNumbers ? QStringLiteral("印刷用番号") : QStringLiteral("競技番号");
    const QHash<qint32, QString> classes = plan.classes ? classNames() : QHash<qint32, QString>{};

    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM プログラム") + orderBy(plan.printedNumbers, plan.byNumber),
                                         dbOpenSnapshot, dbReadOnly);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QVariant selector = rs.value(numberColumn);
        // Without a selection an event with a Null number is still listed; with one it can match
        // nothing and is skipped.
        if (numbers && (isNullValue(selector) || !numbers->count(selector.toInt()))) continue;
        ProgrammeLine l;
        const QVariant printNo = rs.value(QStringLiteral("印刷用番号"));
        const QVariant eventNo = rs.value(QStringLiteral("競技番号"));
        if (plan.printedNumbers) {
            // With printed numbers, an event whose printed number is Null or 0 shows neither
            // number, not even its event number, but the rest of its line is printed.
            if (numberOf(printNo) != 0) {
                l.printNo = numberIn(printNo, 5);
                l.eventNo = numberIn(eventNo, 5);
            }
        } else if (numberOf(eventNo) != 0) {
            l.eventNo = numberIn(eventNo, 5);
        }
        l.sex = sexWord(rs.value(QStringLiteral("性別")));
        l.distance = vbCStr(rs.value(QStringLiteral("距離")));
        l.stroke = vbCStr(rs.value(QStringLiteral("種目")));
        l.round = vbCStr(rs.value(QStringLiteral("予決")));
        l.heats = numberIn(rs.value(QStringLiteral("組")), 4);
        // Cut to the column's byte width so that a long class name does not run into the day at x
        // 170.
        if (plan.classes) l.className = className(classes, rs.value(QStringLiteral("クラス番号")), kClassBytes);
        l.day = vbCStr(rs.value(QStringLiteral("日付")));
        const QVariant time = rs.value(QStringLiteral("時間"));
        l.time = isNullValue(time) ? QStringLiteral(" ") : vbCStr(time);
        plan.lines.push_back(std::move(l));
    }
    return PlanEnd::Made;
}

}  // namespace

// The column captions follow the same two switches as drawPage: the event number caption moves
// from x 18 to 30 to make room for the printed number, and the class caption appears only with
// classes. A column moved in one place has to be moved in the other.
qint32 funRpt010200HDR(ReportTarget& t, const QString& fontName, qint32 page, bool classes, bool printedNumbers,
                       bool byNumber) {
    t.setFontName(fontName);
    t.setFontSize(11);
    t.textAt(187, 20, QStringLiteral("Page"));
    t.textAt(198, 20, funFormatAt(QString::number(page), 4));
    t.setFontSize(20);
    t.textAt(84, 28, QStringLiteral("競技順序"));
    t.setFontSize(16);
    t.textAt(117, 30, byNumber ? QStringLiteral("(競技番号順)") : QStringLiteral("(開催日順)"));
    t.setDrawStyle(DrawStyle::Solid);
    t.setDrawWidth(4);
    t.line(18, 42, 190, 0);
    t.setFontSize(9);
    if (printedNumbers) t.textAt(18, 45, QStringLiteral("印刷No."));
    t.textAt(printedNumbers ? 30 : 18, 45, QStringLiteral("競技No."));
    t.setFontSize(11);
    t.textAt(42, 44, QStringLiteral("性別"));
    t.textAt(53, 44, QStringLiteral("距離"));
    t.textAt(66, 44, QStringLiteral("種目"));
    t.textAt(96, 44, QStringLiteral("予／決"));
    t.textAt(120, 44, QStringLiteral("組"));
    if (classes) t.textAt(128, 44, QStringLiteral("クラス"));
    t.textAt(170, 44, QStringLiteral("開催日"));
    t.textAt(194, 44, QStringLiteral("時刻"));
    // Back from width 4, used for the upper rule, so that the lower rule is thin.
    t.setDrawWidth(1);
    t.line(18, 50, 190, 0);
    SubDrawFOT(t, 18, 255, 190, 129);
    return qint32(kFirstLineY);
}

qint32 funRpt010200(ReportTarget& target, qint32& firstPage, qint32& lastPage, const ProgrammeGridSource* grid) {
    return runTrapped(kProcName, [&] {
        // The sort order is part of the key, so the list by number, ending in |1, and the list by
        // day have different keys.
        const QString key = kProcName + QStringLiteral("|%1").arg(glPrtPara[4]);
        return runPlannedReport<ProgrammeListPlan>(target, firstPage, lastPage, key, kProcName,
                                                   [&](ProgrammeListPlan& plan) { return makePlan(plan, grid); });
    });
}
