#pragma once
// Prints a report on a printer, A4 portrait in millimetres from the page's corner.
#include <QPrinter>
#include <memory>

#include "platform/print/PainterTarget.h"

class PrinterTarget final : public PainterTarget {
public:
    // Takes over a printer already set up with the device and its settings.
    explicit PrinterTarget(std::unique_ptr<QPrinter> printer);
    ~PrinterTarget() override;

    bool isPrinter() const override { return true; }
    QPrinter& printer() { return *m_printer; }

protected:
    QPaintDevice* device() override { return m_printer.get(); }
    bool prepareDevice() override;
    bool startPage() override;
    void cancelJob() override;

private:
    std::unique_ptr<QPrinter> m_printer;
};
