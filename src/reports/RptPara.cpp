#include "reports/RptPara.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

#include "common/FieldValue.h"
#include "common/Messages.h"
#include "common/TimeText.h"
#include "common/TrappedRun.h"
#include "common/VbText.h"
#include "platform/db/DbLayer.h"
#include "platform/print/ReportTarget.h"
#include "report/PrintParameters.h"
#include "report/SharedPageProcedures.h"
#include "reports/ResultPlaces.h"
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

    Mark place(int lane, qint16 classNo) {
        Mark m;
        if (m_counter == 0) {
            m_counter = 1;
            m.label = true;
            m.group = 1;
        } else if (classNo == m_previousClass) {
            m.group = m_previousGroup;
        } else {
            m.label = true;
            m.rule = true;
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
    qint16 m_previousClass = 0;
    int m_previousGroup = 0;
};

struct ParaHeat {
    int event = 0;
    qint32 heat = 0;
};

void captions(ReportTarget& t, const GameSetting& gs, bool relay) {
    t.setFontSize(12);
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

void pageHeader(ReportTarget& t, const GameSetting& gs, const Event& e, const RecordLines& records, qint32 page,
                const QString& title) {
    drawEventHeading(t, gs, e, records, page, 10, title);
    t.setDrawWidth(4);
    t.setDrawStyle(DrawStyle::Solid);
    t.line(10, 40, 194, 0);
    captions(t, gs, e.relay);
    t.setDrawWidth(1);
    t.setDrawStyle(DrawStyle::Solid);
    t.line(10, 50, 194, 0);
    SubDrawFOT(t, 10, 290, 194, 129);
}

// The entrant of an individual block: body, number, name, affiliation and their kana.
void individualEntrant(ReportTarget& t, const GameSetting& gs, const Entrant& x, double row) {
    t.setFontSize(12);
    const QString body = bodyText(gs.団体名, x.body1, x.region1);
    if (!body.isEmpty()) t.textAt(37, row, body);
    t.textAt(55, row, rightAligned(x.number, 5));
    // Each text cut to its column, up to the next one (the affiliation, the place's "(　)").
    t.textIn(70, row, 110 - 70 - 1, cutBytes(x.name, 16));
    int slot = x.mainAffiliation.isNull() ? 0 : x.mainAffiliation.toInt();
    if (slot == 4) slot = gs.選手使用所属;
    if (slot >= 1 && slot <= 3) t.textIn(110, row, 150 - 110 - 1, cutBytes(x.affiliations[slot - 1], 16));
    t.setFontSize(10);
    t.textIn(73, row + 5, 113 - 73 - 1, cutBytes(x.kana, 16));
    if (slot >= 1 && slot <= 3) t.textIn(113, row + 5, 150 - 113 - 1, cutBytes(x.affiliationKana[slot - 1], 16));
}

void individualBlock(ReportTarget& t, const GameSetting& gs, const Entrant& x, double row) {
    individualEntrant(t, gs, x, row);
    t.setFontSize(12);
    t.setFontBold(true);
    t.textAt(150, row, QStringLiteral("（    ）"));
    if (isNormalStatus(x.status))
        t.textAt(170, row, QStringLiteral("　　：　　．　　"));
    else
        t.textAt(170, row, QStringLiteral("　　　") + vbCStr(x.statusMark));
    t.setFontBold(false);
}

// The entrant of a relay block: team name, body, number, kana and the four legs.
void relayEntrant(ReportTarget& t, const GameSetting& gs, const Entrant& x, double row, LegSwimmers& legs) {
    t.setFontSize(12);
    t.setFontBold(false);
    t.textIn(52, row, 88 - 52 - 1, cutBytes(x.teamName, 16));
    const QString body = bodyText(gs.団体名, x.body2, x.region2);
    if (!body.isEmpty()) t.textAt(34, row, body);
    t.setFontSize(10);
    t.textAt(55, row + 10, QStringLiteral("(No.") + rightAligned(x.number, 5) + QStringLiteral(")"));
    t.textIn(55, row + 5, 88 - 55 - 1, cutBytes(x.teamKana, 16));
    std::vector<qint32> named;
    for (int n = 0; n < 4; ++n) {
        const qint32 number = x.legs[n].isNull() ? 0 : x.legs[n].toInt();
        if (number == 0) continue;
        const double y = row + 5.0 * n;
        t.textAt(88, y, rightAligned(number, 5));
        // Printed right after seeding the legs show their numbers only.
        if (giFinalSeedPrint != 0 || std::find(named.begin(), named.end(), number) != named.end()) continue;
        const LegSwimmer* s = legs.find(number);
        if (!s) continue;
        named.push_back(number);
        t.textIn(99, y, 128 - 99 - 1, cutBytes(s->name, 16));
        t.textIn(128, y, 155 - 128 - 1, cutBytes(s->kana, 16));
    }
}

void relayBlock(ReportTarget& t, const GameSetting& gs, const Entrant& x, double row, LegSwimmers& legs) {
    relayEntrant(t, gs, x, row, legs);
    t.setFontSize(12);
    t.setFontBold(true);
    t.textAt(155, row, QStringLiteral("（    ）"));
    if (isNormalStatus(x.status))
        t.textAt(172, row, QStringLiteral(" 　：   ． "));
    else
        t.textAt(172, row, QStringLiteral(" 　　") + vbCStr(x.statusMark));
    t.setFontBold(false);
}

// The lane number of a block, in 12 points, not bold.
void drawLaneNumber(ReportTarget& t, bool relay, int lane, double row) {
    t.setFontSize(12);
    t.setFontBold(false);
    t.textAt(relay ? 26 : 28, row, QString::number(lane).rightJustified(2, QLatin1Char(' ')));
}

// The group label of a block, and the rule of hyphens above it, in the size then set.
void drawGroupMark(ReportTarget& t, bool relay, const ClassGroups::Mark& mark, double row) {
    if (mark.rule) t.textAt(relay ? 12 : 13, row - (relay ? 3 : 7), QString(88, QLatin1Char('-')));
    if (mark.label)
        t.textAt(relay ? 13 : 14, row, QString::number(mark.group).rightJustified(2, QLatin1Char(' ')) + QStringLiteral("組"));
}

void heatBody(ReportTarget& t, const GameSetting& gs, const Event& e, qint32 heat, ClassGroups& groups,
              LegSwimmers& legs) {
    const double pitch = e.relay ? 22.0 : 20.0;
    const std::vector<const Entrant*> rows = e.heatRows(heat, 1);
    groups.startHeat();
    for (int lane = 1; lane <= e.lanes; ++lane) {
        const double row = 58 + (lane - 1) * pitch;
        drawLaneNumber(t, e.relay, lane, row);
        const auto it = std::find_if(rows.begin(), rows.end(), [&](const Entrant* r) { return r->lane == lane; });
        if (it == rows.end() || (*it)->number.isNull() || (*it)->number.toInt() == 0) continue;
        const Entrant& x = **it;
        const qint16 classNo = x.classNo.isNull() ? 0 : static_cast<qint16>(x.classNo.toInt());
        drawGroupMark(t, e.relay, groups.place(lane, classNo), row);
        if (e.relay)
            relayBlock(t, gs, x, row, legs);
        else
            individualBlock(t, gs, x, row);
    }
}

// ---- results ----

// An entrant of a heat in printing order, with its place in its class group (0: none).
struct PlacedEntrant {
    const Entrant* row = nullptr;
    qint16 classNo = 0;  // the last two digits of the class number
    qint16 status = 0;   // Null as 0
    std::optional<qint32> key;
    QString timeText;    // the final time as printed: 8 blanks for no time
    qint32 place = 0;
};

PlacedEntrant placedEntrant(const Entrant& x) {
    PlacedEntrant p;
    p.row = &x;
    const qint16 classNo = funFieldValue(x.classNo, 1, 0).value<qint16>();
    p.classNo = static_cast<qint16>((classNo % 100 + 100) % 100);
    p.status = funFieldValue(x.status, 1, 0).value<qint16>();
    p.key = rankedTimeKey(p.status, x.goal);
    p.timeText = funTimeConv(1, funFieldValue(x.goal, 2, 8).toString());
    return p;
}

// Printing order within a class group: the placed results by time, then the normal
// results without a time, then the other statuses (棄権, 失格, 途中棄権, open) with their
// times; the lane settles the rest.
bool printsBefore(const PlacedEntrant& a, const PlacedEntrant& b) {
    const auto tier = [](const PlacedEntrant& p) { return p.key ? 0 : p.status == 0 ? 1 : 2; };
    if (tier(a) != tier(b)) return tier(a) < tier(b);
    if (a.key && *a.key != *b.key) return *a.key < *b.key;
    if (tier(a) == 2) {
        if (a.status != b.status) return a.status < b.status;
        if (a.timeText != b.timeText) return a.timeText < b.timeText;
    }
    return a.row->lane < b.row->lane;
}

// The entrants of a heat gathered by class (the classes in the order of their lowest
// lanes), each group in printing order and ranked by itself; empty lanes are left out.
std::vector<PlacedEntrant> orderedHeat(const Event& e, qint32 heat) {
    const std::vector<const Entrant*> rows = e.heatRows(heat, 1);
    std::vector<std::vector<PlacedEntrant>> groups;
    for (int lane = 1; lane <= std::min(e.lanes, 10); ++lane) {
        const auto it = std::find_if(rows.begin(), rows.end(), [&](const Entrant* r) { return r->lane == lane; });
        if (it == rows.end() || (*it)->number.isNull() || (*it)->number.toInt() == 0) continue;
        const PlacedEntrant p = placedEntrant(**it);
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const std::vector<PlacedEntrant>& g) { return g.front().classNo == p.classNo; });
        if (group == groups.end())
            groups.push_back({p});
        else
            group->push_back(p);
    }
    std::vector<PlacedEntrant> ordered;
    for (std::vector<PlacedEntrant>& g : groups) {
        std::sort(g.begin(), g.end(), printsBefore);
        std::vector<std::optional<qint32>> keys;
        for (const PlacedEntrant& p : g) keys.push_back(p.key);
        const std::vector<qint32> places = placesByTime(keys);
        for (size_t i = 0; i < g.size(); ++i) {
            g[i].place = places[i];
            ordered.push_back(g[i]);
        }
    }
    return ordered;
}

// Place, time or reason and the new-record mark of a result, in bold.
void resultColumns(ReportTarget& t, const PlacedEntrant& p, double placeX, double row) {
    const Entrant& x = *p.row;
    t.setFontSize(12);
    t.setFontBold(true);
    if (p.status == 0) {
        const QString place = p.place > 0 ? QString::number(p.place) : QString();
        t.textAt(placeX, row, QStringLiteral("（ ") + place.rightJustified(2, QLatin1Char(' ')) + QStringLiteral(" ）"));
        t.textAt(176, row, p.timeText);
        const QString mark = funFieldValue(x.recordMark, 2, 6).toString().trimmed();
        if (!mark.isEmpty()) t.textAt(186, row + 5, mark);
    } else if (p.status == 4) {
        t.textAt(placeX, row, QStringLiteral("（ OP ）"));
        const int display = funFieldValue(x.display, 1, 0).toInt();
        if (display == 8)
            t.textAt(170, row, QStringLiteral("　　　失格"));
        else if (display == 9)
            t.textAt(170, row, QStringLiteral("　　　棄権"));
        else
            t.textAt(176, row, p.timeText);
    } else {
        t.textAt(placeX, row, QStringLiteral("（    ）"));
        t.textAt(170, row, QStringLiteral("　　　") + vbCStr(x.statusMark));
    }
    t.setFontBold(false);
}

void resultHeatBody(ReportTarget& t, const GameSetting& gs, const Event& e, qint32 heat, ClassGroups& groups,
                    LegSwimmers& legs) {
    const double pitch = e.relay ? 22.0 : 20.0;
    groups.startHeat();
    double row = 58;
    for (const PlacedEntrant& p : orderedHeat(e, heat)) {
        drawLaneNumber(t, e.relay, p.row->lane, row);
        drawGroupMark(t, e.relay, groups.place(p.row->lane, p.classNo), row);
        if (e.relay)
            relayEntrant(t, gs, *p.row, row, legs);
        else
            individualEntrant(t, gs, *p.row, row);
        resultColumns(t, p, e.relay ? 155 : 150, row);
        row += pitch;
    }
}

using HeatBody = void (*)(ReportTarget&, const GameSetting&, const Event&, qint32, ClassGroups&, LegSwimmers&);

// Draws the pages first..last of the heats, one page a heat: the class groups of an
// event are numbered on over the heats drawn.
void drawParaPages(ReportTarget& target, const GameSetting& gs, const std::vector<Event>& events,
                   const std::vector<ParaHeat>& heats, qint32 first, qint32 last, const QString& title,
                   HeatBody body) {
    LegSwimmers legs;
    ClassGroups groups;
    int groupsOfEvent = -1;
    RecordLines records;
    bool drawnAny = false;
    for (qint32 p = std::max(first, 1); p <= std::min<qint32>(last, static_cast<qint32>(heats.size())); ++p) {
        const ParaHeat& h = heats[p - 1];
        if (h.event != groupsOfEvent) {
            groups = ClassGroups();
            groupsOfEvent = h.event;
            records = eventRecordLines(gs, events[h.event]);
        }
        if (drawnAny && target.isPrinter()) target.newPage();
        const Event& e = events[h.event];
        pageHeader(target, gs, e, records, p, title);
        body(target, gs, e, h.heat, groups, legs);
        drawnAny = true;
    }
}

// One of the two para-swimming reports.
struct ParaReport {
    QString procName;  // names its error box
    QString notFound;  // names its no-data warning
    QString title;
    HeatBody body;
};

// The frame both reports run in: the heats fromHeat..toHeat of the events of `uids`
// (as many of them as an event has), one page each. everyPage draws every page
// whatever range was asked; else the pages firstPage..lastPage on the printer and
// firstPage alone on the preview page.
qint32 runParaReport(ReportTarget& target, qint32& firstPage, qint32& lastPage, const std::vector<qint32>& uids,
                     qint32 fromHeat, qint32 toHeat, bool everyPage, const ParaReport& report) {
    return runTrapped(report.procName, [&]() -> qint32 {
        GameSetting gs;
        if (!funGetGameSetting(gs)) return 0;
        const std::vector<Event> events = readEvents(uids, gs);
        std::vector<ParaHeat> heats;
        for (int ev = 0; ev < static_cast<int>(events.size()); ++ev) {
            const qint32 count = events[ev].heatCount.isNull() ? 0 : events[ev].heatCount.toInt();
            for (qint32 h = fromHeat; h <= std::min(toHeat, count); ++h) heats.push_back({ev, h});
        }
        const qint32 pages = static_cast<qint32>(heats.size());
        if (target.isPrinter() && lastPage == 0) lastPage = pages;
        if (pages == 0) {
            SubNotFound(report.notFound);
            return 0;
        }
        if (giCountOnly == -1) return pages;

        const qint32 last = target.isPrinter() ? lastPage : firstPage;
        drawParaPages(target, gs, events, heats, everyPage ? 1 : firstPage, everyPage ? pages : last, report.title,
                      report.body);
        return pages;
    });
}

}  // namespace

qint32 funRptParaStart(ReportTarget& target, qint32& firstPage, qint32& lastPage, DispatchView view) {
    const ParaReport report{QStringLiteral("funRptParaStart"), QStringLiteral("funRpt030200"),
                            QStringLiteral("スタートリスト"), heatBody};
    return runParaReport(target, firstPage, lastPage, chosenUids(gsSeedUIDList), glPrtPara[1], glPrtPara[2],
                         view == DispatchView::Print, report);
}

qint32 funRptParaResult(ReportTarget& target, qint32& firstPage, qint32& lastPage, qint32 heat,
                        const std::vector<qint32>* uids) {
    const ParaReport report{QStringLiteral("funRptParaResult"), QStringLiteral("funRpt030502"),
                            QStringLiteral("競技結果"), resultHeatBody};
    // Heat 0: every heat of each event; n: heat n of the events that have it.
    const qint32 fromHeat = heat > 0 ? heat : 1;
    const qint32 toHeat = heat > 0 ? heat : std::numeric_limits<qint32>::max();
    return runParaReport(target, firstPage, lastPage, uids ? *uids : chosenUids(QString()), fromHeat, toHeat, false,
                         report);
}
