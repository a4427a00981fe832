/*
 * Reads every heat of the chosen events in one query, lays the rows out on pages by measured
 * height, and draws the pages asked for. Heights come from running the real line printers against
 * a target that draws nothing, so planning is complete before the first page is drawn. When
 * giCountOnly is -1 the call ends after planning and keeps events, heats and pages under a job
 * key; a drawing call with the same key takes them over instead of reading again. The shared
 * ResultLineState holds the lap figures of one event at a time, so they are reloaded per event
 * while planning and per page header while drawing, before any row that depends on them.
 */
#include "reports/Rpt030502.h"

#include <QStringList>

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>

#include "common/CodeTables.h"
#include "common/Messages.h"
#include "common/MsgBox.h"
#include "common/ShiftJisText.h"
#include "common/VbText.h"
#include "common/TrappedRun.h"
#include "platform/db/DbLayer.h"
#include "platform/print/ReportTarget.h"
#include "report/PrintParameters.h"
#include "report/ReportJobData.h"
#include "report/SharedPageProcedures.h"
#include "reports/ResultLines.h"
#include "reports/StartListData.h"
#include "reports/StartListHeading.h"
#include "reports/StartListText.h"
#include "meet/GameSetting.h"

using startlist::Event;

namespace {

const QString kProcName = QStringLiteral("funRpt030502");

// One heat as the report prints it: its drawable rows (a swimmer or a known team) and
// their places among every row of the heat.
struct Heat {
    int event = 0;  // index into the events
    qint32 number = 0;
    std::vector<ResultRow> rows;
    // Parallel to rows: places[i] belongs to rows[i], so a row dropped from one must be dropped
    // from the other.
    std::vector<QString> places;
};

// Everything one call works with.
struct Run {
    GameSetting gs;
    std::vector<Event> events;
    std::vector<startlist::RecordLines> records;  // per event
    std::vector<Heat> heats;
    ResultLineState state;
    // state.legSwimmers points at this member, so the Run must stay where it is while its state is
    // in use.
    startlist::LegSwimmers legs;
    double footerY = 289;
};

// What a counting pass read and laid out, for the drawing pass of the same job.
struct HeatPlan {
    // The parts refer to each other by index, a page to its heat and a heat to its event, so they
    // are kept and taken back together.
    std::vector<Event> events;
    std::vector<Heat> heats;
    std::vector<ResultPage> pages;
};

// The kind that funResultRowHeight expects: 2 selects the relay formula, and other values the
// individual one.
int kindOf(const Event& e) { return e.relay ? 2 : 1; }

// The result rows of the chosen events with the swimmer's or the team's columns, in
// event, heat and lane order. The swimmer's affiliation is the one of the main slot
// (4: the meet's slot, the parameter). Read once per call.
const QString kRowsSql = QStringLiteral(
    "SELECT r.*, t.チーム名 AS 名称2, t.ヨミガナ AS カナ2, t.学校 AS 学校2, t.チーム番号,"
    " s.氏名 AS 名称1, s.カナ AS カナ1, s.生年月日, s.学校 AS 学校1, s.学年,"
    " CASE WHEN s.主所属 = 1 OR (s.主所属 = 4 AND ? = 1) THEN s.所属名称１"
    "      WHEN s.主所属 = 2 OR (s.主所属 = 4 AND ? = 2) THEN s.所属名称２"
    "      WHEN s.主所属 = 3 OR (s.主所属 = 4 AND ? = 3) THEN s.所属名称３ END AS 所属名1,"
    " CASE WHEN s.主所属 = 1 OR (s.主所属 = 4 AND ? = 1) THEN s.所属名称１カナ"
    "      WHEN s.主所属 = 2 OR (s.主所属 = 4 AND ? = 2) THEN s.所属名称２カナ"
    "      WHEN s.主所属 = 3 OR (s.主所属 = 4 AND ? = 3) THEN s.所属名称３カナ END AS 所属名カナ1,"
    " k2.加盟団体名称 AS 加盟2, k1.加盟団体名称 AS 加盟1, d2.団体名 AS 団体2, d1.団体名 AS 団体1, g.sGakuR"
    " FROM 記録マスター r"
    " LEFT JOIN チームマスター t ON t.チーム番号 = r.選手番号"
    " LEFT JOIN 選手マスター s ON s.選手番号 = r.選手番号"
    " LEFT JOIN mt1300 g ON RTRIM(g.sGaku) = RTRIM(s.学校)"
    " LEFT JOIN 加盟団体 k2 ON k2.加盟団体番号 = t.加盟団体番号"
    " LEFT JOIN 加盟団体 k1 ON k1.加盟団体番号 = s.加盟団体番号"
    " LEFT JOIN 団体 d2 ON d2.団体番号 = t.加盟団体番号"
    " LEFT JOIN 団体 d1 ON d1.団体番号 = s.団体番号"
    " WHERE r.UID IN (%1) ORDER BY r.UID, r.組, r.水路");

// The rows of every heat of the events, by UID and heat; lanes above an event's lane
// count are left out.
std::map<std::pair<qint32, qint32>, std::vector<ResultRow>> readRows(const Run& r) {
    std::map<std::pair<qint32, qint32>, std::vector<ResultRow>> rows;
    QVariantList params;
    // Parameters are bound by position. The two CASE expressions hold six placeholders ahead of
    // the IN list, so the slot setting goes in six times before the first UID.
    for (int i = 0; i < 6; ++i) params << r.gs.選手使用所属;
    QStringList marks;
    std::map<qint32, int> lanes;
    for (const Event& e : r.events) {
        marks << QStringLiteral("?");
        params << e.uid;
        lanes[e.uid.toInt()] = e.lanes;
    }
    // Three events turn %1 into "?,?,?". An empty list would give an invalid IN (), which is why
    // funRpt030502 returns before planning when no event is left.
    Recordset rs = gdbMain.OpenRecordset(kRowsSql.arg(marks.join(u',')), params, dbOpenSnapshot);
    const ResultRowReader reader(rs);
    const Field uid = rs.Fields(QStringLiteral("UID"));
    const Field heat = rs.Fields(QStringLiteral("組"));
    const Field lane = rs.Fields(QStringLiteral("水路"));
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint32 event = uid.Value().toInt();
        // A null lane reads as 0 and so passes this test; an empty lane is sorted out later by
        // drawable.
        if (lane.Value().toInt() > lanes[event]) continue;
        // The first row of a heat creates its map entry, and appending keeps the lane order of the
        // query.
        reader.readInto(rows[{event, heat.Value().toInt()}].emplace_back());
    }
    return rows;
}

// The dry target of a row: keeps only how far below the row's top the lowest text
// drawn on it reaches, in mm (a text's height taken as its font size).
class RowBottom final : public ReportTarget {
public:
    double bottom() const { return m_bottom; }
    bool isPrinter() const override { return true; }

protected:
    bool startJob() override { return true; }
    bool startPage() override { return true; }
    void drawText(const TextItem& item) override {
        // One point is 25.4 / 72, about 0.353 mm, so a 9 point text at y 15 reaches down to about
        // 18.2.
        constexpr double kMmPerPoint = 25.4 / 72;
        // Blank text does not count, and the maximum makes the drawing order irrelevant. A row
        // that draws no visible text leaves the bottom at 0.
        if (!item.text.trimmed().isEmpty()) m_bottom = std::max(m_bottom, item.y + item.fontSize * kMmPerPoint);
    }
    // Lines and fills do not add to the height; only text does.
    void drawLine(const LineItem&) override {}
    void drawFill(const FillItem&) override {}
    bool finishJob() override { return true; }
    void cancelJob() override {}

private:
    double m_bottom = 0;
};

// An empty lane, or a relay lane whose team is not in チームマスター, is left out.
bool drawable(const ResultRow& row, const Event& e) {
    // A key that does not convert to a number also becomes 0, so such a row is left out like an
    // empty lane.
    const QVariant& key = e.relay ? row.teamNumber : row.number;
    return !key.isNull() && key.toInt() != 0;
}

// The row's height: as the row rule gives it from its lap and mark lines, and never
// less than reaches below the lowest text its line printer draws (the information
// line under the laps), so that the counting and the drawing pass lay the rows out
// alike and no line of a row lands on the next one.
double rowHeight(Run& r, const Event& e, const ResultRow& row, qint16 lapLines) {
    RowBottom dry;
    // The line printer takes the state by itself and may change it, so the dry run works on a copy
    // and leaves the event's lap figures as they were for the next row.
    ResultLineState copy = r.state;
    // Drawing at y 0 makes the lowest text position equal to the height. The arguments must match
    // those in drawRow apart from target, position and state, or the measured height would not fit
    // the drawn row.
    const qint16 n = e.relay ? funPrintRelayResult(row, dry, 0, 0, copy, 0, r.state.infoKumi)
                             : funPrintIndividualResult(e.distance.toString(), row, dry, 0, 0, copy);
    // An individual row with 2 lap lines and 1 mark line gets 11 + 8 + 5 = 24 mm; if its lowest
    // text ends at 26.5, the row takes 26.5 instead.
    const double rule = funResultRowHeight(kindOf(e), lapLines, n, r.gs.ラップ);
    return std::max(rule, dry.bottom());
}

// Reads the heats of every event and lays the rows out on pages.
std::vector<ResultPage> planPages(Run& r, qint32 heatArgument) {
    auto rowsByHeat = readRows(r);
    std::vector<std::vector<double>> heights;
    for (int ei = 0; ei < static_cast<int>(r.events.size()); ++ei) {
        const Event& e = r.events[ei];
        const qint16 lapLines = eventLapLines(e, r.state);
        // This has to come before the rows are measured, because rowHeight copies the lap figures
        // out of r.state.
        loadEventLaps(e, r.state);  // what the page header of the event will load
        const qint32 heatCount = e.heatCount.isNull() ? 0 : e.heatCount.toInt();
        // Argument 0 walks heats 1 to the event's heat count, and argument 3 walks heat 3 alone.
        // The caller has already removed events with fewer heats than asked for.
        const qint32 first = heatArgument == 0 ? 1 : heatArgument;
        const qint32 last = heatArgument == 0 ? heatCount : heatArgument;
        for (qint32 h = first; h <= last; ++h) {
            Heat heat;
            heat.event = ei;
            heat.number = h;
            // A heat without result rows yields an empty vector here and goes through the rest of
            // the loop unchanged.
            std::vector<ResultRow> all = std::move(rowsByHeat[{e.uid.toInt(), h}]);
            // Places are worked out before the loop below moves rows forward and drops some, so an
            // undrawable row still takes part in the ranking.
            const std::vector<QString> places = resultPlaces(all);
            std::vector<double> rowHeights;
            size_t kept = 0;
            for (size_t i = 0; i < all.size(); ++i) {
                if (!drawable(all[i], e)) continue;
                rowHeights.push_back(rowHeight(r, e, all[i], lapLines));
                heat.places.push_back(places[i]);
                // Closes the gaps in place. If row 1 of four is not drawable, row 2 moves to 1 and
                // row 3 to 2, kept ends at 3 and the erase cuts the leftover. The test avoids
                // moving a row onto itself.
                if (kept != i) all[kept] = std::move(all[i]);
                ++kept;
            }
            all.erase(all.begin() + static_cast<std::ptrdiff_t>(kept), all.end());
            heat.rows = std::move(all);
            // heights and r.heats grow in step, also for an empty heat, because the layout returns
            // positions in heights that drawPage uses as indices into r.heats.
            heights.push_back(std::move(rowHeights));
            r.heats.push_back(std::move(heat));
        }
    }
    return layoutResultPages(heights);
}

// Lane, place, body, name and a relay team's school or total age; then the line printer.
void drawRow(Run& r, ReportTarget& t, const Event& e, const ResultRow& row, const QString& place, double y) {
    t.setFontBold(true);
    t.setFontSize(9);
    t.textAt(13, y, QString::number(row.lane).rightJustified(2, u' '));
    t.setFontSize(10);
    // A row without a place leaves the column blank, while its lane is still printed.
    if (!place.isEmpty()) t.textAt(23, y, funFormatAt(place, 2));
    t.setFontBold(false);
    const QString body =
        startlist::bodyText(r.gs.団体名, e.relay ? row.body2 : row.body1, e.relay ? row.region2 : row.region1);
    if (!body.isEmpty()) t.textAt(33, y, body);
    t.setFontSize(11);
    const QString name = vbCStr(e.relay ? row.name2 : row.name1);
    // The name up to the next column: the affiliation (a relay team's school or age).
    t.textIn(48, y, (e.relay ? (r.gs.学校 == 3 ? 108 : 122) : 75) - 48 - 1, name);
    if (e.relay) {
        const QString school = relaySchoolText(row, r.state);
        if (!school.isEmpty()) t.textAt(r.gs.学校 == 3 ? 108 : 122, y, school);
        funPrintRelayResult(row, t, 10, y, r.state, 0, r.state.infoKumi);
    } else {
        funPrintIndividualResult(e.distance.toString(), row, t, 10, y, r.state);
    }
}

void drawPage(Run& r, ReportTarget& t, const ResultPage& page, qint32 pageNo) {
    const Heat& heat = r.heats[page.heat];
    const Event& e = r.events[heat.event];
    t.setFontBold(false);
    SubDrawFOT(t, 10, static_cast<qint32>(r.footerY), 194, 129);
    // The header must be drawn before the rows: it loads the lap figures of this page's event into
    // r.state, and the line printers called from drawRow read them there.
    funRpt030502HDR(t, r.gs, e, pageNo, heat.number, r.state);
    for (const PlacedResultRow& placed : page.rows)
        drawRow(r, t, e, heat.rows[placed.row], heat.places[placed.row], placed.y);
}

// The column captions of the header, at y.
void captions(ReportTarget& t, const GameSetting& gs, const Event& e, double y) {
    t.setFontSize(9);
    t.textAt(11, y, QStringLiteral("コース"));
    t.setFontSize(11);
    t.textAt(23, y, QStringLiteral("順位"));
    t.setFontSize(10);
    if (gs.団体名 == 1) t.textAt(34, y, QStringLiteral("加盟"));
    if (gs.団体名 == 2) t.textAt(34, y, QStringLiteral("団体"));
    // Relays have their own columns from the name onward and return early, so the individual
    // captions below never mix with them.
    if (e.relay) {
        t.textAt(48, y, QStringLiteral("チーム名"));
        if (gs.学校 == 3)
            t.textAt(106, y, QStringLiteral(" 年齢 "));
        else if (gs.学校 != 4)
            t.textAt(122, y, QStringLiteral("学種"));
        t.textAt(140, y, QStringLiteral("第１泳者"));
        t.textAt(178, y, QStringLiteral("記録"));
        return;
    }
    t.setFontSize(11);
    t.textAt(48, y, QStringLiteral("氏名"));
    t.textAt(76, y, QStringLiteral("所属名"));
    if (gs.学校 == 1 || gs.学校 == 2) t.textAt(105, y, QStringLiteral("学年"));
    if (gs.学校 == 3) t.textAt(105, y, QStringLiteral("年齢"));
    // Only the 1500 m has the column for the 800 m split. The distance is trimmed first because
    // the comparison is exact.
    if (vbTrim(vbCStr(e.distance)) == QStringLiteral("1500m")) t.textAt(128, y, QStringLiteral("   800m  "));
    t.textAt(174, y, QStringLiteral("記録"));
}

}  // namespace

qint16 funResultRowHeight(int kind, qint16 lapLines, qint16 markLines, qint16 lapSetting) {
    // With 4 lap lines and 1 mark line a relay row takes 9 + 16 + 5 = 30 mm; under setting 3 the
    // lap lines are ignored and it takes 24 + 5 = 29.
    if (kind == 2) return static_cast<qint16>(lapSetting == 3 ? 24 + 5 * markLines : 9 + 4 * lapLines + 5 * markLines);
    return static_cast<qint16>(11 + 4 * lapLines + 5 * markLines);
}

qint16 eventLapLines(const Event& e, const ResultLineState& state) {
    // The figures go into local variables, so asking for the line count does not disturb the lap
    // figures held in the state.
    qint16 interval = 0, count = 0, distance = 0;
    funLapCount(e.distance.toString(), state.touchPad, state.lapSetting, state.lapPrint, interval, count, distance);
    // Leaves before the division by the interval when there are no laps to show.
    if (state.lapSetting == 3 || count == 0) return 0;
    const int n = distance / interval;
    // Integer division rounds started groups up: 16 laps give 31 / 16 = 1 group and 4 lines, 32
    // laps give 47 / 16 = 2 groups and 8 lines.
    if (e.relay) return static_cast<qint16>(4 * ((n + 15) / 16));
    // One line is added as soon as n exceeds 8, and the result is at least 1: 30 splits give 3 + 1
    // = 4 lines, and 4 splits give 1.
    return static_cast<qint16>(std::max(1, n / 8 + (n > 8 ? 1 : 0)));
}

void loadEventLaps(const Event& e, ResultLineState& state) {
    if (state.lapSetting != 1 && state.lapSetting != 2) return;
    // The count is computed afresh each time, so the relay conversion below applies to the full
    // distance and not to a count already reduced to one leg.
    funLapCount(e.distance.toString(), state);
    if (state.lapCount >= 1 && e.relay) state.lapCount = relayLegLapCount(state.lapCount);
}

std::vector<ResultPage> layoutResultPages(const std::vector<std::vector<double>>& rowHeights) {
    std::vector<ResultPage> pages;
    for (int h = 0; h < static_cast<int>(rowHeights.size()); ++h) {
        double y = kResultRowsTop;
        // Reset for each heat, which forces a new page at the heat's first row and leaves a heat
        // without rows with no page.
        bool open = false;
        for (int i = 0; i < static_cast<int>(rowHeights[h].size()); ++i) {
            const double height = rowHeights[h][i];
            // Testing open first keeps pages.back() from being called while there are no pages.
            // With rows of 24 mm ten fit, from 50 to 290; the eleventh would reach 314 and moves
            // on. Reaching 291 exactly still fits, and a row taller than a page is placed at the
            // top of its own page.
            if (!open || (y + height > kResultRowsBottom && !pages.back().rows.empty())) {
                pages.push_back(ResultPage{h, {}});
                y = kResultRowsTop;
                open = true;
            }
            pages.back().rows.push_back(PlacedResultRow{h, i, y});
            y += height;
        }
    }
    return pages;
}

void funRpt030502HDR(ReportTarget& t, const GameSetting& gs, const Event& e, qint32 page, qint32 heat,
                     ResultLineState& state) {
    startlist::drawMeetLines(t, gs, vbTrim(gs.開催地) + QStringLiteral("  ") + vbTrim(gs.sKaijo), page);
    t.setFontSize(20);
    t.textAt(85, 17, QStringLiteral("組別競技結果"));
    t.setFontSize(11);
    const QString number = startlist::eventNumberText(gs, e);
    if (!number.isEmpty()) t.textAt(24, 25, number);
    t.textAt(54, 25, funMojiOut(QStringLiteral("性別"), e.sex));
    t.textAt(66, 25, vbCStr(e.distance));
    t.textAt(81, 25, vbCStr(e.stroke));
    t.textAt(116, 25, vbCStr(e.round));
    t.textAt(31, 30, QStringLiteral("組 : ") + funFormatAt(QString::number(heat), 4));
    // The class is shown only when the meet is divided into classes and the event has one.
    if (gs.クラス分け && !e.className.isNull()) t.textAt(66, 30, e.className.toString());
    t.setFontSize(9);
    const startlist::RecordLines records = startlist::eventRecordLines(gs, e);
    t.textAt(160, 25, records.upper);
    t.textAt(160, 30, records.lower);
    t.setDrawWidth(4);
    t.setDrawStyle(DrawStyle::Solid);
    t.line(10, 36, 194, 0);
    captions(t, gs, e, 37);
    if (gs.ラップ == 1 || gs.ラップ == 2) {
        loadEventLaps(e, state);
        if (state.lapCount >= 1) {
            t.setFontSize(9);
            // At most 4 captions for a relay, whose count is already per leg here, and at most 8
            // for an individual event, even when the splits continue on further lines.
            const int shown = std::min<int>(e.relay ? std::min<int>(state.lapCount, 4) : state.lapCount, 8);
            // previousLine and offset are declared outside the loop so that their values carry
            // over from one caption to the next.
            qint16 previousLine = 0;
            qint16 offset = 0;
            const QString rowKind = e.relay ? QStringLiteral("Team") : QStringLiteral("Sensyu");
            for (int i = 1; i <= shown; ++i) {
                subLapColumnX(previousLine, 1, state.lapCount, QStringLiteral("H"), offset, rowKind);
                // With an interval of 50 the captions read 50, 100, 150 and so on; the product is
                // formed in 64 bits.
                drawLapCaption(t, 10 + offset, 43, qint64(state.lapInterval) * i);
            }
        }
    }
    t.setDrawWidth(1);
    t.setDrawStyle(DrawStyle::Solid);
    t.line(10, 48, 194, 0);
}

qint32 funRpt030502(ReportTarget& target, qint32& firstPage, qint32& lastPage, qint32 heat,
                    const std::vector<qint32>* uids) {
    return runTrapped(kProcName, [&]() -> qint32 {
        Run r;
        if (!funGetGameSetting(r.gs)) return 0;
        const std::vector<qint32> chosen = uids ? *uids : startlist::chosenUids(QString());
        // The key combines the procedure, the heat argument and the UIDs in order, such as
        // "funRpt030502|0|12|15", so a plan kept for another heat or selection is not picked up.
        QStringList keyParts{kProcName, QString::number(heat)};
        for (qint32 uid : chosen) keyParts << QString::number(uid);
        const QString jobKey = keyParts.join(u'|');
        std::optional<HeatPlan> kept = takeKept<HeatPlan>(jobKey);
        if (kept) {
            r.events = std::move(kept->events);
        } else {
            // Every event needs at least one heat, and heat 3 needs events with three or more. A
            // null heat count drops the event.
            const qint32 leastHeats = heat == 0 ? 1 : heat;
            for (Event& e : startlist::readEventHeads(chosen, r.gs))
                if (!e.heatCount.isNull() && e.heatCount.toInt() >= leastHeats) r.events.push_back(std::move(e));
        }
        if (r.events.empty()) {
            SubNotFound(kProcName);
            return 0;
        }
        // A single event whose stroke is not found ends the whole report, before its result rows
        // are read or anything is drawn.
        for (const Event& e : r.events) {
            if (!e.strokeFound) {
                MsgBox(QStringLiteral("[") + kProcName +
                           QStringLiteral(":存在しない種目が選択されています。このDBは使用できません。"),
                       vbCritical);
                return -1;
            }
        }
        // This gives 290 when the first event is a relay and 289 otherwise; the one value serves
        // all pages of the job.
        r.footerY = 5 + (r.events.front().relay ? 45 : 44) + 240;
        r.state = ResultLineState::of(r.gs);
        r.state.legSwimmers = &r.legs;
        target.setFontSize(10);

        std::vector<ResultPage> pages;
        if (kept) {
            r.heats = std::move(kept->heats);
            pages = std::move(kept->pages);
        } else {
            pages = planPages(r, heat);
        }
        const qint32 count = static_cast<qint32>(pages.size());
        if (count == 0) {
            SubNotFound(kProcName);
            return 0;
        }
        // Written back to the caller, and done before the counting return so that a counting call
        // on the printer fills it in as well.
        if (target.isPrinter() && lastPage == 0) lastPage = count;
        if (giCountOnly == -1) {
            // The contents of r are moved into the plan, so nothing after this point may use them;
            // the call returns at once.
            keepForDrawing(jobKey, HeatPlan{std::move(r.events), std::move(r.heats), std::move(pages)});
            return count;
        }

        // The header loads the lap figures of each page's event again, as the plan did.
        r.state = ResultLineState::of(r.gs);
        // The new state has lost the pointer set above, so it has to be linked to the leg swimmers
        // again.
        r.state.legSwimmers = &r.legs;
        const qint32 last = target.isPrinter() ? lastPage : firstPage;
        bool drawnAny = false;
        // The range is clamped to existing pages: with 4 pages, a request for 3 to 9 draws 3 and
        // 4. A preview of page 0 draws nothing but still returns the count.
        for (qint32 p = std::max(1, firstPage); p <= std::min(count, last); ++p) {
            // The break goes between two drawn pages, so there is no empty sheet before the first
            // or after the last.
            if (drawnAny && target.isPrinter()) target.newPage();
            drawPage(r, target, pages[p - 1], p);
            drawnAny = true;
        }
        return count;
    });
}

qint32 funRpt030502Dispatch(ReportTarget& target, qint32& firstPage, qint32& lastPage, DispatchView) {
    // No UIDs are passed, so the events come from the selection in the programme list.
    return funRpt030502(target, firstPage, lastPage, funCLng(gsPrtKumi));
}
