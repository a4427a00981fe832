#include "platform/print/PrinterTarget.h"

#include "platform/print/ItemPainter.h"

PrinterTarget::PrinterTarget(std::unique_ptr<QPrinter> printer) : m_printer(std::move(printer)) {}

PrinterTarget::~PrinterTarget() = default;

bool PrinterTarget::startJob() {
    m_pages.assign(1, Page{});
    return m_printer->isValid();
}

bool PrinterTarget::startPage() {
    m_pages.emplace_back();
    return true;
}

void PrinterTarget::drawText(const TextItem& item) { m_pages.back().emplace_back(item); }

void PrinterTarget::drawLine(const LineItem& item) { m_pages.back().emplace_back(item); }

bool PrinterTarget::finishJob() {
    // The reports draw on A4 portrait; the origin is the corner of the paper.
    m_printer->setFullPage(true);
    m_printer->setPageOrientation(QPageLayout::Portrait);
    ItemPainter painter;
    if (!painter.begin(m_printer.get())) return false;
    bool ok = true;
    for (size_t p = 0; p < m_pages.size() && ok; ++p) {
        if (p > 0) ok = m_printer->newPage();
        for (const auto& item : m_pages[p]) {
            if (const auto* text = std::get_if<TextItem>(&item))
                painter.drawText(*text);
            else
                painter.drawLine(std::get<LineItem>(item));
        }
    }
    if (!ok) m_printer->abort();
    m_pages.clear();
    return painter.end() && ok;
}

void PrinterTarget::cancelJob() { m_pages.clear(); }
