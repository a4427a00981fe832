/*
 * Prints the listed new records of the chosen events, grouped under event lines. runPlannedReport
 * drives the work through three callbacks given by funRpt030503: one reads the rows and plans the
 * pages, one gives the page count, one draws a single page. planNewRecordPages fixes the y of
 * every line, and drawing only follows those positions. A placed line names its event and row by
 * index, so pages are valid only together with the events they were planned from.
 */
#include "reports/Rpt030503.h"

#include <QStringList>

#include "common/CodeTables.h"
#include "common/Messages.h"
#include "common/VbText.h"
#include "meet/SwimmerAge.h"
#include "platform/print/ReportTarget.h"
#include "report/PrintParameters.h"
#include "report/ReportDispatch.h"
#include "report/SharedPageProcedures.h"
#include "reports/PlannedReport.h"
#include "reports/RecordListText.h"
#include "reports/StartListData.h"
#include "reports/StartListText.h"
#include "meet/ReferenceDate.h"
#include "common/TrappedRun.h"

namespace newrecords {

using recordlist::textIfAny;

namespace {

// An event line counts 2 units, or 8 mm, but takes only 3 + 4 = 7, so a full page ends at 47 + 57
// * 4 = 275 at the latest.
constexpr int kPageLines = 57;     // line units of a page
constexpr double kBodyTop = 47;    // y of the first line of a page
constexpr double kLinePitch = 4;   // a row line
constexpr double kEventGap = 3;    // above an event line (which counts two lines)
constexpr double kX = 10;          // the left margin

}  // namespace

std::vector<PlannedPage> planNewRecordPages(const std::vector<EventRows>& events) {
    std::vector<PlannedPage> pages;
    int used = 0;
    double y = kBodyTop;
    const auto newPage = [&] {
        pages.emplace_back();
        used = 0;
        y = kBodyTop;
    };
    const auto eventLine = [&](size_t ev) {
        // The gap is added at the top of a page too: the first event line stands at 50 and its
        // first row at 54.
        y += kEventGap;
        pages.back().push_back({true, ev, 0, y});
        y += kLinePitch;
        used += 2;
    };
    for (size_t ev = 0; ev < events.size(); ++ev) {
        const EventRows& e = events[ev];
        std::vector<std::pair<size_t, int>> listed;  // row index, lines
        // Starts at 2 for the event line, then adds the lines of each listed row.
        int whole = 2;
        for (size_t i = 0; i < e.rows.size(); ++i) {
            if (!isListed(e.event, e.rows[i].r)) continue;
            // Keeps the index into e.rows, not the position among the listed rows, because
            // drawPage looks the row up there.
            listed.emplace_back(i, rowLines(e.rows[i]));
            whole += listed.back().second;
        }
        // The least that must fit under an event: its line and first row. With 40 units used, an
        // event of 20 moves to a new page (60 > 57) and fits there whole; one of 70 with a head of
        // 4 starts here (44) and moves only if, say, 55 are used (59). An event without listed
        // rows still gets its line.
        const int head = 2 + (listed.empty() ? 0 : listed.front().second);
        // An event that fits a page is kept on one; a longer one starts where its line
        // and first row still fit.
        if (pages.empty() || (used + whole > kPageLines && (whole <= kPageLines || used + head > kPageLines)))
            newPage();
        eventLine(ev);
        for (const auto& [row, lines] : listed) {
            // A row is never split. If it does not fit, it moves to the next page, where the event
            // line is repeated above it.
            if (used + lines > kPageLines) {
                newPage();
                eventLine(ev);
            }
            pages.back().push_back({false, ev, row, y});
            y += kLinePitch * lines;
            used += lines;
        }
    }
    return pages;
}

namespace {

// Everything one call draws with.
struct Run {
    ReportTarget& t;
    GameSetting gs;
    QDate reference;       // ages and relay age totals
    // When set, fifthColumn shows the swimmer's class in place of school, age or age total.
    bool paraLayout = false;
};

void drawHeader(Run& r, qint32 page) {
    ReportTarget& t = r.t;
    const GameSetting& gs = r.gs;
    t.setFontName(gsFontName1);
    t.setFontSize(9);
    t.setFontBold(false);
    // Only the meet lines depend on this setting; the page number and title are printed either
    // way.
    if (gs.大会名印刷 == 1) {
        t.textAt(kX + 6, 5, gs.大会名1);
        t.textAt(kX + 6, 9, gs.大会名2);
        t.textAt(kX + 6, 13, vbTrim(gs.開催地) + QStringLiteral("  ") + vbTrim(gs.sKaijo));
    }
    t.textAt(kX + 175, 5, QStringLiteral("Page") + funFormatAt(QString::number(page), 5));
    t.setFontSize(20);
    t.textAt(kX + 75, 21, QStringLiteral("新記録一覧"));
    t.setFontSize(9);
    t.textAt(kX + 8, 41, QStringLiteral("組/水"));
    t.textAt(kX + 25, 41, QStringLiteral("氏名（チーム名）"));
    t.textAt(kX + 60, 41, QStringLiteral("所属名（第一泳者）"));
    // Setting 3 heads the column with the age, setting 4 leaves it without a caption, and the
    // others head it with the school.
    if (gs.学校 == 3) t.textAt(kX + 90, 41, QStringLiteral("年齢（合計）"));
    if (gs.学校 != 3 && gs.学校 != 4) t.textAt(kX + 99, 41, QStringLiteral("学種"));
    t.textAt(kX + 115, 41, QStringLiteral("800m記録（第一泳者）"));
    t.textAt(kX + 160, 41, QStringLiteral("記録"));
    t.setFontSize(11);
    t.setFontBold(true);
    t.setDrawWidth(4);
    t.setDrawStyle(DrawStyle::Dash);
    t.line(kX, 46, 194, 0);
    t.setFontSize(9);
    t.setFontBold(false);
}

void drawEventLine(Run& r, const Event& e, double y) {
    ReportTarget& t = r.t;
    t.setDrawWidth(1);
    t.setDrawStyle(DrawStyle::Solid);
    t.line(kX, y, 194, 0);
    t.setFontSize(10);
    t.setFontBold(true);
    textIfAny(t, kX + 1, y, QStringLiteral("競技№") + funFormatAt(QString::number(shownEventNumber(e, r.gs)), 4));
    textIfAny(t, kX + 25, y, funMojiOut(QStringLiteral("性別"), e.sex));
    textIfAny(t, kX + 40, y, vbCStr(e.distance));
    textIfAny(t, kX + 55, y, vbCStr(e.stroke));
    textIfAny(t, kX + 90, y, vbCStr(e.round));
    textIfAny(t, kX + 110, y, recordlist::cutTrimmed(e.className, 44));
    // drawRow does not set a font, so the rows below rely on this return to size 9 without bold.
    t.setFontSize(9);
    t.setFontBold(false);
}

// The school, age, class or relay total column.
QString fifthColumn(const Run& r, const Event& e, const Row& row) {
    if (r.paraLayout) return recordlist::cutTrimmed(row.swimmerClassName, 12);
    const ResultRow& x = row.r;
    if (e.individual()) return startlist::schoolText(r.gs.学校, x.schoolShort, x.schoolGrade, x.birth, r.reference);
    if (r.gs.学校 == 3) {
        // A leg without a swimmer number is passed on as 0. When no total can be given, the column
        // stays empty.
        const auto leg = [&](int i) { return x.legs[i].isNull() ? 0 : x.legs[i].toInt(); };
        const std::optional<qint16> sum = funCalcYear_Team(r.reference, leg(0), leg(1), leg(2), leg(3));
        return sum ? ReportTarget::numberText(*sum) : QString();
    }
    return recordlist::cutTrimmed(x.school2, 12);
}

void drawMarks(ReportTarget& t, double x, double y, const QStringList& list) {
    // Marks stack downward from the row's own y, the third one 8 mm below it. A list longer than
    // the lines planned for the row would run into the next row.
    for (int k = 0; k < list.size(); ++k) textIfAny(t, x, y + kLinePitch * k, list[k]);
}

void drawRow(Run& r, const Event& e, const Row& row, double y) {
    ReportTarget& t = r.t;
    const ResultRow& x = row.r;
    const QString lane = QString::number(x.lane).rightJustified(2, u' ');
    // A final shows the lane alone, other rounds heat and lane: heat 3, lane 5 gives " 3/ 5". The
    // round is trimmed because the comparison is exact.
    textIfAny(t, kX + 8, y,
             vbTrim(vbCStr(e.round)) == QStringLiteral("決勝")
                 ? lane
                 : QString::number(x.heat).rightJustified(2, u' ') + u'/' + lane);
    textIfAny(t, kX + 25, y, recordlist::cutTrimmed(e.individual() ? x.name1 : x.name2, 20));
    if (e.individual()) {
        textIfAny(t, kX + 60, y, recordlist::cutTrimmed(x.affiliation1, 22));
    } else if (!row.firstSwimmerName.isNull()) {
        // A team row shows its first swimmer where an individual row has the affiliation. The
        // closing bracket has a fixed position, whatever the length of the name, and without a
        // name neither bracket is drawn.
        textIfAny(t, kX + 60, y, QStringLiteral("(") + recordlist::cutTrimmed(row.firstSwimmerName, 16));
        textIfAny(t, kX + 90, y, QStringLiteral(")"));
    }
    textIfAny(t, kX + 99, y, fifthColumn(r, e, row));
    textIfAny(t, kX + 120, y, recordlist::shownTime(x.split));
    drawMarks(t, kX + 135, y, row.splitMarkList);
    // The split and its marks above are drawn regardless, so a row listed for its split alone
    // leaves the final time blank.
    if (showsFinal(x)) {
        textIfAny(t, kX + 160, y, recordlist::shownTime(x.goal));
        drawMarks(t, kX + 175, y, row.goalMarkList);
    }
}

void drawPage(Run& r, const std::vector<EventRows>& events, const PlannedPage& page, qint32 pageNo) {
    drawHeader(r, pageNo);
    SubDrawFOT(r.t, 10, 290, 194, 129);
    // Set again after the footer so that a page starts its rows in the expected size.
    r.t.setFontSize(9);
    for (const PlacedLine& line : page) {
        const EventRows& e = events[line.event];
        if (line.eventLine)
            drawEventLine(r, e.event, line.y);
        else
            drawRow(r, e.event, e.rows[line.row], line.y);
    }
}

// What a counting pass read and laid out, for the drawing pass of the same job.
struct NewRecordPlan {
    std::vector<EventRows> events;
    std::vector<PlannedPage> pages;
};

}  // namespace

}  // namespace newrecords

using namespace newrecords;

qint32 funRpt030503(ReportTarget& target, qint32& firstPage, qint32& lastPage,
                    const std::optional<std::vector<qint32>>& uids) {
    const QString procName = QStringLiteral("funRpt030503");
    Run r{target, {}, {}, false};
    if (!funGetGameSetting(r.gs)) return 0;
    // A list that is given but empty does not fall back to the programme selection; it ends in the
    // no-data warning below.
    const std::vector<qint32> chosen = uids ? *uids : startlist::chosenUids(QString());
    if (chosen.empty()) {
        SubNotFound(procName);
        return 0;
    }
    QStringList keyParts{procName};
    for (qint32 uid : chosen) keyParts << QString::number(uid);
    // The reference date and the layout flag are not part of the kept plan, so they are set on
    // every call, including one that only draws.
    r.reference = meetReferenceDate(r.gs);
    r.paraLayout = funParaLayout();
    return runTrapped(procName, [&] {
        return runPlannedReport<NewRecordPlan>(
            target, firstPage, lastPage, keyParts.join(u'|'), procName,
            [&](NewRecordPlan& plan) {
                // Both results go into the plan itself, so a later drawing call can work from it
                // without reading the records again.
                plan.events = readNewRecords(chosen, r.gs, NewRecordUse::List);
                plan.pages = planNewRecordPages(plan.events);
                return PlanEnd::Made;
            },
            [](const NewRecordPlan& plan) { return qint32(plan.pages.size()); },
            [&](const NewRecordPlan& plan, qint32 p) { drawPage(r, plan.events, plan.pages[size_t(p - 1)], p); });
    });
}
