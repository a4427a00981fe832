#pragma once
// A text dragged and dropped on a widget, as the operator does it with the mouse: the drag
// enters, moves to the point and is let go there. A widget that takes no drops gets none.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QWidget>

// The events a drag brings, as Qt delivers them, offering the text to be copied or moved:
// the action the drag ends with (the drop's action when the widget took the drop, else
// Qt::IgnoreAction). A drag `proposingMove` proposes a move, as the drag of a text edit
// of this program does (pressing Shift makes Qt propose it here, where no drag runs); else
// a copy, as one from another program mostly does. Nothing the drop posted has run yet:
// what follows the drop comes after the drag is over.
inline Qt::DropAction dragEnds(QWidget* target, const QString& text, QPoint at, bool proposingMove) {
    // A box of several lines takes drops on its text area.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(target)) target = area->viewport();
    if (!target->acceptDrops()) return Qt::IgnoreAction;
    QMimeData data;
    data.setText(text);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    const Qt::KeyboardModifiers keys = proposingMove ? Qt::ShiftModifier : Qt::NoModifier;
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, keys);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) return Qt::IgnoreAction;
    QDragMoveEvent move(at, actions, &data, Qt::LeftButton, keys);
    QApplication::sendEvent(target, &move);
    if (!move.isAccepted()) {
        QDragLeaveEvent leave;
        QApplication::sendEvent(target, &leave);
        return Qt::IgnoreAction;
    }
    QDropEvent drop(at, actions, &data, Qt::LeftButton, keys);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

// A text dragged from another program and dropped: true when the widget took the drop.
// The events the drop posts are run before it returns.
inline bool dropText(QWidget* target, const QString& text, QPoint at = QPoint(2, 2)) {
    const bool taken = dragEnds(target, text, at, false) != Qt::IgnoreAction;
    QApplication::processEvents();
    return taken;
}

// The text selected in a remark dragged onto a widget and let go there, as Qt delivers a
// text edit's drag: when the drag ends as a move, the text leaves the remark, as the text
// edit takes it out once its drag returns. The action the drag ended with; nothing the
// drop posted has run yet.
inline Qt::DropAction dragSelection(QPlainTextEdit* from, QWidget* target, QPoint at) {
    QTextCursor selection = from->textCursor();
    const Qt::DropAction ended = dragEnds(target, selection.selectedText(), at, true);
    if (ended == Qt::MoveAction && target != from) selection.removeSelectedText();
    return ended;
}
