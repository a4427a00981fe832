/*
 * Supplies the row layout for an event results list without lap times and leaves reading, paging
 * and page order to runEventResults. plan tells it how much room each row needs, and drawPage
 * draws the rows at the places that came out of this. The two must agree on the row height, which
 * both take from giInfoEvent. The class holds no data of its own; what is shared between calls
 * travels in ResultLineState.
 */
#include "reports/Rpt030501.h"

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

class Layout0501 final : public EventResultLayout {
public:
    bool drawsLaps() const override { return false; }

    PlannedEvent plan(const Event& e, const GameSetting&, ResultLineState&) override {
        PlannedEvent p;
        p.rules = {50, 47, 287};
        // A row takes one line, two with its information line.
        const RowMeasure m = giInfoEvent > 0 ? RowMeasure{2, 9} : RowMeasure{1, 4};
        p.rows.assign(e.printed.size(), m);
        return p;
    }

    void drawPage(ReportTarget& t, const Snapshot& snap, const PlannedPage& page, qint32 pageNo, const GameSetting& gs,
                  ResultLineState& state) override {
        const Event& e = snap.events[page.event];
        SetHeader_Shu(t, e, gs, state, 10, 5, pageNo, gs.クラス分け, snap.classNames);
        SubDrawFOT(t, 10, 287, 194, 129);
        t.setFontBold(false);
        for (const PlacedRow& placed : page.rows) {
            // placed.index points into e.printed, the list plan measured, so its order must stay
            // the same between the two calls.
            t.setFontSize(9);
            drawRow(t, e, e.printed[placed.index], placed.y, gs, state);
            if (placed.ruleAfter) {
                t.setDrawWidth(1);
                t.setDrawStyle(DrawStyle::Solid);
                t.line(10, placed.y + (giInfoEvent > 0 ? 8 : 4), 194, 0);
            }
        }
    }

private:
    // Draws the left part for a relay or a swimmer, then the outcome on the right, which depends
    // on the status alone. A status with a time can show time, mark, reason and reaction; statuses
    // 1 to 3 otherwise print their word at 172, where the mark would stand.
    static void drawRow(ReportTarget& t, const Event& e, const Row& placed, double y, const GameSetting& gs,
                        const ResultLineState& state) {
        const ResultRow& row = e.at(placed);
        // The fallback -1 matches none of the statuses tested here.
        const int status = codeOf(row.status, -1);
        if (status == 4) t.textAt(11, y, reasonWord(4));
        drawRowHead(t, e, placed, y, gs);
        if (e.relay)
            relayLeft(t, e, row, y, gs, state);
        else
            individualLeft(t, e, row, y, state);

        if (statusHasTime(status)) {
            const int display = codeOf(row.reasonDisplay);
            // The information line depends on the time being shown; the reaction further down does
            // not.
            if (timeShown(status, display)) {
                const QString time = resultTimeText(row.goal);
                if (!time.isEmpty()) t.textAt(156, y, time);
                const QString mark = finalMarkColumn(row, e.relay);
                if (!mark.isEmpty()) t.textAt(172, y, mark);
                if (giInfoEvent > 0) t.textAt(40, y + 4, informationLine(row, e));
            }
            if (status == 4) {
                const QString reason = openReasonWord(row.reasonDisplay);
                if (!reason.isEmpty()) t.textAt(172, y, reason);
            }
            if (giReactEvent == 1) t.textAt(188, y, reactionText(row.reaction));
        } else if (status >= 1 && status <= 3) {
            t.textAt(172, y, reasonWord(status));
        }
    }

    static void individualLeft(ReportTarget& t, const Event& e, const ResultRow& row, double y,
                               const ResultLineState& state) {
        drawSwimmerColumns(t, row, y, state);
        // Only the 1500 events have a split column for swimmers. Its mark is written even when the
        // split itself is blank.
        if (isFifteenHundred(e)) {
            const QString split = resultTimeText(row.split);
            if (!split.isEmpty()) t.textAt(130, y, split);
            t.textAt(145, y, splitMarkColumn(row, false));
        }
    }

    static void relayLeft(ReportTarget& t, const Event& e, const ResultRow& row, double y, const GameSetting& gs,
                          const ResultLineState& state) {
        const FirstSwimmer* s = e.firstSwimmer(row.legs[0]);
        // Without a known first swimmer the school and split columns stay blank too, but drawRow
        // still prints the result on the right.
        if (!s) return;
        // The width of 28 ends one unit short of the school column at 109.
        t.textIn(80, y, 109 - 80 - 1, QStringLiteral("(") + funFieldValue(s->name, 2, 16).toString());
        t.textAt(109, y, firstSwimmerSchool(gs.学校, *s, state.reference));
        t.textAt(120, y, relaySchoolText(row, state));
        // The first swimmer's split and its mark are printed only when leadOffStands accepts the
        // row.
        if (leadOffStands(row)) {
            const QString split = resultTimeText(row.split);
            if (!split.isEmpty()) t.textAt(130, y, split);
            t.textAt(145, y, splitMarkColumn(row, true));
        }
    }
};

}  // namespace

qint32 funRpt030501(ReportTarget& target, qint32& firstPage, qint32& lastPage,
                    const std::optional<std::vector<qint32>>& uids) {
    // The layout is passed by reference and only has to last for this call.
    Layout0501 layout;
    return runEventResults(target, firstPage, lastPage, uids, QStringLiteral("funRpt030501"), layout);
}
