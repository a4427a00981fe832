/*
 * Prints a grouped list from a layout made beforehand. planAchieverPages walks the lines once and
 * turns them into blocks, each with its page and y; drawPage just draws those blocks, so the page
 * count and the drawing agree. funRpt040100 loads the settings and the reference date into Run,
 * then has runPlannedReport read and plan the lines, count the pages and draw them. Blocks refer
 * to lines by index, so a plan is good only together with the lines it was made from.
 */
#include "reports/Rpt040100.h"

#include <QStringList>

#include "common/AgesAndClasses.h"
#include "common/BodyNames.h"
#include "common/CodeTables.h"
#include "common/Messages.h"
#include "common/ShiftJisText.h"
#include "common/VbText.h"
#include "platform/print/ReportTarget.h"
#include "report/PrintParameters.h"
#include "report/SharedPageProcedures.h"
#include "reports/PlannedReport.h"
#include "reports/RecordListText.h"
#include "reports/StartListText.h"
#include "meet/GameSetting.h"
#include "meet/ReferenceDate.h"

namespace achieverlist {

using recordlist::textIfAny;

namespace {

constexpr int kPageUnits = 45;     // a page ends once a line would start at 45 units or more
constexpr double kBodyTop = 35;    // below the page header
constexpr double kBodyBottom = 282;  // the footer's rule
constexpr double kGroupHeight = 11;  // a group header, and a separator
constexpr double kLineHeight = 5;

}  // namespace

// The first line must open a group, or the first page starts without a group header. No lines give
// no pages. One long group gets 43 lines a page: 2 units for the header and 43 for the lines make
// 45, which sends the next line on.
std::vector<PlannedPage> planAchieverPages(const std::vector<Line>& lines) {
    std::vector<PlannedPage> pages;
    int units = 0;
    double y = kBodyTop;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        if (pages.empty()) pages.emplace_back();
        bool opens = line.opensGroup;
        if (opens) units += 2;
        const bool separated = !opens && line.emptyBest();
        // A group header's two units are already counted here, a separator's are not, so for a
        // separator the height can decide: after 14 headers or separators and 16 lines, units is
        // 44 and passes, but y is 269 and the line would end at 269 + 11 + 5 = 285, past 282.
        if (units >= kPageUnits || y + (opens || separated ? kGroupHeight : 0) + kLineHeight > kBodyBottom) {
            // The group goes on under its header on the next page.
            pages.emplace_back();
            // Set, not added to, so a header counted above is not counted twice.
            units = 2;
            y = kBodyTop;
            // This also drops a separator due before the line, since the header now sets it apart.
            opens = true;
        }
        if (opens) {
            pages.back().push_back({PlacedBlock::GroupHeader, i, y});
            y += kGroupHeight;
        } else if (separated) {
            units += 2;
            pages.back().push_back({PlacedBlock::Separator, i, y});
            y += kGroupHeight;
        }
        pages.back().push_back({PlacedBlock::LineRow, i, y});
        y += kLineHeight;
        units += 1;
    }
    return pages;
}

namespace {

struct Run {
    ReportTarget& t;
    GameSetting gs;
    QDate reference;
};

// The page header from (x, y); returns the y of the body.
double funRpt040100HDR(Run& r, qint32 page, double x, double y) {
    ReportTarget& t = r.t;
    const GameSetting& gs = r.gs;
    t.setFontName(gsFontName1);
    t.setFontSize(9);
    t.setFontBold(false);
    if (gs.大会名印刷 == 1) {
        t.textAt(x + 6, y, gs.大会名1);
        t.textAt(x + 6, y + 4, gs.大会名2);
        t.textAt(x + 6, y + 8, vbTrim(gs.開催地) + QStringLiteral("  ") + vbTrim(gs.sKaijo));
    }
    t.textAt(x + 175, y, QStringLiteral("Page") + funFormatAt(QString::number(page), 5));
    const QString title = achieverTitle(giStdLimit);
    if (!title.isEmpty()) {
        t.setFontSize(20);
        t.textAt(x + 60, y + 12, title + QStringLiteral("一覧"));
        t.setFontSize(9);
    }
    textIfAny(t, x + 150, y + 16, gsStdName);
    textIfAny(t, x + 150, y + 20, gsStdPrecision);
    if (giStdTop != 0) t.textAt(x + 150, y + 24, QStringLiteral("上位") + QString::number(giStdTop) + QStringLiteral("名"));
    t.setFontSize(11);
    const std::pair<double, const char16_t*> captions[] = {{5, u"登録No"}, {23, u"氏名（チーム名）"}, {65, u"所属名"},
                                                           {120, u"学校"}, {168, u"記録"},               {185, u"対象"}};
    for (const auto& [cx, caption] : captions) t.textAt(x + cx, y + 30, QString::fromUtf16(caption));
    t.setDrawWidth(2);
    t.setDrawStyle(DrawStyle::Solid);
    t.line(10, y + 34, 194, 0);
    t.setFontSize(9);
    // With y at 5 this gives 35, the same as kBodyTop. The plan uses the constant and drawPage
    // ignores this result, so a change to one needs the same change to the other.
    return y + 30;
}

void rule(ReportTarget& t, double y) {
    t.setDrawWidth(1);
    t.setDrawStyle(DrawStyle::Solid);
    t.line(10, y, 194, 0);
}

// Fills the 11 mm of kGroupHeight: 5 left free, a rule, the text at 6 and a rule at 10. At the top
// of a page, where y is 35, the free part keeps the text clear of the page header's rule at 39.
void drawGroupHeader(Run& r, const Line& line, double y) {
    ReportTarget& t = r.t;
    rule(t, y + 5);
    t.setFontBold(true);
    textIfAny(t, 27, y + 6, vbRTrim(funCodeName(3, qint16(funCInt(line.sex)))));
    textIfAny(t, 45, y + 6, funCodeName(2, qint16(line.strokeCode())));
    textIfAny(t, 85, y + 6, funCodeName(4, qint16(funCInt(line.distance))));
    textIfAny(t, 132, y + 6, vbRTrim(funGetClassName(qint16(funCInt(line.klass)))));
    if (line.standard) textIfAny(t, 167, y + 6, *line.standard);
    rule(t, y + 10);
    t.setFontBold(false);
}

void drawLine(Run& r, const Line& line, double y) {
    ReportTarget& t = r.t;
    // A line that was not found keeps its planned space but stays blank, its number included.
    if (!line.found()) return;
    t.textAt(15, y, funFormatAt(QString::number(line.number), 4));
    if (line.team) {
        const Team& team = *line.teamRow;
        textIfAny(t, 27, y, recordlist::cutTrimmed(team.name, 30));
        // With gs.学校 at 3 the school column holds the team's total age instead; without a total it
        // stays blank.
        if (r.gs.学校 == 3) {
            if (const std::optional<qint16> total = teamAgeTotal(team, r.reference))
                t.textAt(125, y, ReportTarget::numberText(*total));
        } else {
            textIfAny(t, 125, y, vbRTrim(vbCStr(team.school)));
        }
        // Teams show a best time only for stroke codes from 6 up, swimmers only for codes below 6;
        // otherwise the column is empty.
        if (line.strokeCode() >= 6) textIfAny(t, 168, y, vbRTrim(bestTimeText(line.best)));
        if (line.special) t.textAt(185, y, QStringLiteral("特"));
        return;
    }
    const Swimmer& s = *line.swimmer;
    textIfAny(t, 27, y, recordlist::cutTrimmed(s.name, 26));
    const int slot = funMainShozokuSlot(s.mainSlot, r.gs.選手使用所属);
    if (slot >= 1 && slot <= 3) textIfAny(t, 70, y, recordlist::cutTrimmed(s.affiliations[slot - 1], 14));
    textIfAny(t, 125, y, startlist::schoolText(r.gs.学校, s.schoolShort, s.schoolGrade, s.birth, r.reference));
    if (line.strokeCode() < 6) textIfAny(t, 168, y, vbRTrim(bestTimeText(line.best)));
    if (line.special) t.textAt(192, y, QStringLiteral("特"));
}

void drawPage(Run& r, const std::vector<Line>& lines, const PlannedPage& page, qint32 pageNo) {
    funRpt040100HDR(r, pageNo, 5, 5);
    SubDrawFOT(r.t, 10, 282, 194, 129);
    for (const PlacedBlock& b : page) {
        const Line& line = lines[b.line];
        switch (b.kind) {
        case PlacedBlock::GroupHeader: drawGroupHeader(r, line, b.y); break;
        // The rule lies 5 mm into the planned 11, so the line after it starts 6 mm lower.
        case PlacedBlock::Separator: rule(r.t, b.y + 5); break;
        case PlacedBlock::LineRow: drawLine(r, line, b.y); break;
        }
    }
}

struct AchieverPlan {
    std::vector<Line> lines;
    std::vector<PlannedPage> pages;
};

}  // namespace

}  // namespace achieverlist

using namespace achieverlist;

qint32 funRpt040100(ReportTarget& target, qint32& firstPage, qint32& lastPage) {
    const QString procName = QStringLiteral("funRpt040100");
    Run r{target, {}, {}};
    if (!funGetGameSetting(r.gs)) return 0;
    // Works from the settings, so it has to follow their loading.
    r.reference = meetReferenceDate(r.gs);
    return runTrapped(procName, [&] {
        return runPlannedReport<AchieverPlan>(
            target, firstPage, lastPage, QStringList{procName, QString::number(giStdGroup)}.join(u'|'), procName,
            [&](AchieverPlan& plan) {
                plan.lines = readAchieverLines(giStdGroup, r.gs.クラス分け);
                plan.pages = planAchieverPages(plan.lines);
                return PlanEnd::Made;
            },
            [](const AchieverPlan& plan) { return qint32(plan.pages.size()); },
            [&](const AchieverPlan& plan, qint32 p) { drawPage(r, plan.lines, plan.pages[size_t(p - 1)], p); });
    });
}
