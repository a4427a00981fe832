#include "shell/MenuBarStyle.h"

#include <QPainter>
#include <QStyleOptionMenuItem>

size_t qHash(const MenuBarStyle::Look& look, size_t seed) noexcept {
    return qHashMulti(seed, look.element, look.text, look.palette, look.state, look.size.width(), look.size.height(),
                      look.font, look.icon);
}

void MenuBarStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
    const auto* title = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    const bool keeps = element == CE_MenuBarItem || element == CE_MenuBarEmptyArea;
    if (!keeps || !title || option->rect.isEmpty() || !kept::plainPainter(*painter)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const Look look{.element = int(element),
                    .text = title->text,
                    .palette = title->palette.cacheKey(),
                    .colorGroup = int(title->palette.currentColorGroup()),
                    .state = int(title->state),
                    .direction = int(title->direction),
                    .underline = proxy()->styleHint(SH_UnderlineShortcut, title, widget),
                    .size = title->rect.size(),
                    .pixelRatio = painter->device()->devicePixelRatio(),
                    .font = painter->font(),
                    .icon = title->icon.cacheKey()};
    const QPixmap& drawn = m_drawings.drawingOf(look, [&] {
        // Laid down on the bar's own colour where it has one, so that the text is
        // smoothed against it as it would be on the bar.
        const QBrush& window = title->palette.window();
        QStyleOptionMenuItem at(*title);
        at.rect = QRect(QPoint(0, 0), title->rect.size());
        at.styleObject = nullptr;  // drawn as it finally looks, never a frame of an animation
        return kept::drawing(*painter, at.rect.size(), window.style() == Qt::SolidPattern ? window.color() : QColor(),
                             [&](QPainter& p) { QProxyStyle::drawControl(element, &at, &p, widget); });
    });
    layDown(*painter, title->rect, drawn);
}

// The bar has clipped the painter to the place of a title (a rectangle), or to its room
// around the titles (a region of many): the drawing is laid down one rectangle at a time.
// (Through a clip of many rectangles, the raster engine hands the runs of a wide drawing
// to its thread pool and waits on the threads.)
void MenuBarStyle::layDown(QPainter& painter, const QRect& place, const QPixmap& drawing) {
    if (!painter.hasClipping() || painter.clipRegion().rectCount() <= 1) {
        painter.drawPixmap(place.topLeft(), drawing);
        return;
    }
    const QRegion room = painter.clipRegion() & place;
    const qreal ratio = drawing.devicePixelRatio();
    painter.save();
    for (const QRect& part : room) {
        const QRectF from(QPointF(part.topLeft() - place.topLeft()) * ratio, QSizeF(part.size()) * ratio);
        painter.setClipRect(part);
        painter.drawPixmap(QRectF(part), drawing, from);
    }
    painter.restore();
}
