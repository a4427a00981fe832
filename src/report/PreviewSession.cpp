#include "report/PreviewSession.h"

#include <QRegularExpression>
#include <cmath>

#include "common/Messages.h"
#include "common/MsgBox.h"
#include "platform/print/PreviewPageTarget.h"
#include "platform/print/PrinterService.h"

PreviewSession::PreviewSession(const PrintParameters& params, double dpi) : m_params(params), m_dpi(dpi) {
    // A preview draws; it never counts only.
    m_params.giCountOnly = 0;
}

DispatchResult PreviewSession::PrintControl(ReportTarget& target, qint32 lastPage) {
    ScopedPrintParameters scoped(m_params);
    const DispatchResult r =
        dispatchReport(target, mlCurPage, lastPage, DispatchView::Preview, QStringLiteral("PrintControl"));
    if (r.ok()) mlMaxPage = r.pages;
    return r;
}

DispatchResult PreviewSession::DrawPreview(qint32 page) {
    const qint32 shown = mlCurPage;
    mlCurPage = page;
    PreviewPageTarget picture(m_dpi);
    const DispatchResult r = PrintControl(picture, mlCurPage);
    if (r.ok()) {
        picture.endDoc();
        m_page = picture.page();
    } else {
        // The page that failed is not shown: the shown page stays the current one.
        picture.killDoc();
        mlCurPage = shown;
    }
    return r;
}

PreviewSession::PrintOutcome PreviewSession::printPages(qint32 firstPage, qint32 lastPage,
                                                        QWidget* parent) {
    std::unique_ptr<ReportTarget> target = printerService().createPrintTarget(parent, m_params.gsRptID);
    if (!target) return PrintOutcome::Cancelled;
    const qint32 shown = mlCurPage;
    mlCurPage = firstPage;
    const DispatchResult r = PrintControl(*target, lastPage);
    mlCurPage = shown;
    if (!r.ok()) {
        target->killDoc();
        if (r.status == DispatchStatus::Failed) MsgBox(printAbortedMessage(), vbCritical);
        return PrintOutcome::Failed;
    }
    if (!target->endDoc()) {
        showTrappedError(QStringLiteral("cmdPrint_Click"), 0, QStringLiteral("印刷を完了できませんでした。"));
        return PrintOutcome::Failed;
    }
    return PrintOutcome::Sent;
}

std::optional<double> PreviewSession::pageNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+(\\.\\d*)?|\\.\\d+)\\s*$"));
    if (!number.match(text).hasMatch()) return std::nullopt;
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

std::optional<qint32> PreviewSession::existingPage(const QString& text) const {
    const std::optional<double> n = pageNumber(text);
    if (!n || *n <= 0 || *n > mlMaxPage) return std::nullopt;
    const qint32 page = static_cast<qint32>(std::lround(*n));
    if (page < 1 || page > mlMaxPage) return std::nullopt;
    return page;
}
