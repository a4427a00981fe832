/*
 * Draws item texts and line-edit panels through two caches of pixmaps. Each drawing call first
 * decides whether its result can be kept; if not, the base style draws directly. Otherwise the
 * properties that shape the drawing form a key, with the position left out, and the pixmap found
 * or made for it is laid down at the target's top-left corner. The hash functions serve the lookup
 * in both caches.
 */
#include "shell/KeptTextStyle.h"

#include <QPainter>
#include <QStyleOptionFrame>

size_t qHash(const KeptTextStyle::Look& look, size_t seed) noexcept {
    // The pixel ratio and the enabled state are left to the equality test: looks that differ only
    // there share a hash but stay separate entries.
    return qHashMulti(seed, look.text, look.size.width(), look.size.height(), look.flags, look.color, look.font);
}

size_t qHash(const KeptTextStyle::PanelLook& look, size_t seed) noexcept {
    return qHashMulti(seed, look.element, look.state, look.size.width(), look.size.height(), look.palette);
}

void KeptTextStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const {
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    // The cast gives null for another option type or for no option, so the frame is tested before
    // the rectangle is read.
    if (element != PE_PanelLineEdit || !frame || option->rect.isEmpty() || !kept::plainPainter(*painter)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const PanelLook look{.element = int(element),
                         .state = int(frame->state),
                         .size = frame->rect.size(),
                         .palette = frame->palette.cacheKey(),
                         .colorGroup = int(frame->palette.currentColorGroup()),
                         .lineWidth = frame->lineWidth,
                         .midLineWidth = frame->midLineWidth,
                         .features = int(frame->features),
                         .pixelRatio = painter->device()->devicePixelRatio()};
    // The reference points into the cache, which a later insertion may clear, so it is used at
    // once and not stored.
    const QPixmap& drawn = m_panels.drawingOf(look, [&] {
        QStyleOptionFrame at(*frame);
        at.rect = QRect(QPoint(0, 0), frame->rect.size());
        at.styleObject = nullptr;  // drawn as it finally looks, never a frame of an animation
        return kept::drawing(*painter, at.rect.size(), QColor(),
                             [&](QPainter& p) { QProxyStyle::drawPrimitive(element, &at, &p, widget); });
    });
    painter->drawPixmap(frame->rect.topLeft(), drawn);
}

void KeptTextStyle::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal, bool enabled,
                                 const QString& text, QPalette::ColorRole textRole) const {
    // Kept only where the drawing is a plain one: text clipped to its place, the painter
    // only moved, laid down as it is.
    const QBrush& ink = textRole == QPalette::NoRole ? painter->pen().brush() : pal.brush(textRole);
    const bool plain = !text.isEmpty() && !rect.isEmpty() && !(flags & Qt::TextDontClip) &&
                       ink.style() == Qt::SolidPattern && kept::plainPainter(*painter);
    if (!plain) {
        QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, text, textRole);
        return;
    }
    const QColor color = ink.color();
    const Look look{.text = text,
                    .size = rect.size(),
                    .flags = flags,
                    .color = color.rgba(),
                    .font = painter->font(),
                    .pixelRatio = painter->device()->devicePixelRatio(),
                    .enabled = enabled};
    const QPixmap& drawn = m_drawings.drawingOf(look, [&] {
        // A text that does not fit its place is drawn as it is, each time (it may run
        // past the place): kept as no drawing.
        if (!rect.contains(painter->fontMetrics().boundingRect(rect, flags, text))) return QPixmap();
        return kept::drawing(*painter, rect.size(), QColor(), [&](QPainter& p) {
            // With NoRole the base style draws in the painter's current pen, and the new painter
            // does not have the target's.
            p.setPen(color);
            QProxyStyle::drawItemText(&p, QRect(QPoint(0, 0), rect.size()), flags, pal, enabled, text, textRole);
        });
    });
    // A null pixmap is a kept answer too: the text was measured once for this look and did not
    // fit, so later repaints go straight to the base style.
    if (drawn.isNull())
        QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, text, textRole);
    else
        painter->drawPixmap(rect.topLeft(), drawn);
}
