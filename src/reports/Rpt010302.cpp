/*
 * Builds the two-column timetable in two phases: everything is read and laid out first, then the
 * pages are drawn from memory. funRpt010302 passes makePlan to runPlannedReport; makePlan queries
 * each side once, and layOutSides turns the two ordered lists into pages that hold only UIDs. The
 * printable rows and the days go into maps keyed by UID, where drawPage looks them up, so a UID
 * placed on a page needs its entry there or at() throws.
 */
#include "reports/Rpt010302.h"

#include <unordered_map>

#include "platform/db/DbLayer.h"
#include "platform/print/ReportTarget.h"
#include "reports/DayTimetablePage.h"
#include "reports/MeetDocumentPage.h"
#include "reports/PlannedReport.h"
#include "meet/GameSetting.h"

using meetdoc::put;
using timetable::EventRow;

namespace {

const QString kProcName = QStringLiteral("funRpt010302");
// The 40 slots of a half run from y 64 to 64 + 4 * 39 = 220, so the last row ends at 224, where
// the divider of the header (56 + 168) stops too. A change of pitch or of kSideSlots has to move
// that frame as well.
constexpr double kFirstRowY = 64;
constexpr double kRowPitch = 4;
// The class column runs 22 mm (x 31 to 53, x 123 to 145): 14 bytes of 8 points.
constexpr int kClassBytes = 14;

// One side's events and where they are found again by UID.
struct Side {
    // The map below has no order, so the query's sequence is kept here, apart from the row texts.
    std::vector<SideEvent> order;
    std::unordered_map<qint32, EventRow> rows;
};

struct SideTimetablePlan {
    timetable::PageFrame frame;
    bool classes = false;
    std::unordered_map<qint32, QString> days;  // the stored day of every event laid out
    std::unordered_map<qint32, EventRow> rows;
    std::vector<SideLayoutPage> pages;

    qint32 pageCount() const { return qint32(pages.size()); }
    void drawPage(ReportTarget& t, qint32 page) const;

private:
    void halfRow(ReportTarget& t, const EventRow& r, double x, double y) const;
};

void SideTimetablePlan::halfRow(ReportTarget& t, const EventRow& r, double x, double y) const {
    const QString& f1 = frame.font1;
    const QString& f2 = frame.font2;
    put(t, f2, x, y, r.number);
    if (classes) {
        put(t, f1, x + 10, y, r.sex);
        put(t, f1, x + 14, y, r.className);
        put(t, f2, x + 36, y, r.distance);
        put(t, f1, x + 45, y, r.stroke);
        put(t, f1, x + 66, y, r.round);
        put(t, f2, x + 74, y, r.heats);
        put(t, f2, x + 84, y, r.time);
    } else {
        put(t, f1, x + 12, y, r.sex);
        put(t, f2, x + 21, y, r.distance);
        put(t, f1, x + 33, y, r.stroke);
        put(t, f1, x + 58, y, r.round);
        put(t, f2, x + 69, y, r.heats);
        put(t, f2, x + 81, y, r.time);
    }
}

void SideTimetablePlan::drawPage(ReportTarget& t, qint32 page) const {
    const SideLayoutPage& p = pages[size_t(page - 1)];
    funRpt010302HDR(t, frame.font1, page);
    // The page's day is that of its first event, on side A or else on side B.
    const std::optional<qint32>& reference = p.a[0] ? p.a[0] : p.b[0];
    frame.drawTop(t, reference ? days.at(*reference) : QString(), 51);
    // Set after the header, which leaves the size at 11.
    t.setFontSize(8);
    for (int k = 0; k < kSideSlots; ++k) {
        const double y = kFirstRowY + kRowPitch * k;
        // Side B is side A moved 92 mm to the right (17 to 109, 19 to 111). With classes the start
        // at 17 puts the class name at 17 + 14 = 31 and the distance at 53.
        if (p.a[size_t(k)]) halfRow(t, rows.at(*p.a[size_t(k)]), classes ? 17 : 19, y);
        if (p.b[size_t(k)]) halfRow(t, rows.at(*p.b[size_t(k)]), classes ? 109 : 111, y);
    }
}

Side readSide(int side, bool printedNumbers, bool classes, const QHash<qint32, QString>& classNames) {
    Side s;
    Recordset rs = gdbMain.OpenRecordset(timetable::periodQuery(QStringLiteral(" AND 競技面 = %1").arg(side), printedNumbers),
                                         timetable::periodValues(), dbOpenSnapshot, dbReadOnly);
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint32 uid = rs.value(QStringLiteral("UID")).toInt();
        s.order.push_back({uid, timetable::dayKey(rs.value(QStringLiteral("日付")))});
        const QString className =
            classes ? meetdoc::className(classNames, rs.value(QStringLiteral("クラス番号")), kClassBytes) : QString();
        s.rows.emplace(uid, timetable::eventRow(rs, printedNumbers, classes, className));
    }
    return s;
}

PlanEnd makePlan(SideTimetablePlan& plan) {
    GameSetting gs;
    if (!funGetGameSetting(gs)) return PlanEnd::NoSettings;
    plan.frame = timetable::PageFrame::read(gs);
    plan.classes = gs.クラス分け;
    const bool printedNumbers = gs.印刷用競技番号 == 1;
    const QHash<qint32, QString> classNames = plan.classes ? meetdoc::classNames() : QHash<qint32, QString>{};
    Side a = readSide(1, printedNumbers, plan.classes, classNames);
    Side b = readSide(2, printedNumbers, plan.classes, classNames);
    plan.pages = layOutSides(a.order, b.order);
    for (Side* s : {&a, &b}) {
        for (const SideEvent& e : s->order) plan.days.emplace(e.uid, e.day);
        // merge moves the entries instead of copying them, so s->rows must not be read afterwards.
        plan.rows.merge(s->rows);
    }
    return PlanEnd::Made;
}

}  // namespace

// Both lists must already be in day order, and the days are compared as text, so their text order
// has to be the date order. Example: A has 45 events on day 1, B has 10 on day 1 and 5 on day 2.
// Page 1 takes 40 and 10, page 2 takes A's last 5 beside an empty half, page 3 takes B's 5 of day
// 2.
std::vector<SideLayoutPage> layOutSides(const std::vector<SideEvent>& sideA, const std::vector<SideEvent>& sideB) {
    std::vector<SideLayoutPage> pages;
    size_t a = 0;
    size_t b = 0;
    // Fills one half of a page with the side's next events of the day.
    const auto fill = [](std::array<std::optional<qint32>, kSideSlots>& half, const std::vector<SideEvent>& side,
                         size_t& next, const QString& day) {
        for (auto& slot : half) {
            // Stops without advancing next, so an event of a later day waits for its own page and
            // the remaining slots stay empty.
            if (next >= side.size() || side[next].day != day) break;
            slot = side[next++].uid;
        }
    };
    while (a < sideA.size() || b < sideB.size()) {
        // The day is taken from an event still waiting, so each pass places at least one event and
        // the loop ends.
        QString day;
        if (a >= sideA.size()) day = sideB[b].day;
        else if (b >= sideB.size()) day = sideA[a].day;
        else day = std::min(sideA[a].day, sideB[b].day);
        SideLayoutPage page;
        fill(page.a, sideA, a, day);
        fill(page.b, sideB, b, day);
        pages.push_back(page);
    }
    return pages;
}

qint32 funRpt010302HDR(ReportTarget& t, const QString& fontName, qint32) {
    timetable::drawFrame(t, fontName, 38, {10, 32, 50, 56, 62});
    t.line(110, 56, 0, 168);
    t.setFontSize(12);
    t.textAt(56, 57, QStringLiteral("Ａ　面"));
    t.textAt(152, 57, QStringLiteral("Ｂ　面"));
    t.setFontSize(11);
    return 13;
}

qint32 funRpt010302(ReportTarget& target, qint32& firstPage, qint32& lastPage) {
    return runTrapped(kProcName, [&] {
        return runPlannedReport<SideTimetablePlan>(target, firstPage, lastPage, timetable::jobKey(kProcName), kProcName,
                                                  makePlan);
    });
}
