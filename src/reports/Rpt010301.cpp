/*
 * Prints the events of the meet as a timetable with a separate page for each day. makePlan runs
 * one query over the period and cuts its rows into DayPage groups, so the page count is simply the
 * number of groups. drawPage then prints one group under the shared frame and the day's heading,
 * with one of two column layouts depending on whether classes are used.
 */
#include "reports/Rpt010301.h"

#include <vector>

#include "platform/db/DbLayer.h"
#include "platform/print/ReportTarget.h"
#include "reports/DayTimetablePage.h"
#include "reports/MeetDocumentPage.h"
#include "reports/PlannedReport.h"
#include "meet/GameSetting.h"

using meetdoc::put;
using timetable::EventRow;

namespace {

const QString kProcName = QStringLiteral("funRpt010301");
// Forty rows from y 60 at a pitch of 4 put the last one at 60 + 39 * 4 = 216.
constexpr int kRowsPerPage = 40;
constexpr double kFirstRowY = 60;
constexpr double kRowPitch = 4;
// The class column runs from x 53 to the distance at x 85: 16 bytes of 11 points.
constexpr int kClassBytes = 16;

struct DayPage {
    QString day;  // the stored day of its events
    std::vector<EventRow> rows;
};

struct DayTimetablePlan {
    timetable::PageFrame frame;
    bool classes = false;
    std::vector<DayPage> pages;

    qint32 pageCount() const { return qint32(pages.size()); }
    void drawPage(ReportTarget& t, qint32 page) const;
};

void DayTimetablePlan::drawPage(ReportTarget& t, qint32 page) const {
    const DayPage& p = pages[size_t(page - 1)];
    funRpt010301HDR(t, frame.font1, page);
    frame.drawTop(t, p.day, 50);
    const QString& f1 = frame.font1;
    const QString& f2 = frame.font2;
    double y = kFirstRowY;
    for (const EventRow& r : p.rows) {
        // The class column needs room, so the other columns sit closer together here than in the
        // layout below. Both print the same fields apart from the class name.
        if (classes) {
            put(t, f2, 20, y, r.number);
            put(t, f1, 38, y, r.sex);
            put(t, f1, 53, y, r.className);
            put(t, f2, 85, y, r.distance);
            put(t, f1, 105, y, r.stroke);
            put(t, f1, 140, y, r.round);
            put(t, f2, 157, y, r.heats);
            put(t, f2, 182, y, r.time);
        } else {
            put(t, f2, 25, y, r.number);
            put(t, f1, 45, y, r.sex);
            put(t, f2, 65, y, r.distance);
            put(t, f1, 90, y, r.stroke);
            put(t, f1, 128, y, r.round);
            put(t, f2, 148, y, r.heats);
            put(t, f2, 175, y, r.time);
        }
        y += kRowPitch;
    }
}

// One day a page, at most 40 events a page, in the query's order.
PlanEnd makePlan(DayTimetablePlan& plan) {
    GameSetting gs;
    if (!funGetGameSetting(gs)) return PlanEnd::NoSettings;
    plan.frame = timetable::PageFrame::read(gs);
    plan.classes = gs.クラス分け;
    const bool printedNumbers = gs.印刷用競技番号 == 1;
    const QHash<qint32, QString> classes = plan.classes ? meetdoc::classNames() : QHash<qint32, QString>{};
    Recordset rs = gdbMain.OpenRecordset(timetable::periodQuery(QString(), printedNumbers), timetable::periodValues(),
                                         dbOpenSnapshot, dbReadOnly);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString day = timetable::dayKey(rs.value(QStringLiteral("日付")));
        // The empty test must come first, since back() on an empty vector is undefined. Only the
        // last page is compared, so events of one day must arrive together. A day with 45 events
        // fills one page with 40 and a second with 5, and the next day starts a third.
        if (plan.pages.empty() || plan.pages.back().day != day || plan.pages.back().rows.size() == kRowsPerPage)
            plan.pages.push_back({day, {}});
        const QString className =
            plan.classes ? meetdoc::className(classes, rs.value(QStringLiteral("クラス番号")), kClassBytes) : QString();
        plan.pages.back().rows.push_back(timetable::eventRow(rs, printedNumbers, false, className));
    }
    return PlanEnd::Made;
}

}  // namespace

// The page number is accepted but not printed here. drawPage ignores the returned 13 and starts
// its rows at kFirstRowY.
qint32 funRpt010301HDR(ReportTarget& t, const QString& fontName, qint32) {
    timetable::drawFrame(t, fontName, 37, {10, 32, 48, 56});
    return 13;
}

qint32 funRpt010301(ReportTarget& target, qint32& firstPage, qint32& lastPage) {
    return runTrapped(kProcName, [&] {
        return runPlannedReport<DayTimetablePlan>(target, firstPage, lastPage, timetable::jobKey(kProcName), kProcName,
                                                  makePlan);
    });
}
