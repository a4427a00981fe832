/*
 * Paints CE_ToolBar from the option's rectangle and palette, and passes other control elements to
 * the base style.
 */
#include "shell/ToolBarStyle.h"

#include <QPainter>
#include <QStyleOption>

void ToolBarStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
    if (element != CE_ToolBar) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const QRect r = option->rect;
    const QColor window = option->palette.window().color();
    painter->fillRect(r, window);
    // Two lines at the foot part the bar from the windows below it.
    painter->fillRect(QRect(r.left(), r.bottom() - 1, r.width(), 1), window.darker(115));
    // bottom() is the last row inside the rectangle: from top 0 and height 40, the lines fill rows
    // 38 and 39.
    painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), window.lighter(104));
}
