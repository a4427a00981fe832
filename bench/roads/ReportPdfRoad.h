#pragma once
// What the report roads share: a whole report printed into a PDF file through the print
// road, against a bare QPdfWriter drawing the same items, and the check that a printed
// report showed nothing but its completion message.
#include <QString>
#include <QTemporaryDir>
#include <stdexcept>
#include <string>

#include "Road.h"
#include "platform/print/PageRecorder.h"
#include "platform/print/PdfTarget.h"
#include "platform/print/PrinterService.h"
#include "platform/print/RecordedPages.h"
#include "report/PrintParameters.h"
#include "report/ReportDispatch.h"
#include "support/ScriptedMsgBox.h"

// Throws when the report showed any other message than the PDF's completion.
void requireCompletionOnly(ScriptedMsgBox& boxes, const std::string& road);

// What a program written straight on QPdfWriter does with the same items: the same
// page, resolution and fonts, each font made and measured once.
void barePdf(const QString& fileName, const RecordedPages& pages);

// A whole report of a meet (the report of gsRptID, every page) into a PDF file against a
// bare QPdfWriter drawing the same items; the meet built at the road's size.
template <class Meet>
class ReportToPdf final : public RoadFixture {
public:
    ReportToPdf(const char* what, RoadSize size) : m_meet(size), m_what(what) {
        PageRecorder recorder;
        const qint32 pages = dispatchReport(recorder, 1, 0, DispatchView::Print, QStringLiteral("bench")).pages;
        if (pages <= 0) throw std::runtime_error(m_what + " did not draw");
        recorder.endDoc();
        m_pages = recorder.pages();
        if (m_pages.pageCount() != pages) throw std::runtime_error(m_what + " drew other pages than counted");
        m_oldFactory = printerService().setTargetFactory([this](QWidget*) -> std::unique_ptr<ReportTarget> {
            return std::make_unique<PdfTarget>(m_dir.filePath(QStringLiteral("report.pdf")), gsRptID);
        });
    }
    ~ReportToPdf() override { printerService().setTargetFactory(m_oldFactory); }

    void measured() override {
        if (!SubPrint(nullptr)) throw std::runtime_error(m_what + " was not printed");
        requireCompletionOnly(m_meet.boxes, m_what);
    }
    void baseline() override { barePdf(m_dir.filePath(QStringLiteral("bare.pdf")), m_pages); }

private:
    Meet m_meet;
    std::string m_what;
    QTemporaryDir m_dir;
    RecordedPages m_pages;
    PrinterService::TargetFactory m_oldFactory;
};

