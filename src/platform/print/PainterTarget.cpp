#include "platform/print/PainterTarget.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPen>

PainterTarget::~PainterTarget() {
    if (m_painter.isActive()) m_painter.end();
}

bool PainterTarget::startJob() {
    if (!prepareDevice()) return false;
    QPaintDevice* dev = device();
    if (!dev || !m_painter.begin(dev)) return false;
    m_dpi = dev->logicalDpiX();
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.setRenderHint(QPainter::TextAntialiasing);
    return true;
}

void PainterTarget::drawText(const TextItem& item) {
    if (!m_painter.isActive()) return;
    m_painter.setFont(makeFont(item.fontName, item.fontSize, item.bold));
    m_painter.setPen(Qt::black);
    // QPainter places text on its baseline; the reports give the top edge.
    const QFontMetricsF metrics(m_painter.font(), m_painter.device());
    m_painter.drawText(QPointF(mmToDevice(item.x), mmToDevice(item.y) + metrics.ascent()), item.text);
}

void PainterTarget::drawLine(const LineItem& item) {
    if (!m_painter.isActive()) return;
    QPen pen(Qt::black);
    pen.setWidthF(qMax(1.0, mmToDevice(item.drawWidth * kDrawWidthUnitMm)));
    pen.setStyle(item.style == DrawStyle::Dot ? Qt::DotLine : Qt::SolidLine);
    pen.setCapStyle(Qt::FlatCap);
    m_painter.setPen(pen);
    m_painter.drawLine(QPointF(mmToDevice(item.x1), mmToDevice(item.y1)),
                       QPointF(mmToDevice(item.x2), mmToDevice(item.y2)));
}

bool PainterTarget::finishJob() {
    return m_painter.isActive() ? m_painter.end() : false;
}

void PainterTarget::cancelJob() {
    if (m_painter.isActive()) m_painter.end();
}
