#pragma once
// Prints a report on a printer, A4 in millimetres from the paper's corner (portrait
// unless the job asks for landscape).
// The pages are kept until the job ends and only then sent to the printer, so an
// abandoned job never reaches it (the printer's own abort cannot always recall a
// job once it has begun).
#include <QPrinter>
#include <memory>

#include "platform/print/RecordedPages.h"
#include "platform/print/ReportTarget.h"

class PrinterTarget final : public ReportTarget {
public:
    // Takes over a printer already set up with the device and its settings; the pages
    // are scaled by zoomPercent about the paper's corner.
    explicit PrinterTarget(std::unique_ptr<QPrinter> printer, int zoomPercent = 100);
    ~PrinterTarget() override;

    bool isPrinter() const override { return true; }
    QPrinter& printer() { return *m_printer; }

protected:
    bool startJob() override;
    bool startPage() override;
    void drawText(const TextItem& item) override;
    void drawLine(const LineItem& item) override;
    void drawFill(const FillItem& item) override;
    bool finishJob() override;
    void cancelJob() override;

private:
    std::unique_ptr<QPrinter> m_printer;
    int m_zoom;
    RecordedPages m_pages;
};
