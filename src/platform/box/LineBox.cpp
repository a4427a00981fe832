#include "platform/box/LineBox.h"

#include <QDropEvent>
#include <QFocusEvent>
#include <QMimeData>

LineBox::LineBox(QWidget* parent) : QLineEdit(parent), StoredBox(this) {}

void LineBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    focusEntered(event);
}

void LineBox::focusOutEvent(QFocusEvent* event) {
    if (focusLeaving(event)) QLineEdit::focusOutEvent(event);
}

void LineBox::dropEvent(QDropEvent* event) {
    if (isReadOnly() || !event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    // A text moved within the box is an edit of the box being typed in.
    if (event->source() == this) {
        QLineEdit::dropEvent(event);
        return;
    }
    // Copied, never moved: where it came from keeps it whatever the box makes of it.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    const QString text = event->mimeData()->text();
    const int at = cursorPositionAt(event->position().toPoint());
    takeDrop([this, text, at] {
        deselect();
        setCursorPosition(at);
        pasteText(text);
    });
}
