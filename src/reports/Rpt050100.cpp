/*
 * Prints the qualifying-grade ranking, one line of fixed height for each row. funRpt050100 takes
 * the settings, grade and order once, then gives runPlannedReport three steps: read the rows and
 * cut them into pages, tell the page count, and draw one page. As the rows share one height,
 * planRankPages needs just their number, and the drawing works out y from a row's place on its
 * page.
 */
#include "reports/Rpt050100.h"

#include <QStringList>

#include "common/Messages.h"
#include "common/VbText.h"
#include "platform/print/ReportTarget.h"
#include "report/PrintParameters.h"
#include "report/SharedPageProcedures.h"
#include "reports/PlannedReport.h"
#include "reports/QualifyingRankData.h"
#include "reports/RecordListText.h"
#include "reports/StartListText.h"
#include "meet/GameSetting.h"
#include "meet/ReferenceDate.h"

using namespace qrank;
using recordlist::textIfAny;

namespace {

// Tied to the two values below: the 60th row stands at 40 + 59 * 4 = 276 and its 4 mm end at 280,
// above the footer at 287. Any change to the three has to stay within that.
constexpr size_t kRowsPerPage = 60;
constexpr double kFirstRowY = 40;
constexpr double kRowPitch = 4;

// Header: meet lines, page number, title, order label, captions and rule, from the page
// origin (5, 5).
void SetHeader_Shikaku(ReportTarget& t, const GameSetting& gs, qint32 page, qint16 order) {
    t.setFontName(gsFontName1);
    t.setFontSize(9);
    t.setFontBold(false);
    if (gs.大会名印刷 == 1) {
        t.textAt(11, 5, gs.大会名1);
        t.textAt(11, 9, gs.大会名2);
        t.textAt(11, 13, vbTrim(gs.開催地) + QStringLiteral("  ") + vbTrim(gs.sKaijo));
    }
    t.textAt(180, 5, QStringLiteral("Page") + funFormatAt(QString::number(page), 5));
    t.setFontSize(20);
    t.textAt(65, 17, QStringLiteral("資格級ランキング"));
    t.setFontSize(9);
    t.textAt(180, 21, orderLabel(order));
    t.setFontSize(11);
    const std::pair<double, const char16_t*> captions[] = {
        {10, u"資格級"}, {40, u"氏名"}, {65, u"所属名"}, {90, u"学校"}, {104, u"記録"},
        {117, u"事由"},  {130, u"距離"}, {143, u"種目"}, {163, u"予決"}, {184, u"クラス"},
    };
    for (const auto& [x, caption] : captions) t.textAt(x, 35, QString::fromUtf16(caption));
    t.setDrawWidth(2);
    t.setDrawStyle(DrawStyle::Solid);
    t.line(10, 39, 194, 0);
}

void drawRow(ReportTarget& t, const RankRow& row, double y, const GameSetting& gs, const QDate& reference) {
    // The row is already counted in the plan, so a missing swimmer leaves an empty line and the
    // rows below keep their places.
    if (!row.swimmerFound) return;
    textIfAny(t, 10, y, recordlist::gradeSexLabel(row.sex) + vbCStr(row.grade));
    if (row.relay()) textIfAny(t, 24, y, QStringLiteral("第1泳者"));
    textIfAny(t, 36, y, recordlist::cutTrimmed(row.name, 16));
    textIfAny(t, 63, y, vbRTrim(affiliationOf(row, gs.選手使用所属)));
    textIfAny(t, 92, y, startlist::schoolText(gs.学校, row.schoolShort, row.schoolGrade, row.birth, reference));
    textIfAny(t, 101, y, recordlist::shownTime(row.time()));
    const QStringList marks = recordlist::recordMarks(row.marks());
    // Only the first mark is printed, and first() must not be called on an empty list.
    if (!marks.isEmpty()) textIfAny(t, 117, y, recordlist::cutTrimmed(marks.first(), 8));
    textIfAny(t, 130, y, row.relay() ? recordlist::firstLegDistance(row.distance) : vbCStr(row.distance));
    textIfAny(t, 142, y, row.relay() ? recordlist::firstLegStroke(row.stroke) : vbCStr(row.stroke));
    textIfAny(t, 164, y, vbCStr(row.round));
    textIfAny(t, 183, y, recordlist::cutTrimmed(row.className, 12));
}

// What the counting pass read and laid out, for the drawing pass of the same job.
struct RankPlan {
    std::vector<RankRow> rows;
    std::vector<std::pair<size_t, size_t>> pages;
};

}  // namespace

std::vector<std::pair<size_t, size_t>> planRankPages(size_t rowCount) {
    std::vector<std::pair<size_t, size_t>> pages;
    // Each pair is half open: 61 rows give (0, 60) and (60, 61), and no rows give no page.
    for (size_t first = 0; first < rowCount; first += kRowsPerPage)
        pages.emplace_back(first, std::min(rowCount, first + kRowsPerPage));
    return pages;
}

qint32 funRpt050100(ReportTarget& target, qint32& firstPage, qint32& lastPage) {
    const QString procName = QStringLiteral("funRpt050100");
    GameSetting gs;
    if (!funGetGameSetting(gs)) return 0;
    // Copied once, so the rows read, the text passed to runPlannedReport and the order label in
    // the header go by the same values throughout the call.
    const qint16 grade = giQRankGrade;
    const qint16 order = giQRankSort;
    const QDate reference = meetReferenceDate(gs);
    return runTrapped(procName, [&] {
        return runPlannedReport<RankPlan>(
            target, firstPage, lastPage,
            QStringList{procName, QString::number(grade), QString::number(order)}.join(u'|'), procName,
            [&](RankPlan& plan) {
                plan.rows = readRanking(grade, order);
                plan.pages = planRankPages(plan.rows.size());
                return PlanEnd::Made;
            },
            [](const RankPlan& plan) { return qint32(plan.pages.size()); },
            [&](const RankPlan& plan, qint32 page) {
                SetHeader_Shikaku(target, gs, page, order);
                SubDrawFOT(target, 10, 287, 194, 129);
                // Pages count from 1, the vector from 0. Taking first off i starts each page at y
                // 40 again: on page 2, index 60 stands at 40 and index 61 at 44.
                const auto [first, end] = plan.pages[size_t(page - 1)];
                for (size_t i = first; i < end; ++i)
                    drawRow(target, plan.rows[i], kFirstRowY + kRowPitch * double(i - first), gs, reference);
            });
    });
}
