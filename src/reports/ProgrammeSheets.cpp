/*
 * Runs the four programme-form sheets, start list and results, each in a continuous and a by-event
 * form. The public functions only pick the Sheet and forward to continuousSheet or byEventSheet.
 * Both load the settings, read the events, lay out every page and settle the count in
 * endOfCounting before they draw. A counting pass stops there and hands its events to the drawing
 * pass under a job key. Drawing then walks the finished layout, with PageWindow choosing the pages
 * and opening them on the printer. Options come from the global print parameters, which are read
 * anew in each pass.
 */
#include "reports/ProgrammeSheets.h"

#include <algorithm>
#include <optional>

#include <QStringList>

#include "common/Messages.h"
#include "common/MsgBox.h"
#include "common/VbText.h"
#include "platform/db/DbError.h"
#include "platform/print/ReportTarget.h"
#include "report/PrintParameters.h"
#include "report/ReportJobData.h"
#include "report/ReportRegistry.h"
#include "report/SharedPageProcedures.h"
#include "reports/PlannedReport.h"
#include "reports/ProgrammeHeat.h"
#include "reports/ProgrammeLaneRow.h"
#include "reports/ProgrammeLayout.h"
#include "reports/ProgrammeResultLanes.h"
#include "reports/ProgrammeStartLanes.h"
#include "reports/ProgrammeText.h"
#include "reports/ProgrammeTitles.h"
#include "reports/StartListData.h"
#include "reports/StartListText.h"
#include "meet/GameSetting.h"
#include "meet/ReferenceDate.h"

using namespace programme;
using startlist::Event;

namespace {

enum class Sheet { Start, Results };

constexpr double kFontSize = 10;
constexpr double kBodiesFontSize = 9;

// Heats a page as the sheets take them: 8, 10 or 12; any other number as 8.
int heatsPerPage() {
    const int k = glPrtPara[0];
    return k == 10 || k == 12 ? k : 8;
}

// The meet's largest lane count: the greatest of the heats', timed finals', semi-finals'
// and finals' lanes, 1 to 10.
int meetLaneCount(const GameSetting& gs) {
    // With lane counts of 8, 8, 0 and 10 the result is 10, which is enough to refuse 12 heats a
    // page. The clamp turns a meet without lane counts into one lane.
    const int n = std::max({gs.iLaneCount[1], gs.iLaneCount[2], gs.iLaneCount[6], gs.iLaneCount[3]});
    return std::clamp(n, 1, HeatLanes::kMaxLanes);
}

// What one call of a sheet reads: the meet settings and the chosen events with their
// rows, read once a print job (by the counting pass, and drawn from what it read).
struct SheetCall {
    QString procName;
    GameSetting gs;
    QDate reference;
    QString jobKey;
    std::vector<Event> events;
};

// Loads the meet settings; false when they cannot be loaded (the loader has said so).
bool loadSettings(SheetCall& call) {
    // Must come before readChosenEvents, which passes the settings to readEvents.
    if (!funGetGameSetting(call.gs)) return false;
    call.reference = meetReferenceDate(call.gs);
    return true;
}

// Reads the chosen events, in event-number order; false after the no-data warning when
// none was chosen.
bool readChosenEvents(SheetCall& call, const std::vector<qint32>* chosen) {
    // A null pointer means the stored selection; a list that is given but empty ends in the same
    // warning as an empty selection.
    const std::vector<qint32> uids = chosen ? *chosen : startlist::chosenUids(QString());
    if (uids.empty()) {
        SubNotFound(call.procName);
        return false;
    }
    // The key joins the sheet and the numbers in their order, such as "funRpt030102|3|7". With the
    // sheet name in front, two sheets printed from the same events do not share an entry.
    QStringList key{call.procName};
    for (qint32 uid : uids) key << QString::number(uid);
    call.jobKey = key.join(u'|');
    // A drawing pass that follows its count takes the events already read, so both lay out the
    // same data; without a kept entry they are read here.
    if (std::optional<std::vector<Event>> kept = takeKept<std::vector<Event>>(call.jobKey))
        call.events = std::move(*kept);
    else
        call.events = startlist::readEvents(uids, call.gs);
    return true;
}

// The page count's part of the page contract: the printer's last page 0 becomes the
// count; no page gives the no-data warning; the counting pass keeps what it read and
// ends. The result to end the call with, or nothing when the call goes on to draw.
std::optional<qint32> endOfCounting(ReportTarget& t, SheetCall& call, qint32 count, qint32& lastPage) {
    // lastPage is the caller's variable, so the count reaches the caller as well as PageWindow.
    // With 5 pages and lastPage 0, the range runs to page 5.
    if (t.isPrinter() && lastPage == 0) lastPage = count;
    // Tested before the counting branch, so an empty result warns in either pass and keeps
    // nothing.
    if (count == 0) {
        SubNotFound(call.procName);
        return 0;
    }
    if (giCountOnly == -1) {
        // Leaves call.events empty, so the caller has to return at once when a value comes back.
        keepForDrawing(call.jobKey, std::move(call.events));
        return count;
    }
    return std::nullopt;
}

// A Null count becomes 0, which both layouts treat as an event without blocks.
int heatCount(const Event& e) { return isNullValue(e.heatCount) ? 0 : e.heatCount.toInt(); }

// The event records, looked up once for each event that shows its title.
class RecordsOfEvents {
public:
    RecordsOfEvents(const GameSetting& gs, const std::vector<Event>& events) : m_gs(gs), m_records(events.size()) {}
    const EventRecords& of(const std::vector<Event>& events, int index) {
        std::optional<EventRecords>& r = m_records[static_cast<size_t>(index)];
        if (!r) r = eventRecords(m_gs, events[static_cast<size_t>(index)]);
        return *r;
    }

private:
    const GameSetting& m_gs;
    std::vector<std::optional<EventRecords>> m_records;
};

// The pages a call draws: firstPage..lastPage on the printer, firstPage alone on the
// preview page. Each page after the first drawn begins with a new page of the printer.
class PageWindow {
public:
    // On a preview the last page is replaced by the first, whatever range was asked for.
    PageWindow(ReportTarget& t, qint32 first, qint32 last) : m_t(t), m_first(first), m_last(t.isPrinter() ? last : first) {}
    bool before(int page) const { return page < m_first; }
    bool after(int page) const { return page > m_last; }
    // Starts the page when it is not the page being drawn; true when it was started.
    bool start(int page) {
        // Several blocks share a page, so only the first of them may open it. For pages 3 to 5 on
        // the printer, page 3 uses the sheet already there, and pages 4 and 5 each call newPage.
        // Zero stands for no page drawn yet, which works because pages count from 1.
        if (page == m_current) return false;
        if (m_current != 0 && m_t.isPrinter()) m_t.newPage();
        m_current = page;
        return true;
    }

private:
    ReportTarget& m_t;
    qint32 m_first;
    qint32 m_last;
    int m_current = 0;
};

// The text must end with a null character, as the u"" literals do, because no length is passed.
void caption(ReportTarget& t, double x, double y, const char16_t* text) { t.textAt(x, y, QString::fromUtf16(text)); }

// ---- continuous sheets ----

void continuousCaptions(ReportTarget& t, Sheet sheet, qint32 nameInfo, const GameSetting& gs, bool relay, double x0,
                        double y) {
    // Results sheets have the same captions for every nameInfo, so they are done before the
    // switch.
    if (sheet == Sheet::Results) {
        if (relay) {
            caption(t, x0 + 135, y, u"第一泳者");
            caption(t, x0 + 160, y, u"着順");
            caption(t, x0 + 175, y, u"時間");
        } else {
            caption(t, x0 + 64, y, u"着順");
            caption(t, x0 + 78, y, u"時間");
        }
        return;
    }
    switch (nameInfo) {
    case 1:
        if (relay) {
            caption(t, x0 + 135, y, u"第一泳者");
            caption(t, x0 + 156, y, u"着順");
            caption(t, x0 + 175, y, u"時間");
        } else {
            caption(t, x0 + 65, y, u"着順");
            caption(t, x0 + 80, y, u"時間");
        }
        break;
    // A relay block spans both columns, so its captions lie beyond the 102 mm width of a single
    // column: 156 against 72 here.
    case 2: caption(t, x0 + (relay ? 156 : 72), y, u"ヨミガナ"); break;
    case 3:
        caption(t, x0 + (relay ? 134 : 68), y, u"番号");
        caption(t, x0 + (relay ? 170 : 79), y, u"ｴﾝﾄﾘｰﾀｲﾑ");
        break;
    case 4:
        // Relay blocks have no grade or age caption. School setting 3 selects the grade, any other
        // value the age.
        if (!relay) caption(t, x0 + 66, y, gs.学校 == 3 ? u"学年" : u"年齢");
        caption(t, x0 + (relay ? 156 : 78), y, u"クラス名");
        break;
    default: break;
    }
}

qint32 continuousSheet(Sheet sheet, ReportTarget& t, qint32& firstPage, qint32& lastPage, qint16 newRecordFlag,
                       const std::vector<qint32>* chosen) {
    // Declared outside the trapped body, because runTrapped needs the procedure name before the
    // settings are loaded.
    SheetCall call;
    call.procName = sheet == Sheet::Start ? QStringLiteral("funRpt030102") : QStringLiteral("funRpt030602");
    return runTrapped(call.procName, [&]() -> qint32 {
        if (!loadSettings(call)) return 0;
        const int n = meetLaneCount(call.gs);
        const int k = heatsPerPage();
        // Comes before any event is read, and so ends a counting pass as well, with 0 pages and
        // the message instead of the no-data warning.
        if (refusesTwelveHeats(k, n)) {
            MsgBox(QStringLiteral("９コース以上では１２組版は出力できません。確認してください。"), vbExclamation);
            return 0;
        }
        // The flag is true at -1 only; 0 and 1 both leave the new-record lines out.
        const bool newRecordLines = newRecordFlag == -1;
        const ContinuousGeometry g = *continuousGeometry(k, newRecordLines, n);
        if (!readChosenEvents(call, chosen)) return 0;
        std::vector<ContinuousEvent> shapes;
        // Shapes keep the order of the events, so a block's event index serves for both lists.
        for (const Event& e : call.events) shapes.push_back({e.relay, heatCount(e)});
        // The whole job is laid out even for a single page, since the columns and titles of a page
        // depend on the heats before it.
        const ContinuousLayout layout = layoutContinuous(shapes, k, giStartKumi);
        if (const std::optional<qint32> end = endOfCounting(t, call, layout.pageCount, lastPage)) return *end;

        const std::vector<Event>& events = call.events;
        startlist::LegSwimmers legs;
        ClassNames classNames;
        // Holds the settings by reference and the two lookups by pointer, all local to this call.
        // The lookups are shared by all blocks.
        const LaneContext context{call.gs, call.reference, giNamePrint, glPrtPara[2], false, &legs, &classNames};
        RecordsOfEvents records(call.gs, events);
        const QString eventFont = fontOfOption(glPrtPara[1]);
        const QString nameFont = fontOfOption(glPrtPara[2]);
        t.setFontSize(kFontSize);
        t.setFontBold(false);
        PageWindow window(t, firstPage, lastPage);
        for (const ContinuousBlock& b : layout.blocks) {
            if (window.before(b.page)) continue;
            // Blocks come in rising page order, so the first one past the window ends the loop.
            if (window.after(b.page)) break;
            // start is true once a page, so the frame is drawn once, before the first block.
            if (window.start(b.page) && glPrtPara[3] == 1) SubDrawFrame(t);
            const Event& e = events[static_cast<size_t>(b.event)];
            const double x0 = g.x0(b.column);
            const double y0 = g.y0(b.row);
            // Set for every block, because the block before it left the name font current.
            t.setFontName(eventFont);
            if (b.title)
                SubDrawEventTitle(t, call.gs, e, records.of(events, b.event), x0, y0, g.titleBand, g.titleLineOffset,
                                  newRecordLines, sheet == Sheet::Start);
            t.setFontName(nameFont);
            const double y1 = g.captionY(b.row);
            if (roundHasHeatCaption(vbTrim(vbCStr(e.round)))) put(t, x0, y1, heatCaptionText(b.heat));
            continuousCaptions(t, sheet, giNamePrint, call.gs, e.relay, x0, y1);
            // Limited to the meet's lane count, since the block height was worked out for n lanes
            // and more would run into the block below.
            const HeatLanes lanes(e, b.heat, std::min(e.lanes, n));
            if (sheet == Sheet::Start)
                continuousStartLanes(t, context, e, lanes, x0, y1, g.lanePitch);
            else
                continuousResultLanes(t, context, e, lanes, x0, y1, g.lanePitch);
        }
        // Returns the pages of the whole job, not the number drawn in this call.
        return layout.pageCount;
    });
}

// ---- by-event sheets ----

void byEventCaptions(ReportTarget& t, Sheet sheet, qint32 nameInfo, const GameSetting& gs, RowKind kind, double x0,
                     double y) {
    const auto at = [&](double dx, const char16_t* text) { caption(t, x0 + dx, y, text); };
    // Start sheets with nameInfo 1 leave columns for the results to be filled in, so they take the
    // same captions as the results sheets.
    if (sheet == Sheet::Results || nameInfo == 1) {
        switch (kind) {
        case RowKind::Relay:
            at(135, u"第一泳者");
            at(159, u"着順");
            at(174, u"時間");
            break;
        case RowKind::Narrow:
            at(67, u"着順");
            at(76, u"時間");
            break;
        case RowKind::Wide:
            at(128, u"着　順");
            at(150, u"時　間");
            break;
        }
        return;
    }
    const bool grade = gs.学校 == 3;
    switch (nameInfo) {
    // The offset follows the row kind: 155 for relays, 70 for the half-width rows and 131 for the
    // full-width ones.
    case 2: at(kind == RowKind::Relay ? 155 : kind == RowKind::Narrow ? 70 : 131, u"ヨミガナ"); break;
    case 3:
        // Relay and wide blocks both run at full width, but their columns differ, so each kind has
        // its own offsets.
        if (kind == RowKind::Relay) {
            at(135, u"ﾁｰﾑ番号");
            at(168, u"ｴﾝﾄﾘｰﾀｲﾑ");
        } else if (kind == RowKind::Narrow) {
            at(68, u"番号");
            at(81, u"ｴﾝﾄﾘｰﾀｲﾑ");
        } else {
            at(132, u"番 号");
            at(148, u"エントリータイム");
        }
        break;
    case 4:
        if (kind == RowKind::Relay) {
            at(155, u"クラス名");
        } else if (kind == RowKind::Narrow) {
            at(66, grade ? u"学年" : u"年齢");
            at(77, u"クラス名");
        } else {
            at(132, grade ? u"学　年" : u"年　齢");
            at(148, u"クラス名");
        }
        break;
    default: break;
    }
}

qint32 byEventSheet(Sheet sheet, ReportTarget& t, qint32& firstPage, qint32& lastPage,
                    const std::vector<qint32>* chosen) {
    SheetCall call;
    call.procName = sheet == Sheet::Start ? QStringLiteral("funRpt030101") : QStringLiteral("funRpt030601");
    return runTrapped(call.procName, [&]() -> qint32 {
        if (!loadSettings(call)) return 0;
        const int k = heatsPerPage();
        const ByEventGeometry g = *byEventGeometry(k);
        // Bodies put more text into each row, so this flag also selects the 9-point font instead
        // of the 10-point one.
        const bool bodies = giTeamPrint == 1;
        if (!readChosenEvents(call, chosen)) return 0;
        std::vector<ByEventEvent> shapes;
        // Wide rows are the ones stacked at full width. The lane count is clamped here once, and
        // the drawing loop takes it from these shapes again, so block height and drawn lanes
        // agree.
        for (const Event& e : call.events)
            shapes.push_back({e.relay, byEventRowKind(e) == RowKind::Wide, heatCount(e),
                              std::clamp(e.lanes, 0, HeatLanes::kMaxLanes)});
        const std::vector<ByEventPage> pages = layoutByEvent(shapes, g);
        const qint32 count = static_cast<qint32>(pages.size());
        if (const std::optional<qint32> end = endOfCounting(t, call, count, lastPage)) return *end;

        const std::vector<Event>& events = call.events;
        startlist::LegSwimmers legs;
        ClassNames classNames;
        const LaneContext context{call.gs, call.reference, giNamePrint, glPrtPara[2], bodies, &legs, &classNames};
        RecordsOfEvents records(call.gs, events);
        const QString nameFont = fontOfOption(glPrtPara[2]);
        t.setFontSize(bodies ? kBodiesFontSize : kFontSize);
        t.setFontBold(false);
        PageWindow window(t, firstPage, lastPage);
        for (qint32 p = 1; p <= count; ++p) {
            if (window.before(p)) continue;
            if (window.after(p)) break;
            // The result is not needed, since each pass of this loop is a new page; the call is
            // made for the page change on the printer.
            window.start(p);
            const ByEventPage& page = pages[static_cast<size_t>(p - 1)];
            const Event& e = events[static_cast<size_t>(page.event)];
            // Drawn once a page, above the blocks, so an event of several pages repeats its
            // heading on each of them.
            funRpt030101HDR(t, call.gs, e, records.of(events, page.event), glPrtPara[1], k);
            const RowKind kind = byEventRowKind(e);
            for (const ByEventBlock& b : page.blocks) {
                // Set again for each block, because the heading or the rows before it may have
                // changed the font.
                t.setFontName(nameFont);
                if (roundHasHeatCaption(vbTrim(vbCStr(e.round)))) put(t, b.x0, b.yc, heatCaptionText(b.heat));
                byEventCaptions(t, sheet, giNamePrint, call.gs, kind, b.x0, b.yc);
                const HeatLanes lanes(e, b.heat, shapes[static_cast<size_t>(page.event)].lanes);
                if (sheet == Sheet::Start)
                    byEventStartLanes(t, context, e, lanes, b.x0, b.yc, g.lanePitch);
                else
                    byEventResultLanes(t, context, e, lanes, b.x0, b.yc, g.lanePitch);
            }
            // Here the frame follows the blocks, while the continuous sheet draws it first.
            if (glPrtPara[3] == 1) SubDrawFrame(t);
        }
        return count;
    });
}

}  // namespace

// Without uids the sheet takes the stored selection. Only the continuous pair has newRecordFlag,
// because only their title band and block measures depend on new-record lines.
qint32 funRpt030102(ReportTarget& target, qint32& firstPage, qint32& lastPage, qint16 newRecordFlag,
                    const std::vector<qint32>* uids) {
    return continuousSheet(Sheet::Start, target, firstPage, lastPage, newRecordFlag, uids);
}

qint32 funRpt030602(ReportTarget& target, qint32& firstPage, qint32& lastPage, qint16 newRecordFlag,
                    const std::vector<qint32>* uids) {
    return continuousSheet(Sheet::Results, target, firstPage, lastPage, newRecordFlag, uids);
}

// No new-record flag is needed, as byEventGeometry depends on the heats a page alone.
qint32 funRpt030101(ReportTarget& target, qint32& firstPage, qint32& lastPage, const std::vector<qint32>* uids) {
    return byEventSheet(Sheet::Start, target, firstPage, lastPage, uids);
}

qint32 funRpt030601(ReportTarget& target, qint32& firstPage, qint32& lastPage, const std::vector<qint32>* uids) {
    return byEventSheet(Sheet::Results, target, firstPage, lastPage, uids);
}

// Makes the four sheets available to the report dispatcher. The registered calls pass no uids, so
// each sheet reads the stored selection itself, by the same query that chosenEvents offers.
void registerProgrammeSheets() {
    const auto chosenEvents = [] { return startlist::chosenUids(QString()); };
    registerReport(kProgrammeStartByEventId,
                   ReportEntry{[](ReportTarget& t, qint32& first, qint32& last, DispatchView) {
                                   return funRpt030101(t, first, last);
                               },
                               nullptr, true, QStringLiteral("プログラム形式スタートリスト（1競技毎）"), chosenEvents});
    registerReport(kProgrammeStartContinuousId,
                   ReportEntry{[](ReportTarget& t, qint32& first, qint32& last, DispatchView) {
                                   // giPrtSwitch is read when the report runs, not when it is
                                   // registered, so a later change of the switch takes effect.
                                   return funRpt030102(t, first, last, giPrtSwitch);
                               },
                               nullptr, true, QStringLiteral("プログラム形式スタートリスト（連続）"), chosenEvents});
    registerReport(kProgrammeResultsByEventId,
                   ReportEntry{[](ReportTarget& t, qint32& first, qint32& last, DispatchView) {
                                   return funRpt030601(t, first, last);
                               },
                               nullptr, true, QStringLiteral("プログラム形式競技結果（1競技毎）"), chosenEvents});
    registerReport(kProgrammeResultsContinuousId,
                   ReportEntry{[](ReportTarget& t, qint32& first, qint32& last, DispatchView) {
                                   return funRpt030602(t, first, last, giPrtSwitch);
                               },
                               nullptr, true, QStringLiteral("プログラム形式競技結果（連続）"), chosenEvents});
}
