#pragma once
// Dispatch of the report ID in gsRptID to its report procedure, and SubPrint, which
// prints the chosen report: a counting pass, then all pages in one job.
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "report/ReportRegistry.h"

class QWidget;
class ReportTarget;

enum class DispatchStatus {
    Ok,            // pages > 0
    NoData,        // the report found nothing and has said so
    Failed,        // the report failed (negative result or an error it did not catch)
    UnknownId,     // no report is registered under the ID: an internal error, reported
    NotInPreview,  // the report is printed only; the preview closes without a message
};

struct DispatchResult {
    qint32 pages = 0;
    DispatchStatus status = DispatchStatus::NoData;
    bool ok() const { return status == DispatchStatus::Ok; }
};

// Runs the report of gsRptID on the target for pages first..last. An unknown ID or an
// error escaping the report is shown in the common error box under procName.
DispatchResult dispatchReport(ReportTarget& target, qint32 firstPage, qint32 lastPage,
                              DispatchView view, const QString& procName);

// The para-swimming layout: [Paralympics] Mode and Use both "YES" or "TRUE" (any case).
bool funParaLayout();

// The print road's dispatch: the page count, 0 for no data, negative on failure.
qint32 funPrintControl(ReportTarget& target, qint32& firstPage, qint32& lastPage);

// Prints the report of gsRptID on the current printer (or into a PDF file when no
// printer is installed). True when a job was sent.
bool SubPrint(QWidget* frm = nullptr);

// A report a screen prints straight away, with the arguments the screen gives it: the
// report procedure's page contract (see ReportRegistry.h).
using StraightReport = std::function<qint32(ReportTarget& target, qint32& firstPage, qint32& lastPage)>;

// Prints a report straight away (the start lists of a seeding, the results the intake
// prints) on the current printer, or into a PDF file without one, portrait and
// monochrome in the report font. Its pages are counted first, so that a report with
// nothing to print ends on its own "該当ﾃﾞｰﾀがありません。" before a printer or a file is
// asked for; the PDF is offered under the title of reportId and `events`, the events the
// report prints; then every page is drawn in one job. False when nothing was printed.
bool printStraight(QWidget* parent, const QString& reportId, const std::vector<qint32>& events,
                   const StraightReport& report);

// The message shown when a print job is abandoned after a failure.
QString printAbortedMessage();
