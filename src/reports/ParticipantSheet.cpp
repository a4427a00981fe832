/*
 * Lays out and draws the participants sheet on a ReportTarget. sheetFrame takes over the meet
 * settings, fillSheetRows turns entrants into printable columns, planSheetPages cuts the filled
 * lists into pages, and drawSheetPage draws one page with its heading, rows and footer. The rows
 * must be filled before the pages are planned, since the cut goes by row count. Captions and rows
 * state their column positions separately, in millimetres, so moving a column means changing both.
 */
#include "reports/ParticipantSheet.h"

#include <algorithm>

#include "common/VbText.h"
#include "platform/print/ReportTarget.h"
#include "reports/ParticipantLists.h"
#include "report/ColumnFit.h"
#include "report/PrintParameters.h"
#include "report/SharedPageProcedures.h"
#include "meet/GameSetting.h"

namespace participants {

namespace {

// The frame's geometry: left edge, top and header height (millimetres).
constexpr double kLeft = 15;
constexpr double kTop = 15;
constexpr double kHeader = 45;
// Room of a body name before the next column, a little gap kept: swimmers 41-57 mm,
// teams 60-75 mm, at 9 points (1.59 mm a byte).
constexpr int kSwimmerBodyBytes = 9;
// At 1.59 mm a byte 8 bytes take 12.7 of the 15 mm; a ninth would leave only 0.7 mm.
constexpr int kTeamBodyBytes = 8;

// Rows count from 1: row 1 lies at 15 + 45 + 4 = 64 mm and row 50 at 260 mm, above the footer's
// 268 mm.
double rowY(int r) { return kTop + kHeader + 4.0 * r; }

// Draws a text in a font; an empty text draws nothing.
void put(ReportTarget& t, const QString& font, double x, double y, const QString& text) {
    if (text.isEmpty()) return;
    if (t.fontName() != font) t.setFontName(font);
    t.textAt(x, y, text);
}

void captions(ReportTarget& t, const SheetFrame& f, const ListHeading& h) {
    const double y = kTop + 41;
    if (h.teamCaptions) {
        put(t, f.font1, 45, y, QStringLiteral("登録№"));
        put(t, f.font1, 60, y, bodyCaption(f.bodyOption));
        put(t, f.font1, 75, y, QStringLiteral("チーム名"));
        // Unlike a swimmer list, a team list has a caption here for every school option: the age
        // for 3, the school year for all others.
        if (f.school == 3)
            put(t, f.font1, 148, y, f.teamAgeCaption);
        else
            put(t, f.font1, 157, y, QStringLiteral("学年"));
        put(t, f.font1, 169, y, QStringLiteral("ｴﾝﾄﾘｰﾀｲﾑ"));
        return;
    }
    put(t, f.font1, 26, y, QStringLiteral("登録№"));
    put(t, f.font1, 41, y, bodyCaption(f.bodyOption));
    put(t, f.font1, 57, y, QStringLiteral("氏　名"));
    put(t, f.font1, 100, y, QStringLiteral("所属名"));
    put(t, f.font1, 141, y, QStringLiteral("生年月日"));
    // Options other than 1, 2 and 3 leave this column without a caption.
    if (f.school == 1 || f.school == 2) put(t, f.font1, 162, y, QStringLiteral("学年"));
    if (f.school == 3) put(t, f.font1, 162, y, f.swimmerAgeCaption);
    if (h.timeCaption) put(t, f.font1, 187, y, QStringLiteral("ｴﾝﾄﾘｰﾀｲﾑ"));
}

void heading(ReportTarget& t, const SheetFrame& f, const ListHeading& h, qint32 pageNo) {
    t.setFontName(f.font1);
    t.setFontBold(false);
    t.setFontSize(9);
    if (f.meetLines) {
        put(t, f.font1, kLeft + 6, kTop, f.meetName1);
        put(t, f.font1, kLeft + 6, kTop + 4, f.meetName2);
        put(t, f.font1, kLeft + 6, kTop + 8, f.venue);
    }
    // Only the title is large; the size must go back to 9 before the small texts that follow.
    t.setFontSize(20);
    put(t, f.font1, kLeft + 71, kTop + 15, QStringLiteral("種目別参加一覧"));
    t.setFontSize(9);
    put(t, f.font1, kLeft + 170, kTop + 4, QStringLiteral("Page") + rightIn(pageNo, 4));
    put(t, f.font1, kLeft + 6, kTop + 25, h.eventNumber);
    put(t, f.font1, kLeft + 41, kTop + 25, h.sex);
    put(t, f.font1, kLeft + 55, kTop + 25, h.distance);
    put(t, f.font1, kLeft + 69, kTop + 25, h.stroke);
    put(t, f.font1, kLeft + 103, kTop + 25, h.round);
    if (h.className) put(t, f.font1, kLeft + 55, kTop + 30, *h.className);
    put(t, f.font1, kLeft + 6, kTop + 33, QStringLiteral("ｴﾝﾄﾘｰ数: ") + QString::number(h.count));
    put(t, f.font1, kLeft + 150, kTop + 24, h.upperRecord);
    put(t, f.font1, kLeft + 150, kTop + 29, h.lowerRecord);
    t.setDrawStyle(DrawStyle::Solid);
    // The captions, 41 mm below the top edge, stand between this thick rule at 39 mm and the thin
    // one at 45 mm.
    t.setDrawWidth(4);
    t.line(kLeft, kTop + 39, 190, 0);
    t.setDrawWidth(1);
    t.line(kLeft, kTop + kHeader, 190, 0);
    captions(t, f, h);
    SubDrawFOT(t, kLeft, kTop + kHeader + 208, 190, kLeft + 119);
}

void teamRow(ReportTarget& t, const SheetFrame& f, const TeamColumns& c, qint32 sequence, double y) {
    put(t, f.font2, 33, y, rightIn(sequence, 4));
    put(t, f.font2, 47, y, c.number);
    put(t, f.font1, 60, y, fitColumn(c.body, kTeamBodyBytes));
    put(t, f.font1, 75, y, c.name);
    // The total age (学校 3) stands a little to the left of the school.
    put(t, f.font2, f.school == 3 ? 153 : 157, y, c.school);
    put(t, f.font2, 170, y, c.entryTime);
}

void swimmerRow(ReportTarget& t, const SheetFrame& f, const SwimmerColumns& c, qint32 sequence, double y) {
    put(t, f.font2, 17, y, rightIn(sequence, 3));
    put(t, f.font2, 27, y, c.number);
    put(t, f.font1, 41, y, fitColumn(c.body, kSwimmerBodyBytes));
    put(t, f.font1, 57, y, c.name);
    put(t, f.font1, 100, y, c.affiliation);
    put(t, f.font2, 140, y, c.birth);
    put(t, f.font2, 162, y, c.school);
    put(t, f.font2, 187, y, c.entryTime);
}

}  // namespace

SheetFrame sheetFrame(const GameSetting& gs) {
    SheetFrame f;
    f.meetLines = gs.大会名印刷 == 1;
    // The loader pads the names to their 50 bytes; the blanks print nothing.
    f.meetName1 = vbRTrim(gs.大会名1);
    f.meetName2 = vbRTrim(gs.大会名2);
    // The two blanks stay even when both parts are empty, so this line is never an empty text.
    f.venue = vbTrim(gs.開催地) + QStringLiteral("  ") + vbTrim(gs.sKaijo);
    f.bodyOption = gs.団体名;
    f.school = gs.学校;
    f.font1 = gsFontName1;
    f.font2 = gsFontName2;
    return f;
}

std::vector<SheetPage> planSheetPages(const std::vector<SheetList>& lists) {
    std::vector<SheetPage> pages;
    // A list of 120 rows gives pages with first rows 0, 50 and 100, the last one holding 20 rows.
    for (int l = 0; l < static_cast<int>(lists.size()); ++l)
        for (size_t row = 0; row < lists[l].rowCount(); row += kRowsPerPage)
            pages.push_back({l, static_cast<int>(row)});
    return pages;
}

void drawSheetPage(ReportTarget& t, const SheetFrame& frame, const SheetList& list, const SheetPage& page,
                   qint32 pageNo) {
    heading(t, frame, list.heading, pageNo);
    // The body name widths are reckoned at 9 points, so the size is set afresh after the heading
    // and footer.
    t.setFontName(frame.font2);
    t.setFontSize(9);
    const int end = std::min<int>(static_cast<int>(list.rowCount()), page.firstRow + kRowsPerPage);
    for (int i = page.firstRow; i < end; ++i) {
        const double y = rowY(i - page.firstRow + 1);
        if (list.kind == ListKind::Teams)
            teamRow(t, frame, list.teams[i], i + 1, y);
        else
            swimmerRow(t, frame, list.swimmers[i], i + 1, y);
    }
}

void fillSheetRows(SheetList& list, const std::vector<const Entrant*>& rows, bool relaySwimmers,
                   const ColumnRules& rules) {
    // Rows go into the vector of the list's kind, the only one rowCount looks at, so the kind must
    // be set before this call. They are appended: a second call would add the rows again.
    if (list.kind == ListKind::Teams) {
        list.teams.reserve(rows.size());
        for (const Entrant* e : rows) list.teams.push_back(teamColumns(*e, rules));
    } else {
        list.swimmers.reserve(rows.size());
        for (const Entrant* e : rows) list.swimmers.push_back(swimmerColumns(*e, rules, relaySwimmers));
    }
}

}  // namespace participants
