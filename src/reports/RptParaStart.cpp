/*
 * Turns the chosen events and the heat range into a flat list of heats, one page each, then draws
 * the pages that the view and the page range let through. A page is the event heading followed by
 * lane blocks, relay and individual entrants each having their own block function. The class
 * numbering is state carried from page to page of an event, so it depends on drawing pages, and
 * lanes within a page, in ascending order.
 */
#include "reports/RptParaStart.h"

#include <algorithm>
#include <array>

#include "common/Messages.h"
#include "platform/db/DbLayer.h"
#include "platform/print/ReportTarget.h"
#include "report/PrintParameters.h"
#include "report/SharedPageProcedures.h"
#include "reports/StartListData.h"
#include "reports/StartListHeading.h"
#include "reports/StartListText.h"

using namespace startlist;

namespace {

// The class groups of one event: numbered on over its drawn heats.
class ClassGroups {
public:
    // Starts a heat: the lane records only speak for entrants of the same heat, so an
    // earlier heat never lends its group number to a later entrant.
    void startHeat() { m_lanes.fill({}); }

    struct Mark {
        bool label = false;  // the block shows its group label
        bool rule = false;   // with the rule of hyphens above it
        int group = 0;
    };

    // Call it with ascending lanes, since a returning class is looked up among the lower lanes
    // only. Classes 5, 5, 7, 5 in lanes 1 to 4 give groups 1, 1, 2, 1, with labels at lanes 1, 3
    // and 4 and rules at lanes 3 and 4.
    Mark place(int lane, qint16 classNo) {
        Mark m;
        // The counter, not the previous class, tells the first entrant, because 0 is a usable
        // class too: heatBody passes it for a null class number.
        if (m_counter == 0) {
            m_counter = 1;
            m.label = true;
            m.group = 1;
        } else if (classNo == m_previousClass) {
            m.group = m_previousGroup;
        } else {
            m.label = true;
            m.rule = true;
            // 0 means not found yet; real groups start at 1, so the test after the loop can rely
            // on it.
            m.group = 0;
            for (int l = 1; l < lane && l < static_cast<int>(m_lanes.size()); ++l)
                if (m_lanes[l].used && m_lanes[l].classNo == classNo) {
                    m.group = m_lanes[l].group;
                    break;
                }
            if (m.group == 0) m.group = ++m_counter;
        }
        m_previousClass = classNo;
        m_previousGroup = m.group;
        // A lane beyond 10 still gets a group but leaves no record, so a later lane can match it
        // only as the entrant directly before.
        if (lane >= 0 && lane < static_cast<int>(m_lanes.size())) m_lanes[lane] = {true, classNo, m.group};
        return m;
    }

private:
    struct LaneRecord {
        bool used = false;
        qint16 classNo = 0;
        int group = 0;
    };
    std::array<LaneRecord, 11> m_lanes{};  // lanes 1-10
    int m_counter = 0;
    // Both previous values outlast startHeat, so the comparison runs on from the last entrant of
    // one heat to the first of the next.
    qint16 m_previousClass = 0;
    int m_previousGroup = 0;
};

struct ParaHeat {
    int event = 0;
    qint32 heat = 0;
};

void captions(ReportTarget& t, const GameSetting& gs, bool relay) {
    t.setFontSize(12);
    // Any setting other than 1 or 2 leaves the column without a caption.
    const QString body = gs.団体名 == 1 ? QStringLiteral("加盟") : gs.団体名 == 2 ? QStringLiteral("区分") : QString();
    if (relay) {
        t.textAt(14, 41, QStringLiteral(" 組"));
        t.textAt(25, 41, QStringLiteral("ｺｰｽ"));
        if (!body.isEmpty()) t.textAt(35, 41, body);
        t.textAt(52, 41, QStringLiteral("チーム名"));
        t.textAt(91, 41, QStringLiteral("No"));
        t.textAt(99, 41, QStringLiteral("泳者"));
        t.textAt(128, 41, QStringLiteral("ﾖﾐｶﾞﾅ"));
        t.textAt(155, 41, QStringLiteral("　順位"));
        t.textAt(172, 41, QStringLiteral("    記 録"));
    } else {
        t.textAt(15, 41, QStringLiteral(" 組"));
        t.textAt(27, 41, QStringLiteral("ｺｰｽ"));
        if (!body.isEmpty()) t.textAt(37, 41, body);
        t.textAt(54, 41, QStringLiteral("登録№"));
        t.textAt(70, 41, QStringLiteral("氏名"));
        t.textAt(110, 41, QStringLiteral("所属名"));
        t.textAt(150, 41, QStringLiteral("　順位"));
        t.textAt(170, 41, QStringLiteral(" 　　記　録"));
    }
}

void pageHeader(ReportTarget& t, const GameSetting& gs, const Event& e, const RecordLines& records, qint32 page) {
    drawEventHeading(t, gs, e, records, page, 10);
    t.setDrawWidth(4);
    t.setDrawStyle(DrawStyle::Solid);
    t.line(10, 40, 194, 0);
    captions(t, gs, e.relay);
    t.setDrawWidth(1);
    t.setDrawStyle(DrawStyle::Solid);
    t.line(10, 50, 194, 0);
    SubDrawFOT(t, 10, 290, 194, 129);
}

void individualBlock(ReportTarget& t, const GameSetting& gs, const Entrant& x, double row) {
    t.setFontSize(12);
    const QString body = bodyText(gs.団体名, x.body1, x.region1);
    if (!body.isEmpty()) t.textAt(37, row, body);
    t.textAt(55, row, rightAligned(x.number, 5));
    t.textAt(70, row, cutBytes(x.name, 16));
    // Slot 4 defers to the settings: with 4 stored and 選手使用所属 at 2, affiliations[1] is printed. A
    // null, or a slot still outside 1 to 3, prints neither affiliation nor kana.
    int slot = x.mainAffiliation.isNull() ? 0 : x.mainAffiliation.toInt();
    if (slot == 4) slot = gs.選手使用所属;
    if (slot >= 1 && slot <= 3) t.textAt(110, row, cutBytes(x.affiliations[slot - 1], 16));
    t.setFontSize(10);
    t.textAt(73, row + 5, cutBytes(x.kana, 16));
    if (slot >= 1 && slot <= 3) t.textAt(113, row + 5, cutBytes(x.affiliationKana[slot - 1], 16));
    t.setFontSize(12);
    t.setFontBold(true);
    t.textAt(150, row, QStringLiteral("（    ）"));
    if (isNormalStatus(x.status))
        t.textAt(170, row, QStringLiteral("　　：　　．　　"));
    else
        t.textAt(170, row, QStringLiteral("　　　") + asStored(x.statusMark));
    t.setFontBold(false);
}

void relayBlock(ReportTarget& t, const GameSetting& gs, const Entrant& x, double row, LegSwimmers& legs) {
    t.setFontSize(12);
    t.textAt(52, row, cutBytes(x.teamName, 16));
    const QString body = bodyText(gs.団体名, x.body2, x.region2);
    if (!body.isEmpty()) t.textAt(34, row, body);
    t.setFontBold(true);
    t.textAt(155, row, QStringLiteral("（    ）"));
    if (isNormalStatus(x.status))
        t.textAt(172, row, QStringLiteral(" 　：   ． "));
    else
        t.textAt(172, row, QStringLiteral(" 　　") + asStored(x.statusMark));
    t.setFontBold(false);
    t.setFontSize(10);
    t.textAt(55, row + 10, QStringLiteral("(No.") + rightAligned(x.number, 5) + QStringLiteral(")"));
    t.textAt(55, row + 5, cutBytes(x.teamKana, 16));
    std::vector<qint32> named;
    // A leg's line comes from its position, so an empty leg leaves a gap: the third stands at row
    // + 10 whether or not the second is entered. The fourth stands at row + 15, within the relay
    // pitch of 22.
    for (int n = 0; n < 4; ++n) {
        const qint32 number = x.legs[n].isNull() ? 0 : x.legs[n].toInt();
        if (number == 0) continue;
        const double y = row + 5.0 * n;
        t.textAt(88, y, rightAligned(number, 5));
        // Printed right after seeding the legs show their numbers only.
        if (giFinalSeedPrint != 0 || std::find(named.begin(), named.end(), number) != named.end()) continue;
        const LegSwimmer* s = legs.find(number);
        if (!s) continue;
        // Only a printed name is remembered: legs 101, 102, 101 show three numbers but two names.
        named.push_back(number);
        t.textAt(99, y, cutBytes(s->name, 16));
        t.textAt(128, y, cutBytes(s->kana, 16));
    }
}

void heatBody(ReportTarget& t, const GameSetting& gs, const Event& e, qint32 heat, ClassGroups& groups,
              LegSwimmers& legs) {
    const double pitch = e.relay ? 22.0 : 20.0;
    const std::vector<const Entrant*> rows = e.heatRows(heat, 1);
    groups.startHeat();
    for (int lane = 1; lane <= e.lanes; ++lane) {
        const double row = 58 + (lane - 1) * pitch;
        t.setFontSize(12);
        t.setFontBold(false);
        t.textAt(e.relay ? 26 : 28, row, QString::number(lane).rightJustified(2, QLatin1Char(' ')));
        const auto it = std::find_if(rows.begin(), rows.end(), [&](const Entrant* r) { return r->lane == lane; });
        // The lane number is already printed, so an empty lane keeps its place on the sheet.
        // Leaving before place keeps it out of the class groups.
        if (it == rows.end() || (*it)->number.isNull() || (*it)->number.toInt() == 0) continue;
        const Entrant& x = **it;
        const qint16 classNo = x.classNo.isNull() ? 0 : static_cast<qint16>(x.classNo.toInt());
        const ClassGroups::Mark mark = groups.place(lane, classNo);
        // The rule falls between two blocks. For individuals, 7 above the row is 13 below the
        // previous lane's row, past its kana at 5; for relays, 3 above is 19 below, past the
        // fourth leg at 15.
        if (mark.rule) t.textAt(e.relay ? 12 : 13, row - (e.relay ? 3 : 7), QString(88, QLatin1Char('-')));
        if (mark.label)
            t.textAt(e.relay ? 13 : 14, row, QString::number(mark.group).rightJustified(2, QLatin1Char(' ')) + QStringLiteral("組"));
        if (e.relay)
            relayBlock(t, gs, x, row, legs);
        else
            individualBlock(t, gs, x, row);
    }
}

}  // namespace

qint32 funRptParaStart(ReportTarget& target, qint32& firstPage, qint32& lastPage, DispatchView view) {
    const QString procName = QStringLiteral("funRptParaStart");
    try {
        GameSetting gs;
        if (!funGetGameSetting(gs)) return 0;
        const std::vector<qint32> uids = chosenUids(gsSeedUIDList);
        if (uids.empty()) {
            SubNotFound(QStringLiteral("funRpt030200"));
            return 0;
        }
        const std::vector<Event> events = readEvents(uids, gs);
        std::vector<ParaHeat> heats;
        for (int ev = 0; ev < static_cast<int>(events.size()); ++ev) {
            const qint32 count = events[ev].heatCount.isNull() ? 0 : events[ev].heatCount.toInt();
            // A range of 2 to 5 over an event with 4 heats gives heats 2, 3 and 4; a null heat
            // count gives none.
            for (qint32 h = glPrtPara[1]; h <= std::min(glPrtPara[2], count); ++h) heats.push_back({ev, h});
        }
        const qint32 pages = static_cast<qint32>(heats.size());
        // lastPage is a reference, so the caller sees the page count too, even on a count-only
        // call, which returns further down.
        if (target.isPrinter() && lastPage == 0) lastPage = pages;
        if (pages == 0) {
            SubNotFound(QStringLiteral("funRpt030200"));
            return 0;
        }
        if (giCountOnly == -1) return pages;

        const bool everyPage = view == DispatchView::Print;
        // Off the printer the range shrinks to firstPage alone, unless the view is Print, which
        // draws every page.
        const qint32 last = target.isPrinter() ? lastPage : firstPage;
        LegSwimmers legs;
        ClassGroups groups;
        int groupsOfEvent = -1;
        RecordLines records;
        bool drawnAny = false;
        for (qint32 p = 1; p <= pages; ++p) {
            const ParaHeat& h = heats[p - 1];
            if (!everyPage && (p < firstPage || p > last)) continue;
            if (h.event != groupsOfEvent) {
                // Skipped pages do not reach the groups, so numbering starts at 1 with the first
                // drawn heat of an event, even if that is its third heat.
                groups = ClassGroups();
                groupsOfEvent = h.event;
                records = eventRecordLines(gs, events[h.event]);
            }
            if (drawnAny && target.isPrinter()) target.newPage();
            const Event& e = events[h.event];
            pageHeader(target, gs, e, records, p);
            heatBody(target, gs, e, h.heat, groups, legs);
            drawnAny = true;
        }
        return pages;
    } catch (const DbError& e) {
        showTrappedError(procName, e.number(), e.description());
    } catch (const std::exception& e) {
        showTrappedError(procName, 0, QString::fromLocal8Bit(e.what()));
    }
    return -1;
}
