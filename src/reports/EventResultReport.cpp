#include "reports/EventResultReport.h"

#include <QStringList>

#include <functional>

#include "common/MsgBox.h"
#include "common/Messages.h"
#include "common/TrappedRun.h"
#include "platform/db/DbError.h"
#include "platform/print/ReportTarget.h"
#include "report/PrintParameters.h"
#include "report/ReportJobData.h"
#include "report/SharedPageProcedures.h"
#include "reports/StartListData.h"

namespace eventresult {

namespace {

// Runs a step; a database error is shown and the step tried once more. False when
// it failed twice (both messages shown).
bool withOneRetry(const QString& procName, const std::function<void()>& step) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            step();
            return true;
        } catch (const ShownFailure&) {
            return false;  // told already; a second try would tell it again
        } catch (const DbError& e) {
            showTrappedError(procName, e.number(), e.description());
        }
    }
    return false;
}

// What a counting pass read and laid out, for the drawing pass of the same job.
struct EventResultPlan {
    Snapshot snap;
    std::vector<PlannedPage> pages;
};

}  // namespace

qint32 runEventResults(ReportTarget& target, qint32& firstPage, qint32& lastPage,
                       const std::optional<std::vector<qint32>>& uids, const QString& procName,
                       EventResultLayout& layout) {
    GameSetting gs;
    if (!funGetGameSetting(gs)) return 0;

    const std::vector<qint32> chosen = uids ? *uids : startlist::chosenUids(QString());
    if (chosen.empty()) {
        SubNotFound(procName);
        return 0;
    }

    // The drawing pass of a print job draws what its counting pass read and laid out.
    QStringList keyParts{procName, QString::number(giSexFilter), gsClassList};
    for (qint32 uid : chosen) keyParts << QString::number(uid);
    const QString jobKey = keyParts.join(u'|');
    std::optional<EventResultPlan> kept = takeKept<EventResultPlan>(jobKey);
    EventResultPlan plan;
    if (kept) {
        plan = std::move(*kept);
    } else {
        if (!withOneRetry(procName, [&] { plan.snap = readSnapshot(chosen, gs, {.information = giInfoEvent > 0, .laps = layout.drawsLaps()}); })) return -1;
        for (const Event& e : plan.snap.events) {
            if (!e.strokeFound) {
                MsgBox(QStringLiteral("[") + procName +
                           QStringLiteral(":存在しない種目が選択されています。このDBは使用できません。"),
                       vbCritical);
                return -1;
            }
        }
    }

    return runTrapped(procName, [&]() -> qint32 {
        ResultLineState state = ResultLineState::of(gs);
        startlist::LegSwimmers legSwimmers;
        state.legSwimmers = &legSwimmers;
        if (!kept) {
            std::vector<PlannedEvent> planned;
            for (const Event& e : plan.snap.events) planned.push_back(layout.plan(e, gs, state));
            plan.pages = planPages(planned);
        }
        const qint32 count = static_cast<qint32>(plan.pages.size());
        if (count == 0) {
            SubNotFound(procName);
            return 0;
        }
        if (lastPage == 0) lastPage = count;
        if (giCountOnly == -1) {
            keepForDrawing(jobKey, std::move(plan));
            return count;
        }

        // The preview page holds one page: the first of the window.
        const qint32 last = target.isPrinter() ? lastPage : firstPage;
        bool drawnAny = false;
        for (qint32 p = std::max(firstPage, 1); p <= std::min(last, count); ++p) {
            if (drawnAny) target.newPage();
            layout.drawPage(target, plan.snap, plan.pages[static_cast<size_t>(p - 1)], p, gs, state);
            drawnAny = true;
        }
        return count;
    });
}

}  // namespace eventresult
