/*
 * Lays out and draws the results by event with the lap splits under each row. Layout0504 gives
 * runEventResults two steps: plan sets the line units and heights of an event's printed rows, and
 * drawPage draws a page from rows that already have their y. Both start with eventSetup, since the
 * lap figures sit in the shared ResultLineState and belong to one event at a time. A height set in
 * plan has to cover what drawRow puts under the row, so the two must change together.
 */
#include "reports/Rpt030504.h"

#include "common/FieldValue.h"
#include "common/VbText.h"
#include "platform/print/ReportTarget.h"
#include "report/PrintParameters.h"
#include "report/SharedPageProcedures.h"
#include "reports/EventResultHeader.h"
#include "reports/EventResultReport.h"
#include "reports/EventResultText.h"
#include "reports/StartListText.h"
#include "meet/ResultStatus.h"

using namespace eventresult;

namespace {

QString asStored(const QVariant& v) { return funFieldValue(v, 6, 0).toString(); }

// The lap figures of an event as its rows are laid out and drawn. Without laps on the
// sheet (finish times only) no split column is shown, so the relay's swimmer lines
// stand 4 mm apart instead of leaving room for lap lines that are never printed.
void eventSetup(const Event& e, const GameSetting& gs, ResultLineState& st) {
    funLapCount(vbCStr(e.distance), st);
    if (gs.ラップ == 3) st.lapCount = 0;
}

// Extra line units of the event's rows beyond two: the lap lines beyond the first
// (relays: four lines a 16 splits), and the information line.
int extraLines(const Event& e, const GameSetting& gs, const ResultLineState& st) {
    // Integer division sets the steps: a relay with 16 splits gets 4 * (31 / 16) = 4 extra lines
    // and one with 17 gets 8, while an individual row gets none up to 8 splits and one from 9 to
    // 17.
    const int n = st.lapDistance / st.lapInterval;
    int extra = e.relay ? 4 * ((n + 15) / 16) : n / 9;
    if (gs.ラップ == 3 || st.lapCount == 0) extra = 0;
    // Added after the reset above, so the information line keeps its unit on sheets without laps.
    if (giInfoEvent > 0) ++extra;
    return extra;
}

class Layout0504 final : public EventResultLayout {
public:
    bool drawsLaps() const override { return true; }

    PlannedEvent plan(const Event& e, const GameSetting& gs, ResultLineState& st) override {
        eventSetup(e, gs, st);
        const int n = st.lapDistance / st.lapInterval;
        // Individual events with fewer than 9 splits have the larger capacity, 52 against 48. The
        // rules take 2 off, which leaves 50 or 46, and 60 for relays.
        const int capacity = e.relay ? 62 : (n / 9 == 0 ? 52 : 48);
        const int extra = extraLines(e, gs, st);
        PlannedEvent p;
        p.rules = {capacity - 2, 54, e.relay ? 290.0 : 287.0};
        // The relay lines as the page's rows will see the split count: per leg under
        // lap captions.
        ResultLineState rowState = st;
        // headerLapFigures gets the copy, so st keeps the figures eventSetup gave it; interval is
        // not read afterwards.
        qint16 interval = 0;
        if (e.relay) headerLapFigures(e, gs, rowState, interval);
        for (const Row& row : e.printed) {
            // An individual row takes 9 mm plus 5 for each extra line: 16 splits with the
            // information line make extra 2, so 19 mm and 4 units.
            double height = 9 + 5 * extra;
            if (e.relay) {
                const int r = relayResultLines(e.at(row), rowState, 1, giInfoEvent);
                // Without laps a relay row holds its four swimmer lines, and the
                // information line under them when it is printed.
                height = gs.ラップ == 3 ? 22 + 5 * r + (giInfoEvent > 0 ? 4 : 0) : 7 + 4 * extra + 5 * r;
            }
            p.rows.push_back({extra + 2, height});
        }
        return p;
    }

    void drawPage(ReportTarget& t, const Snapshot& snap, const PlannedPage& page, qint32 pageNo, const GameSetting& gs,
                  ResultLineState& st) override {
        const Event& e = snap.events[page.event];
        // Set again for each page, as st may still hold the figures of another event from the
        // planning or the page before.
        eventSetup(e, gs, st);
        t.setFontSize(9);
        t.setFontBold(false);
        SubDrawFOT(t, 10, e.relay ? 290 : 287, 194, 129);
        SetHeader_Shu(t, e, gs, st, 10, 5, pageNo, gs.クラス分け, snap.classNames);
        for (const PlacedRow& placed : page.rows) {
            t.setFontSize(9);
            drawRow(t, e, e.printed[placed.index], placed.y, gs, st);
            if (placed.ruleAfter) {
                t.setDrawWidth(1);
                t.setDrawStyle(DrawStyle::Solid);
                t.line(10, placed.y + placed.height - 1, 194, 0);
            }
        }
    }

private:
    static void drawRow(ReportTarget& t, const Event& e, const Row& placed, double y, const GameSetting& gs,
                        ResultLineState& st) {
        const ResultRow& row = e.at(placed);
        t.setFontBold(false);
        drawRowHead(t, e, placed, y, gs);
        if (e.relay) {
            relayIdentity(t, e, row, y, gs, st);
            funPrintRelayResult(row, t, 10, y, st, 1, giInfoEvent);
        } else {
            individualLeft(t, e, row, y, st);
            funPrintIndividualLapResult(e, row, t, 10, y, gs, st);
        }
    }

    static void individualLeft(ReportTarget& t, const Event& e, const ResultRow& row, double y,
                               const ResultLineState& st) {
        drawSwimmerColumns(t, row, y, st);
        if (isFifteenHundred(e)) {
            t.setFontBold(true);
            const QString split = resultTimeText(row.split);
            if (!split.isEmpty()) t.textAt(130, y, split);
            const QString m = funFieldValue(row.splitMarks, 2, 6).toString();
            t.textAt(146, y, giInfoEvent == 2 && vbTrim(m).isEmpty() ? funGetStdMark(row, 1) : m);
            t.setFontBold(false);
        }
    }

    static void relayIdentity(ReportTarget& t, const Event& e, const ResultRow& row, double y, const GameSetting& gs,
                              const ResultLineState& st) {
        if (!e.firstSwimmer(row.legs[0])) return;
        t.textIn(80, y, 108 - 80, QStringLiteral("(") + asStored(row.kana2));
        t.textAt(108, y, QStringLiteral(")"));
        t.textAt(gs.学校 == 3 ? 110 : 113, y, relaySchoolText(row, st));
    }

    // The right-hand part of an individual row: time, mark, reason, laps, reaction and
    // the information line.
    static void funPrintIndividualLapResult(const Event& e, const ResultRow& row, ReportTarget& t, double x,
                                            double y, const GameSetting& gs, ResultLineState& st) {
        t.setFontBold(true);
        const int status = codeOf(row.status, -1);
        // A missing status becomes -1 and prints nothing, like any other value outside 0 to 4; 1
        // to 3 print just their reason word. Past this block the status is 0 or 4.
        if (status < 0 || status > 4 || (status >= 1 && status <= 3)) {
            if (status >= 1 && status <= 3) t.textAt(x + 172, y, reasonWord(status));
            t.setFontBold(false);
            return;
        }
        // Stays 0 unless laps are drawn for this very row, so a count left in st by an earlier row
        // cannot move the information line.
        int lapLines = 0;
        const int display = codeOf(row.reasonDisplay);
        if (timeShown(status, display)) {
            const QString time = resultTimeText(row.goal);
            if (!time.isEmpty()) t.textAt(x + 147, y, time);
            const QString m = vbTrim(funFieldValue(row.goalMarks, 2, 6).toString());
            QString mark = m;
            // The row's own marks come first; when they are blank, giInfoEvent decides between the
            // grade (1 or 3) and the standard mark (2).
            if (m.isEmpty() && (giInfoEvent == 1 || giInfoEvent == 3)) mark = vbCStr(row.grade);
            if (m.isEmpty() && giInfoEvent == 2) mark = funGetStdMark(row, 0);
            if (!mark.isEmpty()) t.textAt(x + 166, y, mark);
            t.setFontBold(false);
            t.setFontSize(9);
            if (gs.ラップ != 3 && st.lapCount != 0) {
                subPrintLaps(row, t, x, y + 5, 1, st);
                lapLines = st.lapLines;
            }
        }
        if (status == 4) {
            t.textAt(x + 1, y, reasonWord(4));
            const QString reason = openReasonWord(row.reasonDisplay);
            if (!reason.isEmpty()) t.textAt(x + 172, y, reason);
        }
        if (giReactEvent == 1 && !vbCStr(row.reaction).isEmpty()) t.textAt(x + 178, y, reactionText(row.reaction));
        // Goes below the lap lines: with two of them it stands at y + 14, with none at y + 4.
        if (giInfoEvent > 0) t.textAt(x + 30, y + 4 + 5 * lapLines, informationLine(row, e));
        // Needed although bold is turned off above: when the time is not shown, it stays on until
        // here.
        t.setFontBold(false);
    }
};

}  // namespace

qint32 funRpt030504(ReportTarget& target, qint32& firstPage, qint32& lastPage,
                    const std::optional<std::vector<qint32>>& uids) {
    Layout0504 layout;
    return runEventResults(target, firstPage, lastPage, uids, QStringLiteral("funRpt030504"), layout);
}
