#pragma once
// What a preview window does, apart from its controls: it keeps the print
// parameters it was opened with, draws one page at a time on a page picture and
// prints the shown page or every page.
#include <QImage>
#include <QString>
#include <optional>

#include "report/PrintParameters.h"
#include "report/ReportDispatch.h"

class QWidget;
class ReportTarget;

class PreviewSession {
public:
    explicit PreviewSession(const PrintParameters& params, double dpi = 96.0);

    const PrintParameters& parameters() const { return m_params; }
    qint32 mlCurPage = 1;  // the first page handed to every drawing
    qint32 mlMaxPage = 0;  // the page count returned by the last drawing

    // Draws pages mlCurPage..lastPage on the target with the preview's parameters and
    // keeps the page count in mlMaxPage when the report returned one.
    DispatchResult PrintControl(ReportTarget& target, qint32 lastPage);

    // Draws the page on a fresh page picture (DrawPreview); it becomes mlCurPage.
    DispatchResult DrawPreview(qint32 page);
    const QImage& pageImage() const { return m_page; }

    enum class PrintOutcome { Sent, Failed, Cancelled };
    // Prints pages first..last on the current printer (or into a PDF file).
    PrintOutcome printPages(qint32 firstPage, qint32 lastPage, QWidget* parent);

    // A page number as typed: a number, possibly with a fraction; nothing for other text.
    static std::optional<double> pageNumber(const QString& text);
    // The whole page a typed number stands for, when it is a page of the report.
    std::optional<qint32> existingPage(const QString& text) const;

private:
    PrintParameters m_params;
    double m_dpi;
    QImage m_page;
};
