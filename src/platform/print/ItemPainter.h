#pragma once
// Paints report items (millimetres on A4, text by its top-left corner) with a
// QPainter on any paint device. Each report font is made and measured once per
// painter; the painter's font and pen change only when an item needs another.
#include <QPainter>
#include <memory>
#include <vector>

#include "platform/print/ReportTarget.h"

class ItemPainter {
public:
    ItemPainter() = default;
    ~ItemPainter();
    ItemPainter(const ItemPainter&) = delete;
    ItemPainter& operator=(const ItemPainter&) = delete;

    // zoomPercent scales the whole page about its top-left corner.
    bool begin(QPaintDevice* device, int zoomPercent = 100);
    bool isActive() const { return m_painter.isActive(); }
    void drawText(const ReportTarget::TextItem& item);
    void drawLine(const ReportTarget::LineItem& item);
    void drawFill(const ReportTarget::FillItem& item);
    bool end();

private:
    double mmToDevice(double mm) const { return mm * m_dpi / 25.4; }

    struct Font {
        // the report font
        QString name;
        double size = 0;
        bool bold = false;
        int style = 0;  // italic, underline and strike-out bits
        // what draws it on the device
        QFont font;
        double ascent = 0;  // device pixels from the top edge to the baseline
    };
    const Font& fontOf(const ReportTarget::TextItem& item);
    void resetState();

    QPainter m_painter;
    double m_dpi = 96.0;
    std::vector<std::unique_ptr<Font>> m_fonts;  // each report font met so far
    const Font* m_font = nullptr;                // the painter's font
    enum class PenUse { None, Text, Line } m_pen = PenUse::None;
    QColor m_textColor;
    int m_lineWidth = 0;
    DrawStyle m_lineStyle = DrawStyle::Solid;
    QRgb m_lineColor = qRgb(0, 0, 0);
};
