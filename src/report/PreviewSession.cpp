#include "report/PreviewSession.h"

#include <cmath>

#include "common/Messages.h"
#include "platform/text/TypedNumber.h"
#include "platform/print/CountingTarget.h"
#include "platform/print/PageRecorder.h"
#include "platform/print/PreviewPage.h"
#include "report/ReportJobData.h"
#include "report/ReportOutput.h"
#include "report/ReportRegistry.h"

PreviewSession::PreviewSession(const PrintParameters& params, double dpi) : m_dpi(dpi) {
    setParameters(params);
}

void PreviewSession::setParameters(const PrintParameters& params) {
    m_params = params;
    // A preview draws; it never counts only.
    m_params.giCountOnly = 0;
    m_pages.clear();
    m_events.clear();
    m_held = false;
}

DispatchResult PreviewSession::PrintControl(ReportTarget& target, qint32 lastPage) {
    ScopedPrintParameters scoped(m_params);
    const DispatchResult r =
        dispatchReport(target, mlCurPage, lastPage, DispatchView::Preview, QStringLiteral("PrintControl"));
    if (r.ok()) mlMaxPage = r.pages;
    return r;
}

DispatchResult PreviewSession::RecordReport() {
    m_pages.clear();
    m_events.clear();
    m_held = false;
    mlCurPage = 1;
    // One job: the drawing run draws what the counting run read.
    ReportJobScope job;
    // The page count first, as the print road counts it, so that the report is then
    // asked for exactly its own pages.
    DispatchResult counted;
    {
        CountingTarget counter;
        m_params.giCountOnly = -1;
        counted = PrintControl(counter, 1);
        m_params.giCountOnly = 0;
        counter.killDoc();
    }
    if (!counted.ok()) {
        mlMaxPage = 0;
        return counted;
    }

    PageRecorder recorder;
    const DispatchResult r = PrintControl(recorder, counted.pages);
    if (!r.ok()) {
        // Nothing is kept of a report that failed: no page to show, none to go to.
        recorder.killDoc();
        mlMaxPage = 0;
        return r;
    }
    recorder.endDoc();  // a report may have pages without drawing on them: they show blank
    m_pages = recorder.pages();
    {
        // The events the pages show, read as the report read them: they name its PDF.
        ScopedPrintParameters scoped(m_params);
        m_events = reportEvents(m_params.gsRptID);
    }
    m_held = true;
    DrawPreview(1);
    return r;
}

void PreviewSession::DrawPreview(qint32 page) {
    mlCurPage = page;
    m_page = paintPreviewPage(m_pages, page, m_dpi);
}

PreviewSession::PrintOutcome PreviewSession::printPages(qint32 firstPage, qint32 lastPage,
                                                        QWidget* parent) {
    // The pages shown are printed as they were drawn, and the PDF is named after the
    // events they show: what the screens behind the preview select now plays no part.
    std::unique_ptr<ReportTarget> target =
        openReportTarget(parent, m_params.gsRptID, reportTitle(m_params.gsRptID), m_events);
    if (!target) return PrintOutcome::Cancelled;
    m_pages.drawPages(firstPage, lastPage, *target);
    if (!endReportJob(*target)) {
        showTrappedError(QStringLiteral("cmdPrint_Click"), 0, QStringLiteral("印刷を完了できませんでした。"));
        return PrintOutcome::Failed;
    }
    return PrintOutcome::Sent;
}

std::optional<double> PreviewSession::pageNumber(const QString& text) {
    const TypedNumber typed = readTypedNumber(text);
    if (typed.kind != TypedNumber::Kind::Number) return std::nullopt;
    return typed.value;
}

std::optional<qint32> PreviewSession::existingPage(const QString& text) const {
    const std::optional<double> n = pageNumber(text);
    if (!n || *n <= 0 || *n > mlMaxPage) return std::nullopt;
    const qint32 page = static_cast<qint32>(std::lround(*n));
    if (page < 1 || page > mlMaxPage) return std::nullopt;
    return page;
}
