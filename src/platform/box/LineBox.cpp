#include "platform/box/LineBox.h"

#include <QFocusEvent>

LineBox::LineBox(QWidget* parent) : QLineEdit(parent), StoredBox(this) {}

void LineBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    focusEntered(event);
}

void LineBox::focusOutEvent(QFocusEvent* event) {
    if (focusLeaving(event)) QLineEdit::focusOutEvent(event);
}
