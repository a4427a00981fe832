/*
 * Draws report items through QPainter calls, converting millimetres to device units and leaving
 * out font and pen changes the painter does not need. A begin that opens the painter also empties
 * the cached fonts and pen state; the draw methods do nothing unless the painter is active, and
 * end closes it. Text and lines share the painter's single pen, so m_pen records which of them set
 * it last.
 */
#include "platform/print/ItemPainter.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPen>
#include <algorithm>

ItemPainter::~ItemPainter() {
    if (m_painter.isActive()) m_painter.end();
}

bool ItemPainter::begin(QPaintDevice* device, int zoomPercent) {
    if (!device || !m_painter.begin(device)) return false;
    resetState();
    // The horizontal resolution serves both axes: at 96 dpi, 25.4 mm becomes 96 units across and
    // down.
    m_dpi = device->logicalDpiX();
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.setRenderHint(QPainter::TextAntialiasing);
    // Zoom goes into the painter's transform, so mmToDevice and the stored ascents stay unscaled.
    // Zero or a negative value leaves the page at full size.
    if (zoomPercent > 0 && zoomPercent != 100) m_painter.scale(zoomPercent / 100.0, zoomPercent / 100.0);
    return true;
}

void ItemPainter::resetState() {
    // Measures belong to one device; a new begin may paint on another.
    m_fonts.clear();
    // m_font points into m_fonts, so it must go whenever the list is cleared.
    m_font = nullptr;
    m_pen = PenUse::None;
}

namespace {

int fontStyleBits(const ReportTarget::TextItem& item) {
    // One bit per style lets a single comparison cover all three: italic with strike-out gives 1 |
    // 4 = 5.
    return (item.italic ? 1 : 0) | (item.underline ? 2 : 0) | (item.strikeOut ? 4 : 0);
}

}  // namespace

const ItemPainter::Font& ItemPainter::fontOf(const ReportTarget::TextItem& item) {
    const int style = fontStyleBits(item);
    const auto same = [&](const Font& f) {
        return item.fontSize == f.size && item.bold == f.bold && style == f.style && item.fontName == f.name;
    };
    // Consecutive items in the same font end here, without a search or a setFont call.
    if (m_font && same(*m_font)) return *m_font;
    // A report uses a handful of fonts: a short search beats building a key per change.
    auto it = std::find_if(m_fonts.begin(), m_fonts.end(), [&](const std::unique_ptr<Font>& f) { return same(*f); });
    if (it == m_fonts.end()) {
        auto f = std::make_unique<Font>();
        f->name = item.fontName;
        f->size = item.fontSize;
        f->bold = item.bold;
        f->style = style;
        f->font = ReportTarget::makeFont(item.fontName, item.fontSize, item.bold, item.italic, item.underline,
                                         item.strikeOut);
        f->ascent = QFontMetricsF(f->font, m_painter.device()).ascent();
        // The list holds pointers, so growing it moves no Font, and m_font and the returned
        // reference stay valid until resetState.
        it = m_fonts.insert(m_fonts.end(), std::move(f));
    }
    m_font = it->get();
    m_painter.setFont(m_font->font);
    return *m_font;
}

void ItemPainter::drawText(const ReportTarget::TextItem& item) {
    if (!m_painter.isActive()) return;
    const Font& font = fontOf(item);
    if (m_pen != PenUse::Text || item.color != m_textColor) {
        m_painter.setPen(item.color);
        m_pen = PenUse::Text;
        m_textColor = item.color;
    }
    // QPainter places text on its baseline; the reports give the top edge.
    m_painter.drawText(QPointF(mmToDevice(item.x), mmToDevice(item.y) + font.ascent), item.text);
}

void ItemPainter::drawLine(const ReportTarget::LineItem& item) {
    if (!m_painter.isActive()) return;
    if (m_pen != PenUse::Line || item.drawWidth != m_lineWidth || item.style != m_lineStyle ||
        item.color != m_lineColor) {
        QPen pen{QColor(item.color)};
        // At least one device unit wide, since Qt treats width 0 as a cosmetic pen that ignores
        // the zoom.
        pen.setWidthF(qMax(1.0, mmToDevice(item.drawWidth * ReportTarget::kDrawWidthUnitMm)));
        pen.setStyle(penStyleOf(item.style));
        // A flat cap stops at the end points; Qt's default square cap would lengthen the line by
        // half its width at each end.
        pen.setCapStyle(Qt::FlatCap);
        m_painter.setPen(pen);
        m_pen = PenUse::Line;
        m_lineWidth = item.drawWidth;
        m_lineStyle = item.style;
        m_lineColor = item.color;
    }
    m_painter.drawLine(QPointF(mmToDevice(item.x1), mmToDevice(item.y1)),
                       QPointF(mmToDevice(item.x2), mmToDevice(item.y2)));
}

void ItemPainter::drawFill(const ReportTarget::FillItem& item) {
    if (!m_painter.isActive()) return;
    // fillRect takes its colour directly and leaves the pen alone, so the remembered pen state
    // still holds.
    m_painter.fillRect(QRectF(mmToDevice(item.x), mmToDevice(item.y), mmToDevice(item.width), mmToDevice(item.height)),
                       item.color);
}

bool ItemPainter::end() { return m_painter.isActive() ? m_painter.end() : false; }
