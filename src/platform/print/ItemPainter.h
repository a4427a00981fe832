#pragma once
// Paints report items (millimetres on A4, text by its top-left corner) with a
// QPainter on any paint device. Each report font is made and measured once per
// painter; the painter's font and pen change only when an item needs another.
#include <QHash>
#include <QPainter>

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
        QFont font;
        double ascent = 0;  // device pixels from the top edge to the baseline
    };
    const Font& fontOf(const ReportTarget::TextItem& item);
    void resetState();

    QPainter m_painter;
    double m_dpi = 96.0;
    QHash<QString, Font> m_fonts;  // by name, size and boldness
    const Font* m_font = nullptr;  // the painter's font, and the report font it is
    QString m_fontName;
    double m_fontSize = 0;
    bool m_fontBold = false;
    int m_fontStyle = 0;  // italic, underline and strike-out bits
    enum class PenUse { None, Text, Line } m_pen = PenUse::None;
    QColor m_textColor;
    int m_lineWidth = 0;
    DrawStyle m_lineStyle = DrawStyle::Solid;
    QRgb m_lineColor = qRgb(0, 0, 0);
};
