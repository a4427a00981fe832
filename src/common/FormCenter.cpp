/*
 * Places a widget in the middle of the area that holds it, in one pass: pick the widget to move,
 * find its area, then move it by half the leftover space on each axis.
 */
#include "common/FormCenter.h"

#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>
#include <cmath>

void subFormCenter(QWidget* form) {
    if (!form) return;
    // A form shown in the workspace moves with the frame around it.
    QWidget* target = form;
    if (!form->isWindow())
        if (auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget())) target = frame;
    if (target->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) return;

    QRect area;
    if (target->isWindow()) {
        const QScreen* screen = target->screen() ? target->screen() : QGuiApplication::primaryScreen();
        if (!screen) return;
        area = screen->geometry();
    } else if (target->parentWidget()) {
        area = target->parentWidget()->rect();
    } else {
        return;
    }
    const QSize size = target->frameGeometry().size();
    const double top = (area.height() - size.height()) / 2.0;
    const double left = (area.width() - size.width()) / 2.0;
    // Halves round down, also below zero: a form 1000 wide in an area 901 wide gives -49.5 and
    // lands at -50, where the cast alone would give -49.
    target->move(area.left() + static_cast<int>(std::floor(left)),
                 area.top() + static_cast<int>(std::floor(top)));
}
