#include "platform/print/ItemPainter.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPen>

ItemPainter::~ItemPainter() {
    if (m_painter.isActive()) m_painter.end();
}

bool ItemPainter::begin(QPaintDevice* device) {
    if (!device || !m_painter.begin(device)) return false;
    m_dpi = device->logicalDpiX();
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.setRenderHint(QPainter::TextAntialiasing);
    return true;
}

void ItemPainter::drawText(const ReportTarget::TextItem& item) {
    if (!m_painter.isActive()) return;
    m_painter.setFont(ReportTarget::makeFont(item.fontName, item.fontSize, item.bold));
    m_painter.setPen(Qt::black);
    // QPainter places text on its baseline; the reports give the top edge.
    const QFontMetricsF metrics(m_painter.font(), m_painter.device());
    m_painter.drawText(QPointF(mmToDevice(item.x), mmToDevice(item.y) + metrics.ascent()), item.text);
}

void ItemPainter::drawLine(const ReportTarget::LineItem& item) {
    if (!m_painter.isActive()) return;
    QPen pen(Qt::black);
    pen.setWidthF(qMax(1.0, mmToDevice(item.drawWidth * ReportTarget::kDrawWidthUnitMm)));
    pen.setStyle(item.style == DrawStyle::Dot ? Qt::DotLine : Qt::SolidLine);
    pen.setCapStyle(Qt::FlatCap);
    m_painter.setPen(pen);
    m_painter.drawLine(QPointF(mmToDevice(item.x1), mmToDevice(item.y1)),
                       QPointF(mmToDevice(item.x2), mmToDevice(item.y2)));
}

bool ItemPainter::end() { return m_painter.isActive() ? m_painter.end() : false; }
