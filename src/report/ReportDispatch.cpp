/*
 * Runs a report twice, first to count its pages and then to draw them. The counting pass uses a
 * target that draws nothing, and giCountOnly tells the report which pass it is in; the real target
 * is opened once there is something to draw. One job scope spans both passes, so the second can
 * use the data of the first. SubPrint finds its report through dispatchReport by the current
 * gsRptID, while printStraight is handed the procedure to call.
 */
#include "report/ReportDispatch.h"

#include <exception>

#include "common/IniFile.h"
#include "common/Messages.h"
#include "common/MsgBox.h"
#include "common/TrappedRun.h"
#include "platform/print/CountingTarget.h"
#include "platform/print/PrinterService.h"
#include "platform/print/ReportTarget.h"
#include "report/PrintParameters.h"
#include "report/ReportOutput.h"
#include "report/ReportRegistry.h"
#include "report/ReportJobData.h"

namespace {

// A switch of [Paralympics]: "YES" or "TRUE" in any letter case; a failed read is off.
bool iniSwitch(const QString& key) {
    // A key that cannot be read counts as off, whatever was left in value.
    bool value = false;
    return funINIRead(QStringLiteral("Paralympics"), key, value) && value;
}

// Sets giCountOnly for a pass and puts 0 back on every way out.
class CountOnlyPass {
public:
    explicit CountOnlyPass(qint16 value) { giCountOnly = value; }
    // Being a destructor, this also runs when a report throws, so a later run does not start in
    // counting mode.
    ~CountOnlyPass() { giCountOnly = 0; }
    CountOnlyPass(const CountOnlyPass&) = delete;
    CountOnlyPass& operator=(const CountOnlyPass&) = delete;
};

}  // namespace

bool printStraight(QWidget* parent, const QString& reportId, const std::vector<qint32>& events,
                   const StraightReport& report) {
    PrinterService& service = printerService();
    // These settings go back to the service and, like the font below, are not restored after the
    // job.
    PrinterSettings settings = service.settings();
    settings.colorMode = QPrinter::GrayScale;
    settings.orientation = QPageLayout::Portrait;
    service.setSettings(settings);
    gsFontName1 = QStringLiteral("ＭＳ ゴシック");

    // One job: the drawing pass draws what the counting pass read.
    ReportJobScope job;
    qint32 pages = 0;
    {
        CountingTarget counter;
        CountOnlyPass pass(-1);
        qint32 first = 1;
        qint32 last = 1;
        pages = report(counter, first, last);
        counter.killDoc();
    }
    // Zero pages and an error both end here, before a printer or file is asked for.
    if (pages <= 0) return false;

    std::unique_ptr<ReportTarget> target = openReportTarget(parent, reportId, reportTitle(reportId), events);
    if (!target) return false;
    qint32 drawn = 0;
    {
        CountOnlyPass pass(0);
        qint32 first = 1;
        qint32 last = pages;
        drawn = report(*target, first, last);
    }
    // The target is already open by now, so a failed drawing pass has to discard the document
    // instead of ending it.
    if (drawn <= 0) {
        target->killDoc();
        return false;
    }
    return endReportJob(*target);
}

QString printAbortedMessage() {
    return QStringLiteral("印刷中にエラーが発生しました。印刷を中止しました。");
}

bool funParaLayout() {
    return iniSwitch(QStringLiteral("Mode")) && iniSwitch(QStringLiteral("Use"));
}

// Looks up the report named by gsRptID, runs it and turns its page count into a status: above 0 is
// Ok, 0 is NoData and below 0 is Failed. Exceptions derived from std::exception become Failed too,
// so callers need to check the status alone.
DispatchResult dispatchReport(ReportTarget& target, qint32 firstPage, qint32 lastPage,
                              DispatchView view, const QString& procName) {
    const QString id = gsRptID;
    const std::optional<ReportEntry> entry = findReport(id);
    if (!entry || !entry->procedure) {
        showTrappedError(procName, 0, QStringLiteral("帳票ID「%1」の帳票は登録されていません。").arg(id));
        return {0, DispatchStatus::UnknownId};
    }
    if (view == DispatchView::Preview && !entry->inPreview) return {0, DispatchStatus::NotInPreview};

    // The switches are read only for a report that has a second layout; others go straight to
    // their usual procedure.
    const ReportProcedure& procedure =
        entry->paraProcedure && funParaLayout() ? entry->paraProcedure : entry->procedure;
    qint32 pages = 0;
    try {
        pages = procedure(target, firstPage, lastPage, view);
    } catch (const ShownFailure&) {
        return {0, DispatchStatus::Failed};
    } catch (const std::exception& e) {
        showTrappedError(procName, 0, QString::fromLocal8Bit(e.what()));
        return {0, DispatchStatus::Failed};
    }
    // The negative count is passed on with the status, since funPrintControl returns it to its
    // caller.
    if (pages < 0) return {pages, DispatchStatus::Failed};
    if (pages == 0) return {0, DispatchStatus::NoData};
    return {pages, DispatchStatus::Ok};
}

qint32 funPrintControl(ReportTarget& target, qint32& firstPage, qint32& lastPage) {
    const DispatchResult r =
        dispatchReport(target, firstPage, lastPage, DispatchView::Print, QStringLiteral("funPrintControl"));
    switch (r.status) {
    case DispatchStatus::Ok: return r.pages;
    case DispatchStatus::NoData: return 0;
    // Failures that carry 0 pages, such as an unknown ID, become -1 here, so that 0 is left to
    // mean no data.
    default: return r.pages < 0 ? r.pages : -1;
    }
}

bool SubPrint(QWidget* frm) {
    // One job: the drawing pass draws what the counting pass read.
    ReportJobScope job;
    // Counting pass: the report works out its pages on a target that draws nothing.
    DispatchResult counted;
    {
        // The inner block ends the counting mode before the real target is opened.
        CountingTarget counter;
        CountOnlyPass pass(-1);
        counted = dispatchReport(counter, 1, 1, DispatchView::Print, QStringLiteral("funPrintControl"));
        counter.killDoc();
    }
    // An unknown ID has already shown its own message in dispatchReport, and no data is not an
    // abort, so neither gets this box.
    if (counted.status == DispatchStatus::Failed) MsgBox(printAbortedMessage(), vbCritical);
    if (!counted.ok()) return false;

    std::unique_ptr<ReportTarget> target = openReportTargetOf(frm, gsRptID);
    if (!target) return false;

    // Drawing pass: pages 1 to n in one job.
    DispatchResult drawn;
    {
        CountOnlyPass pass(0);
        drawn = dispatchReport(*target, 1, counted.pages, DispatchView::Print,
                               QStringLiteral("funPrintControl"));
    }
    // Covers a drawing pass that finds no data as well as one that fails; both discard the
    // document, but only a failure is announced.
    if (!drawn.ok()) {
        target->killDoc();
        if (drawn.status == DispatchStatus::Failed) MsgBox(printAbortedMessage(), vbCritical);
        return false;
    }
    if (!endReportJob(*target)) {
        showTrappedError(QStringLiteral("SubPrint"), 0, QStringLiteral("印刷を完了できませんでした。"));
        return false;
    }
    // Back to the default once a job has completed; the earlier returns leave the lap choice as it
    // was.
    giLapPrint = 2;
    return true;
}
