#pragma once
// The frame of a report that reads the meet and lays out all its pages before it draws
// any (the page contract of the report registry): the counting pass reads and lays out,
// and keeps its plan for the drawing pass of the same job; the drawing pass draws the
// pages asked for from that plan. So the page count is always the number of pages drawn.
// No page: the report's no-data warning and 0; an error: its error box and -1.
#include <QString>

#include <exception>
#include <functional>
#include <optional>

#include "common/Messages.h"
#include "platform/db/DbError.h"
#include "report/PageWalker.h"
#include "report/PrintParameters.h"
#include "report/ReportJobData.h"
#include "report/SharedPageProcedures.h"

template <class Plan>
struct PlannedReport {
    QString procName;                                   // "funRpt050100"
    QString jobKey;                                     // the report and its inputs
    std::function<Plan()> plan;                         // reads the meet and lays out the pages
    std::function<qint32(const Plan&)> pageCount;
    std::function<void(const Plan&, qint32 page)> drawPage;
};

template <class Plan>
qint32 runPlannedReport(ReportTarget& target, qint32 firstPage, qint32& lastPage, const PlannedReport<Plan>& report) {
    try {
        std::optional<Plan> plan = takeKept<Plan>(report.jobKey);
        if (!plan) plan = report.plan();
        const qint32 count = report.pageCount(*plan);
        if (count == 0) {
            SubNotFound(report.procName);
            return 0;
        }
        if (lastPage == 0) lastPage = count;
        if (giCountOnly == -1) {
            keepForDrawing(report.jobKey, std::move(*plan));
            return count;
        }
        drawPageWindow(target, firstPage, lastPage, count, [&](qint32 page) { report.drawPage(*plan, page); });
        return count;
    } catch (const DbError& e) {
        showTrappedError(report.procName, e.number(), e.description());
    } catch (const std::exception& e) {
        showTrappedError(report.procName, 0, QString::fromLocal8Bit(e.what()));
    }
    return -1;
}
