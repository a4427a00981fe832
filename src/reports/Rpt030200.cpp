/*
 * Draws the start list from seeded events, with the layout worked out before drawing starts.
 * funRpt030200 loads the settings into a Run, reads the events, has planStartList spread their
 * heats and alternates over pages, and then draws the wanted pages. For each page the header comes
 * first, because it leaves the font state the rows build on; then every block is drawn at the
 * offset the layout gave it. A counting call stores its plan under a job key, and a later call
 * with the same key takes that plan instead of reading the events again.
 */
#include "reports/Rpt030200.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

#include <QStringList>

#include "common/CodeTables.h"
#include "common/MeetAccess.h"
#include "common/Messages.h"
#include "common/TrappedRun.h"
#include "common/VbText.h"
#include "platform/db/DbLayer.h"
#include "platform/print/ReportTarget.h"
#include "report/PrintParameters.h"
#include "report/ReportJobData.h"
#include "report/ReportLookups.h"
#include "report/SharedPageProcedures.h"
#include "reports/StartListData.h"
#include "reports/StartListHeading.h"
#include "reports/StartListLayout.h"
#include "reports/StartListText.h"
#include "meet/ProgSetting.h"
#include "meet/ReferenceDate.h"

using namespace startlist;

namespace {

// The ten x offsets from the page origin of the relay columns.
using ColumnTable = std::array<double, 11>;  // slots 1-10

// Slot 0 is unused. A zero in slots 4 to 6 means the column does not exist: final seeding prints
// no names for the relay legs, and callers test slot 4 to find that out. The offsets do not
// include the page origin, which Run::slot adds; slot 2 is at 10 + 64 = 74 in the normal layout
// and at 10 + 74 = 84 in final seeding.
ColumnTable columnTable(bool finalSeeding) {
    if (finalSeeding) return {0, 40, 74, 106, 0, 0, 0, 172, 40, 74, 191};
    return {0, 32, 64, 93, 102, 133, 163, 173, 32, 64, 191};
}

// The lane rows choose the printed time by this same test, so caption and value belong together.
QString timeCaption(Round r) {
    return usesEntryTime(r) ? QStringLiteral("ｴﾝﾄﾘｰﾀｲﾑ") : QStringLiteral("進出ﾀｲﾑ");
}

// Everything one call draws with.
struct Run {
    ReportTarget& t;
    GameSetting gs;
    QDate reference;
    bool finalSeeding = false;
    ColumnTable col{};
    bool classUse = false;
    LegSwimmers legSwimmers;
    // The key is the event's address, so the vector of events must not be moved or resized while
    // this Run is drawing.
    std::map<const Event*, RecordLines> records;  // looked up once per event

    explicit Run(ReportTarget& target) : t(target) {}
    double slot(int s) const { return 10 + col[s]; }
};

// The body caption appears for setting 1 or 2, and the last personal column is headed by grade for
// school setting 1 or 2 and by age for 3. For other values the place stays without a caption.
void individualCaptions(Run& r, const Event& e) {
    ReportTarget& t = r.t;
    t.textAt(25, 41, QStringLiteral("水路"));
    if (r.gs.団体名 == 1) t.textAt(37, 41, QStringLiteral("加盟"));
    if (r.gs.団体名 == 2) t.textAt(37, 41, QStringLiteral("団体"));
    t.textAt(54, 41, QStringLiteral("登録№"));
    t.textAt(70, 41, QStringLiteral("氏名"));
    t.textAt(102, 41, QStringLiteral("ヨミガナ"));
    t.textAt(131, 41, QStringLiteral("所属名"));
    if (r.gs.学校 == 1 || r.gs.学校 == 2) t.textAt(170, 41, QStringLiteral("学年"));
    if (r.gs.学校 == 3) t.textAt(170, 41, QStringLiteral("年齢"));
    t.textAt(183, 41, timeCaption(e.roundKind));
}

void relayCaptions(Run& r, const Event& e) {
    ReportTarget& t = r.t;
    r.col = columnTable(r.finalSeeding);
    t.textAt(17, 41, QStringLiteral("水路"));
    t.textAt(28, 41, QStringLiteral("登録№"));
    t.textAt(r.slot(1), 41, QStringLiteral("チーム名"));
    if (r.gs.団体名 == 1) t.textAt(r.slot(2), 41, QStringLiteral("加盟"));
    if (r.gs.団体名 == 2) t.textAt(r.slot(2), 41, QStringLiteral("団体"));
    t.textAt(r.slot(3), 41, QStringLiteral("No"));
    // Without this test the missing columns of final seeding would get their captions at x = 10,
    // the bare page origin.
    if (r.col[4] != 0) {
        t.textAt(r.slot(4), 41, QStringLiteral("泳者"));
        t.textAt(r.slot(5), 41, QStringLiteral("ヨミガナ"));
        if (r.gs.学校 == 1 || r.gs.学校 == 2) t.textAt(r.slot(6), 41, QStringLiteral("学年"));
        if (r.gs.学校 == 3) t.textAt(r.slot(6), 41, QStringLiteral("年齢"));
    }
    t.textAt(r.slot(7), 41, timeCaption(e.roundKind));
    // A second caption line in smaller type, for the reading and the school that stand on the
    // team's second line.
    t.setFontSize(9);
    t.textAt(r.slot(8), 46, QStringLiteral("ヨミガナ"));
    if (r.gs.学校 == 3)
        t.textAt(r.slot(9), 46, QStringLiteral(" 年齢 "));
    else if (r.gs.学校 != 4)
        t.textAt(r.slot(9), 46, QStringLiteral("学種"));
}

void pageHeader(Run& r, const Event& e, qint32 page) {
    ReportTarget& t = r.t;
    const GameSetting& gs = r.gs;
    auto found = r.records.find(&e);
    // eventRecordLines runs on a miss alone, so an event that goes on over several pages has its
    // record lines fetched for the first of them and reused after that.
    if (found == r.records.end()) found = r.records.emplace(&e, eventRecordLines(gs, e)).first;
    drawEventHeading(t, gs, e, found->second, page, 9);
    t.setDrawWidth(4);
    t.setDrawStyle(DrawStyle::Solid);
    t.line(10, 40, 194, 0);
    t.setFontSize(12);
    if (e.relay)
        relayCaptions(r, e);
    else
        individualCaptions(r, e);
    t.setDrawWidth(1);
    t.setDrawStyle(DrawStyle::Solid);
    // heatRows measures from the same bodyRuleY, so the rule and the lanes below it move together.
    const double rule = bodyRuleY(e.relay);
    t.line(10, rule, 194, 0);
    SubDrawFOT(t, 10, static_cast<qint32>(footerY(e.relay)), 194, 129);
    t.setFontSize(10);
    // The row functions change the font size but not the weight, so bold left on by the heading
    // would carry into the whole body if it were not cleared here.
    t.setFontBold(false);
}

// ---- individual rows -------------------------------------------------------------

// The swimmer's columns of a lane or alternate line: body, number, name, reading,
// affiliation and school.
void swimmerColumns(Run& r, const Entrant& x, double y) {
    ReportTarget& t = r.t;
    const QString body = bodyText(r.gs.団体名, x.body1, x.region1);
    if (!body.isEmpty()) t.textAt(37, y, body);
    t.textAt(57, y, rightAligned(x.number, 5));
    // Each text cut to its column, up to the next one.
    t.textIn(70, y, 103 - 70 - 1, cutBytes(x.name, 20));
    // The width is the distance to the next column less one unit of gap, here 131 - 103 - 1 = 27.
    t.textIn(103, y, 131 - 103 - 1, cutBytes(x.kana, 20));
    const QString aff = affiliationText(x, r.gs.選手使用所属);
    if (!aff.isEmpty()) t.textIn(131, y, 172 - 131 - 1, aff);
    const QString school = schoolText(r.gs.学校, x.schoolShort, x.grade, x.birth, r.reference);
    if (!school.isEmpty()) t.textAt(172, y, school);
}

void individualRow(Run& r, const Event& e, const Entrant& x, double y) {
    ReportTarget& t = r.t;
    swimmerColumns(r, x, y);
    // A normal status shows the time and its mark; otherwise the status mark stands in place of
    // both.
    if (isNormalStatus(x.status)) {
        const QString time = timeText(usesEntryTime(e.roundKind) ? x.entryTime : x.previousTime);
        if (!time.isEmpty()) t.textAt(r.finalSeeding ? 182 : 183, y, time);
        const QString mark = vbCStr(x.mark);
        if (!mark.isEmpty()) t.textAt(r.finalSeeding ? 197 : 198, y, mark);
    } else {
        const QString mark = vbCStr(x.statusMark);
        if (!mark.isEmpty()) t.textAt(188, y, mark);
    }
}

// The legs of a relay team from line y: numbers, and in the normal layout the names.
void relayLegs(Run& r, const Entrant& x, double y, double numberX) {
    ReportTarget& t = r.t;
    // Swimmer numbers whose names are already printed. A swimmer entered for several legs has the
    // number on each of those lines but the name on the first one: with legs 12, 34, 12, 56 the
    // third line shows just 12.
    std::vector<qint32> named;
    for (int n = 0; n < 4; ++n) {
        const qint32 number = x.legs[n].isNull() ? 0 : x.legs[n].toInt();
        // The line depends on the leg, not on how many legs are filled, so an empty leg leaves a
        // gap and the later ones keep their places. The first leg shares the team's own line.
        const double ly = y + n * 4.0;
        if (number != 0) t.textAt(numberX, ly, rightAligned(number, 5));
        if (r.col[4] == 0 || number == 0) continue;
        if (std::find(named.begin(), named.end(), number) != named.end()) continue;
        const LegSwimmer* s = r.legSwimmers.find(number);
        // A number with no swimmer found keeps its line with the number alone, and is not added to
        // the named ones.
        if (!s) continue;
        named.push_back(number);
        t.textIn(r.slot(4), ly, r.slot(5) - r.slot(4), cutBytes(s->name, 16));
        t.textIn(r.slot(5) + 1, ly, r.slot(6) - r.slot(5), cutBytes(s->kana, 16));
        const QString school = schoolText(r.gs.学校, s->schoolShort, s->grade, s->birth, r.reference);
        if (!school.isEmpty()) t.textAt(r.slot(6) + 2, ly, school);
    }
}

// A team takes up to three lines on the left: name, body and time at y, reading and school at y +
// 4, and the class at y + 8 when classes are in use. Its four legs run beside them from y to y +
// 12. Final seeding has its own x positions, as the leg name columns are gone.
void relayRow(Run& r, const Event& e, const Entrant& x, double y) {
    ReportTarget& t = r.t;
    const bool fs = r.finalSeeding;
    t.textAt(30, y, rightAligned(x.number, 5));
    t.textIn(fs ? 50 : 42, y, fs ? 85 - 50 - 1 : 74 - 42 - 1, cutBytes(x.teamName, 20));
    const QString body = bodyText(r.gs.団体名, x.body2, x.region2);
    if (!body.isEmpty()) t.textAt(fs ? 85 : 74, y, body);
    if (isNormalStatus(x.status)) {
        const QString time = timeText(usesEntryTime(e.roundKind) ? x.entryTime : x.previousTime);
        if (!time.isEmpty()) t.textAt(fs ? 182 : 183, y, time);
        // Final seeding prints the stored mark as it is; the normal layout passes it through
        // relayMarkText first.
        const QString mark = fs ? vbCStr(x.mark) : relayMarkText(x.mark);
        if (!mark.isEmpty()) t.textAt(fs ? 197 : 198, y, mark);
    } else {
        const QString mark = vbCStr(x.statusMark);
        if (!mark.isEmpty()) t.textAt(fs ? 173 : 187, y, mark);
    }
    t.textIn(fs ? 51 : 42, y + 4, fs ? 85 - 51 - 1 : 74 - 42 - 1, cutBytes(x.teamKana, 20));
    const QString school = teamSchoolText(r.gs.学校, x, r.reference);
    if (!school.isEmpty()) t.textAt(fs ? 85 : 74, y + 4, school);
    if (r.classUse) {
        t.setFontSize(8);
        t.textAt(fs ? 85 : 74, y + 8, funRptClassName(x.classNo.toInt()));
        // Back to 9 before the legs are drawn, which set no size of their own.
        t.setFontSize(9);
    }
    relayLegs(r, x, y, fs ? 113 : 100);
}

// Draws one heat as a merge of two sequences, the lane numbers 1 to e.lanes and the entrants,
// which must come in rising lane order. Each lane gets its number even when nobody swims in it. If
// the first entrant is in lane 3, lanes 1 and 2 print their numbers and the cursor waits at that
// entrant.
void heatRows(Run& r, const Event& e, const Block& b) {
    ReportTarget& t = r.t;
    const double top = bodyRuleY(e.relay) + b.offset;
    if (hasHeatLabel(e.roundKind))
        t.textAt(17, top + 4, QString::number(b.heat).rightJustified(2, QLatin1Char(' ')) + QStringLiteral("組"));
    const std::vector<const Entrant*> rows = e.heatRows(b.heat, 1);
    size_t next = 0;
    const double pitch = e.relay ? kRelayLanePitch : individualLanePitch(e.roundKind);
    for (int lane = 1; lane <= e.lanes; ++lane) {
        const double y = top + 8 + (lane - 1) * pitch;
        t.setFontSize(9);
        t.textAt(e.relay ? 22 : 29, y, QString::number(lane).rightJustified(2, QLatin1Char(' ')));
        while (next < rows.size() && rows[next]->lane < lane) ++next;
        if (next >= rows.size() || rows[next]->lane != lane) continue;
        // The cursor moves on after a match, so a second entrant in the same lane is passed over
        // when the next lane begins.
        const Entrant& x = *rows[next++];
        // An entrant without a number, Null or 0, leaves the lane looking empty, with just the
        // lane number.
        if (x.number.isNull() || x.number.toInt() == 0) continue;
        if (e.relay)
            relayRow(r, e, x, y);
        else
            individualRow(r, e, x, y);
    }
}

// ---- alternates ------------------------------------------------------------------

void individualAlternates(Run& r, const Event& e, const Block& b) {
    ReportTarget& t = r.t;
    t.setFontSize(9);
    // The layout gives a positive ruleY where a line has to part the alternates from what is
    // above; otherwise no line is drawn.
    if (b.ruleY > 0) {
        t.setDrawWidth(1);
        t.setDrawStyle(DrawStyle::Solid);
        t.line(10, b.ruleY, 194, 0);
    }
    const std::vector<const Entrant*> alts = e.alternates();
    for (int i = 0; i < b.alternateCount; ++i) {
        // firstAlternate and alternateCount index this event's alternates, so the plan has to come
        // from the same event data that is being drawn.
        const Entrant& x = *alts[b.firstAlternate + i];
        const double y = b.firstLineY + i * kAlternatePitch;
        t.textAt(10, y, QStringLiteral("補欠"));
        swimmerColumns(r, x, y);
        // A withdrawn alternate shows its status mark, as a lane does.
        if (isNormalStatus(x.status)) {
            // The time is the previous one whatever the round, unlike in the lanes, where the
            // round decides.
            const QString time = timeText(x.previousTime);
            // Slot 7 belongs to the relay table but fits here too: 10 + 173 = 183, or 10 + 172 =
            // 182 in final seeding, are the x positions of the lane times. Adding 15 gives 198 and
            // 197, those of the marks.
            if (!time.isEmpty()) t.textAt(r.slot(7), y, time);
            const QString mark = vbCStr(x.mark);
            if (!mark.isEmpty()) t.textAt(r.slot(7) + 15, y, mark);
        } else {
            const QString mark = vbCStr(x.statusMark);
            if (!mark.isEmpty()) t.textAt(188, y, mark);
        }
    }
}

// Like relayRow, but placed mostly by the column table, with the reading and the school in size 8
// and no class line. Alternates are spaced by the lane pitch, since they bring their four leg
// lines with them.
void relayAlternates(Run& r, const Event& e, const Block& b) {
    ReportTarget& t = r.t;
    const bool fs = r.finalSeeding;
    const std::vector<const Entrant*> alts = e.alternates();
    for (int i = 0; i < b.alternateCount; ++i) {
        const Entrant& x = *alts[b.firstAlternate + i];
        const double y = b.firstLineY + i * kRelayLanePitch;
        t.setFontSize(9);
        t.textAt(17, y, QStringLiteral("補欠"));
        t.textAt(30, y, rightAligned(x.number, 5));
        t.textIn(r.slot(1), y, r.slot(2) - r.slot(1) - 1, cutBytes(x.teamName, 20));
        const QString body = bodyText(r.gs.団体名, x.body2, x.region2);
        if (!body.isEmpty()) t.textAt(r.slot(2), y, body);
        if (isNormalStatus(x.status)) {
            const QString time = timeText(usesEntryTime(e.roundKind) ? x.entryTime : x.previousTime);
            if (!time.isEmpty()) t.textAt(r.slot(7), y, time);
            const QString mark = relayMarkText(x.mark);
            if (!mark.isEmpty()) t.textAt(r.slot(7) + 15, y, mark);
        } else {
            const QString mark = vbCStr(x.statusMark);
            // The status mark takes the place of the time, in the time column itself.
            if (!mark.isEmpty()) t.textAt(r.slot(7), y, mark);
        }
        t.setFontSize(8);
        t.textIn(r.slot(8), y + 4, r.slot(9) - r.slot(8) - 1, cutBytes(x.teamKana, 20));
        const QString school = teamSchoolText(r.gs.学校, x, r.reference);
        if (!school.isEmpty()) t.textAt(r.slot(9), y + 4, school);
        t.setFontSize(9);
        // Both values lie three units left of slot 3: 116 - 3 = 113 in final seeding, 103 - 3 =
        // 100 in the normal layout, the same as for the lanes.
        relayLegs(r, x, y, fs ? 113 : r.slot(3) - 3);
    }
}

void drawPage(Run& r, const Event& e, const Page& page, qint32 pageNo) {
    pageHeader(r, e, pageNo);
    for (const Block& b : page.blocks) {
        switch (b.kind) {
        case Block::Heat: heatRows(r, e, b); break;
        case Block::IndividualAlternates: individualAlternates(r, e, b); break;
        case Block::RelayAlternates: relayAlternates(r, e, b); break;
        }
    }
}

// What a call reads and lays out before it draws.
struct StartListPlan {
    std::vector<Event> events;
    // A page names its event by index into events, so the two vectors must be kept and replaced
    // together.
    std::vector<Page> pages;
};

}  // namespace

qint32 funGetKyogiNo(qint32 uid) {
    if (uid == 0) return 0;
    ProgSetting ps;
    if (!funGetProgSetting(ps, uid, kByUID)) return 0;
    return ps.競技番号;
}

qint32 funRpt030200(ReportTarget& target, qint32& firstPage, qint32& lastPage, DispatchView view) {
    const QString procName = QStringLiteral("funRpt030200");
    return runTrapped(procName, [&]() -> qint32 {
        Run r(target);
        if (!funGetGameSetting(r.gs)) return 0;
        r.classUse = r.gs.クラス分け;
        r.reference = meetReferenceDate(r.gs);
        r.finalSeeding = giFinalSeedPrint != 0;
        r.col = columnTable(r.finalSeeding);

        const std::vector<qint32> uids = chosenUids(gsSeedUIDList);
        if (uids.empty()) {
            SubNotFound(procName);
            return 0;
        }
        // The key carries what the plan is made from, the two print parameters and the chosen UIDs
        // in their order, along with the final seeding switch. A call with another selection
        // therefore does not pick up this plan.
        QStringList keyParts{procName, QString::number(glPrtPara[1]), QString::number(glPrtPara[2]),
                             QString::number(giFinalSeedPrint)};
        for (qint32 uid : uids) keyParts << QString::number(uid);
        const QString jobKey = keyParts.join(u'|');
        StartListPlan plan;
        if (std::optional<StartListPlan> kept = takeKept<StartListPlan>(jobKey)) {
            plan = std::move(*kept);
        } else {
            plan.events = readEvents(uids, r.gs);
            std::vector<EventShape> shapes;
            // The layout sees shapes instead of full events. They are pushed in the order of the
            // events, which makes a page's event index valid for both.
            for (const Event& e : plan.events) shapes.push_back(e.shape());
            plan.pages = planStartList(shapes, glPrtPara[1], glPrtPara[2]);
        }
        const std::vector<Event>& events = plan.events;
        const std::vector<Page>& pages = plan.pages;
        const qint32 count = static_cast<qint32>(pages.size());

        // Set before the counting return below, so that the caller learns the range from a
        // counting call as well.
        if (target.isPrinter() && lastPage == 0) lastPage = count;
        if (count == 0) {
            SubNotFound(procName);
            return 0;
        }
        if (giCountOnly == -1) {
            // The move empties plan, and with it events and pages; count was taken earlier and is
            // still good to return.
            keepForDrawing(jobKey, std::move(plan));
            return count;
        }

        // The print road draws every page; the preview the pages of its range, and on its
        // page only the first of them.
        const bool everyPage = view == DispatchView::Print;
        // Off the printer the range shrinks to firstPage, so a preview shows one page.
        const qint32 last = target.isPrinter() ? lastPage : firstPage;
        bool drawnAny = false;
        for (qint32 p = 1; p <= count; ++p) {
            if (!everyPage && (p < firstPage || p > last)) continue;
            // The feed comes before a page and not after it, and is left out for the first one
            // drawn, so no blank sheet leads or trails.
            if (drawnAny && target.isPrinter()) target.newPage();
            const Page& page = pages[p - 1];
            drawPage(r, events[page.event], page, p);
            drawnAny = true;
        }
        // The number of pages in the whole list, not of those just drawn.
        return count;
    });
}
