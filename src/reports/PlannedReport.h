#pragma once
// The run of a report that lays out all its pages before it draws: the counting pass
// makes the plan (and keeps it for the drawing pass of the same job), the drawing pass
// draws the pages asked from the very same plan, so the page count always equals the
// pages drawn.
#include <QString>

#include <exception>
#include <functional>
#include <optional>

#include "common/Messages.h"
#include "common/TrappedRun.h"
#include "platform/db/DbError.h"
#include "report/PageWindow.h"
#include "report/PrintParameters.h"
#include "report/ReportJobData.h"
#include "report/SharedPageProcedures.h"

// How making a plan ended.
enum class PlanEnd {
    Made,        // the plan is there (it may have no page)
    NoSettings,  // the meet settings could not be read: the report ends with 0 pages
    Failed,      // a failure was shown: the report ends as failed
};

// Runs the report on the page contract: 0 after SubNotFound(notFoundName) when the plan
// has no page, -1 when making it failed, else its page count. The plan's pages are
// counted and drawn by the two functions given (for plans that keep only data and are
// drawn with what the run reads). Database errors of makePlan reach the caller.
template <class Plan>
qint32 runPlannedReport(ReportTarget& target, qint32 firstPage, qint32& lastPage, const QString& jobKey,
                        const QString& notFoundName, const std::function<PlanEnd(Plan&)>& makePlan,
                        const std::function<qint32(const Plan&)>& pageCount,
                        const std::function<void(const Plan&, qint32 page)>& drawPage) {
    Plan plan;
    if (std::optional<Plan> kept = takeKept<Plan>(jobKey)) {
        plan = std::move(*kept);
    } else {
        switch (makePlan(plan)) {
        case PlanEnd::Made: break;
        case PlanEnd::NoSettings: return 0;
        case PlanEnd::Failed: return -1;
        }
    }
    const qint32 count = pageCount(plan);
    settleLastPage(target, count, lastPage);
    if (count == 0) {
        SubNotFound(notFoundName);
        return 0;
    }
    if (giCountOnly == -1) {
        keepForDrawing(jobKey, std::move(plan));
        return count;
    }
    drawPageWindow(target, count, firstPage, lastPage, [&](qint32 page) {
        drawPage(plan, page);
        return true;
    });
    return count;
}

// The same for a plan that counts and draws its own pages:
// `qint32 pageCount() const` and `void drawPage(ReportTarget&, qint32 page) const`.
template <class Plan>
qint32 runPlannedReport(ReportTarget& target, qint32 firstPage, qint32& lastPage, const QString& jobKey,
                        const QString& notFoundName, const std::function<PlanEnd(Plan&)>& makePlan) {
    return runPlannedReport<Plan>(
        target, firstPage, lastPage, jobKey, notFoundName, makePlan,
        [](const Plan& plan) { return plan.pageCount(); },
        [&target](const Plan& plan, qint32 page) { plan.drawPage(target, page); });
}
