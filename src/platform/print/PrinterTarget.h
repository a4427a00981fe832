#pragma once
// Prints a report on a printer, A4 portrait in millimetres from the paper's corner.
// The pages are kept until the job ends and only then sent to the printer, so an
// abandoned job never reaches it (the printer's own abort cannot always recall a
// job once it has begun).
#include <QPrinter>
#include <memory>
#include <variant>
#include <vector>

#include "platform/print/ReportTarget.h"

class PrinterTarget final : public ReportTarget {
public:
    // Takes over a printer already set up with the device and its settings.
    explicit PrinterTarget(std::unique_ptr<QPrinter> printer);
    ~PrinterTarget() override;

    bool isPrinter() const override { return true; }
    QPrinter& printer() { return *m_printer; }

protected:
    bool startJob() override;
    bool startPage() override;
    void drawText(const TextItem& item) override;
    void drawLine(const LineItem& item) override;
    bool finishJob() override;
    void cancelJob() override;

private:
    using Page = std::vector<std::variant<TextItem, LineItem>>;  // in drawing order
    std::unique_ptr<QPrinter> m_printer;
    std::vector<Page> m_pages;
};
