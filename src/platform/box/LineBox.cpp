/*
 * Joins QLineEdit to StoredBox: focus events pass through both, and a text dropped goes through
 * takeDrop to pasteText.
 */
#include "platform/box/LineBox.h"

#include <QFocusEvent>

#include "platform/box/LineDrop.h"

LineBox::LineBox(QWidget* parent) : QLineEdit(parent), StoredBox(this) {
    LineDrop::watch(this)->put = [this](const QString& text, int at) {
        takeDrop([this, text, at] {
            deselect();
            setCursorPosition(at);
            pasteText(text);
        });
    };
}

void LineBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    focusEntered(event);
}

void LineBox::focusOutEvent(QFocusEvent* event) {
    // False from focusLeaving keeps the event from QLineEdit.
    if (focusLeaving(event)) QLineEdit::focusOutEvent(event);
}
