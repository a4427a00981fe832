/*
 * Gathers a job's items page by page in m_pages and sends nothing to the printer until finishJob
 * replays them through an ItemPainter. The base class calls startJob before the first drawing and
 * startPage before each later page's first drawing, so items land on the newest page.
 */
#include "platform/print/PrinterTarget.h"

#include "platform/print/ItemPainter.h"

PrinterTarget::PrinterTarget(std::unique_ptr<QPrinter> printer, int zoomPercent)
    : m_printer(std::move(printer)), m_zoom(zoomPercent) {}

PrinterTarget::~PrinterTarget() = default;

bool PrinterTarget::startJob() {
    m_pages.clear();
    // Page 1 opens here, since the base class calls startPage only from page 2 on.
    m_pages.startPage();
    return m_printer->isValid();
}

bool PrinterTarget::startPage() {
    m_pages.startPage();
    return true;
}

void PrinterTarget::drawText(const TextItem& item) { m_pages.add(item); }

void PrinterTarget::drawLine(const LineItem& item) { m_pages.add(item); }

void PrinterTarget::drawFill(const FillItem& item) { m_pages.add(item); }

bool PrinterTarget::finishJob() {
    // The reports draw on A4 in the job's orientation; the origin is the corner of the paper.
    m_printer->setFullPage(true);
    m_printer->setPageOrientation(landscape() ? QPageLayout::Landscape : QPageLayout::Portrait);
    ItemPainter painter;
    if (!painter.begin(m_printer.get(), m_zoom)) return false;
    bool ok = true;
    for (int p = 1; p <= m_pages.pageCount() && ok; ++p) {
        // Three recorded pages take two newPage calls; a failed one ends the loop.
        if (p > 1) ok = m_printer->newPage();
        if (ok) m_pages.paintPage(p, painter);
    }
    if (!ok) m_printer->abort();
    m_pages.clear();
    return painter.end() && ok;
}

void PrinterTarget::cancelJob() { m_pages.clear(); }
