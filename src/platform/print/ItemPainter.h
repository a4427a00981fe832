#pragma once
// Paints report items (millimetres on A4, text by its top-left corner) with a
// QPainter on any paint device.
#include <QPainter>

#include "platform/print/ReportTarget.h"

class ItemPainter {
public:
    ItemPainter() = default;
    ~ItemPainter();
    ItemPainter(const ItemPainter&) = delete;
    ItemPainter& operator=(const ItemPainter&) = delete;

    bool begin(QPaintDevice* device);
    bool isActive() const { return m_painter.isActive(); }
    void drawText(const ReportTarget::TextItem& item);
    void drawLine(const ReportTarget::LineItem& item);
    bool end();

private:
    double mmToDevice(double mm) const { return mm * m_dpi / 25.4; }

    QPainter m_painter;
    double m_dpi = 96.0;
};
