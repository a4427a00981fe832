#pragma once
// A text dragged from another program and dropped on a widget, as the operator does it with
// the mouse: the drag enters, moves to the point and is let go there. A widget that takes no
// drops gets none. The events the drop posts are run before it returns.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

// True when the widget took the drop.
inline bool dropText(QWidget* target, const QString& text, QPoint at = QPoint(2, 2)) {
    // A box of several lines takes drops on its text area.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(target)) target = area->viewport();
    if (!target->acceptDrops()) return false;
    QMimeData data;
    data.setText(text);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) return false;
    QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    if (!move.isAccepted()) return false;
    QDropEvent drop(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QApplication::processEvents();
    return drop.isAccepted();
}
