#include "shell/KeptTextStyle.h"

#include <QPainter>
#include <QStyleOptionFrame>

size_t qHash(const KeptTextStyle::Look& look, size_t seed) noexcept {
    return qHashMulti(seed, look.text, look.size.width(), look.size.height(), look.flags, look.color, look.font);
}

size_t qHash(const KeptTextStyle::PanelLook& look, size_t seed) noexcept {
    return qHashMulti(seed, look.element, look.state, look.size.width(), look.size.height(), look.palette);
}

void KeptTextStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const {
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    if (element != PE_PanelLineEdit || !frame || option->rect.isEmpty() || !painter->device() ||
        painter->transform().type() > QTransform::TxTranslate || painter->opacity() != 1.0 ||
        painter->compositionMode() != QPainter::CompositionMode_SourceOver) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const qreal pixelRatio = painter->device()->devicePixelRatio();
    const PanelLook look{.element = int(element),
                         .state = int(frame->state),
                         .size = frame->rect.size(),
                         .palette = frame->palette.cacheKey(),
                         .colorGroup = int(frame->palette.currentColorGroup()),
                         .lineWidth = frame->lineWidth,
                         .midLineWidth = frame->midLineWidth,
                         .features = int(frame->features),
                         .pixelRatio = pixelRatio};
    auto drawn = m_panels.constFind(look);
    if (drawn == m_panels.constEnd()) {
        QPixmap drawing(frame->rect.size() * pixelRatio);
        drawing.setDevicePixelRatio(pixelRatio);
        drawing.fill(Qt::transparent);
        QStyleOptionFrame at(*frame);
        at.rect = QRect(QPoint(0, 0), frame->rect.size());
        QPainter p(&drawing);
        p.setRenderHints(painter->renderHints());
        QProxyStyle::drawPrimitive(element, &at, &p, widget);
        p.end();
        if (m_panels.size() >= kKeptLooks) m_panels.clear();
        drawn = m_panels.insert(look, drawing);
    }
    painter->drawPixmap(frame->rect.topLeft(), drawn.value());
}

void KeptTextStyle::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal, bool enabled,
                                 const QString& text, QPalette::ColorRole textRole) const {
    // Kept only where the drawing is a plain one: text clipped to its place, the painter
    // only moved, laid down as it is.
    const QBrush& ink = textRole == QPalette::NoRole ? painter->pen().brush() : pal.brush(textRole);
    const bool plain = !text.isEmpty() && !rect.isEmpty() && painter->device() && !(flags & Qt::TextDontClip) &&
                       ink.style() == Qt::SolidPattern && painter->transform().type() <= QTransform::TxTranslate &&
                       painter->opacity() == 1.0 && painter->compositionMode() == QPainter::CompositionMode_SourceOver;
    if (!plain) {
        QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, text, textRole);
        return;
    }
    const QColor color = ink.color();
    const qreal pixelRatio = painter->device()->devicePixelRatio();
    const Look look{.text = text,
                    .size = rect.size(),
                    .flags = flags,
                    .color = color.rgba(),
                    .font = painter->font(),
                    .pixelRatio = pixelRatio,
                    .enabled = enabled};
    auto drawn = m_drawings.constFind(look);
    if (drawn == m_drawings.constEnd() && !rect.contains(painter->fontMetrics().boundingRect(rect, flags, text))) {
        // A text that does not fit its place is drawn as it is, each time (it may run
        // past the place).
        if (m_drawings.size() >= kKeptLooks) m_drawings.clear();
        drawn = m_drawings.insert(look, QPixmap());
    }
    if (drawn == m_drawings.constEnd()) {
        QPixmap drawing(rect.size() * pixelRatio);
        drawing.setDevicePixelRatio(pixelRatio);
        drawing.fill(Qt::transparent);
        QPainter p(&drawing);
        p.setFont(painter->font());
        p.setPen(color);
        p.setRenderHints(painter->renderHints());
        QProxyStyle::drawItemText(&p, QRect(QPoint(0, 0), rect.size()), flags, pal, enabled, text, textRole);
        p.end();
        if (m_drawings.size() >= kKeptLooks) m_drawings.clear();
        drawn = m_drawings.insert(look, drawing);
    }
    if (drawn.value().isNull())
        QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, text, textRole);
    else
        painter->drawPixmap(rect.topLeft(), drawn.value());
}
