#include "platform/print/PrinterTarget.h"

PrinterTarget::PrinterTarget(std::unique_ptr<QPrinter> printer) : m_printer(std::move(printer)) {}

PrinterTarget::~PrinterTarget() {
    cancelJob();
}

bool PrinterTarget::prepareDevice() {
    // The reports draw on A4 portrait; the origin is the corner of the paper.
    m_printer->setFullPage(true);
    m_printer->setPageOrientation(QPageLayout::Portrait);
    return m_printer->isValid();
}

bool PrinterTarget::startPage() { return m_printer->newPage(); }

void PrinterTarget::cancelJob() {
    if (painter().isActive()) m_printer->abort();
    PainterTarget::cancelJob();
}
