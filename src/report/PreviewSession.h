#pragma once
// What a preview window does, apart from its controls: it keeps the print
// parameters it was opened with, runs the report once keeping every page it draws,
// shows any page from those pages (so a page turn costs the same on page 2 and page
// 200 and never runs the report again) and prints the shown page or every page from
// them too: what it prints is what it shows, whatever the screens behind it select
// since.
#include <QImage>
#include <QString>
#include <optional>
#include <vector>

#include "platform/print/RecordedPages.h"
#include "report/PrintParameters.h"
#include "report/ReportDispatch.h"

class QWidget;
class ReportTarget;

class PreviewSession {
public:
    explicit PreviewSession(const PrintParameters& params, double dpi = 96.0);

    const PrintParameters& parameters() const { return m_params; }
    // Takes another set of print parameters (the shared preview showing the report
    // chosen last); the pages kept so far belong to the old set and are dropped.
    void setParameters(const PrintParameters& params);
    // Whether the pages of a run of the report are kept (none before the first run, after
    // a failed run and after other parameters were taken).
    bool holdsReport() const { return m_held; }

    qint32 mlCurPage = 1;  // the shown page
    qint32 mlMaxPage = 0;  // the page count returned by the last run of the report

    // Draws pages mlCurPage..lastPage on the target with the preview's parameters and
    // keeps the page count in mlMaxPage when the report returned one.
    DispatchResult PrintControl(ReportTarget& target, qint32 lastPage);

    // Runs the report: its page count, then every page, kept for DrawPreview and
    // printPages with the events it printed. Shows page 1 when the report has pages; on
    // failure nothing is kept.
    DispatchResult RecordReport();
    // Shows a page of the kept pages (a page the report does not have shows blank).
    void DrawPreview(qint32 page);
    const QImage& pageImage() const { return m_page; }
    const RecordedPages& recordedPages() const { return m_pages; }

    enum class PrintOutcome { Sent, Failed, Cancelled };
    // Prints the kept pages first..last on the current printer (or into a PDF file named
    // after the events they show); the report is not run again.
    PrintOutcome printPages(qint32 firstPage, qint32 lastPage, QWidget* parent);

    // A page number as typed (read as every typed number is): a number, possibly with a
    // fraction; nothing for a blank box or other text.
    static std::optional<double> pageNumber(const QString& text);
    // The whole page a typed number stands for, when it is a page of the report.
    std::optional<qint32> existingPage(const QString& text) const;

private:
    PrintParameters m_params;
    double m_dpi;
    RecordedPages m_pages;
    std::vector<qint32> m_events;  // the events of the kept pages
    bool m_held = false;
    QImage m_page;
};
