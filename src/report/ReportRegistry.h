#pragma once
// Report procedures by report ID. Each report subsystem registers its reports; the
// engine dispatches to them without knowing them.
//
// The page contract of a report procedure:
//   - it draws the pages firstPage..lastPage (numbered from 1) of the report on the
//     target and returns the report's total page count, whatever range was asked;
//   - 0 means the report has no data: it has then shown SubNotFound itself;
//   - a negative result means it failed (it has shown its error box): the engine
//     abandons the job;
//   - while giCountOnly is -1 it only works out its page count and draws nothing;
//   - on a target that is not the printer (the preview page) it draws only the one
//     page asked for and stops; on the printer it starts a new page between pages.
// Page breaks are best decided through PageWalker, so that counting and drawing agree.
//
// A report subsystem registers its reports from a registration function of its own
// that start-up calls; a self-registering static object would be dropped by the
// linker when nothing else refers to its file.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class ReportTarget;

// Which dispatch calls a report: the print road, or the preview window (which also
// prints from itself). The start list uses it for its range flag (1 print, 2 preview).
enum class DispatchView { Print, Preview };

using ReportProcedure =
    std::function<qint32(ReportTarget& target, qint32& firstPage, qint32& lastPage, DispatchView view)>;

struct ReportEntry {
    ReportProcedure procedure;
    // The para-swimming layout, used instead when [Paralympics] Mode and Use are both on.
    ReportProcedure paraProcedure;
    // False for reports that are only printed, never previewed.
    bool inPreview = true;
    // The report's title as it heads its pages ("スタートリスト"): it names the report's
    // PDF files.
    QString title;
    // The events a report of events prints (their UIDs), read as it is printed: they tell
    // its PDF files apart (see reportPdfName). Unset for a report that is not of events.
    std::function<std::vector<qint32>()> events = {};
};

// Registers (or replaces) the report of an ID.
void registerReport(const QString& reportId, ReportEntry entry);
void unregisterReport(const QString& reportId);
// The entry of an ID, or nothing when no report is registered under it.
std::optional<ReportEntry> findReport(const QString& reportId);
// The IDs of every registered report, sorted.
QStringList registeredReportIds();
// The title of the report of an ID; the ID itself when it has none.
QString reportTitle(const QString& reportId);
// The events the report of an ID prints now; none for a report that is not of events.
std::vector<qint32> reportEvents(const QString& reportId);
