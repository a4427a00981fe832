#include "meet/MaskedDateBox.h"

#include <QKeyEvent>
#include <QTimer>

#include <algorithm>

#include "meet/TypedDate.h"

MaskedDateBox::MaskedDateBox(QWidget* parent) : QLineEdit(parent) {
    setInputMask(QStringLiteral("9999/99/99;_"));
}

void MaskedDateBox::setDate(const QString& text) {
    if (text.trimmed().isEmpty())
        clear();
    else
        setText(text);
}

void MaskedDateBox::keyPressEvent(QKeyEvent* event) {
    // The Delete of the numeric keypad empties it too.
    if (event->key() == Qt::Key_Delete && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        clear();
        emit textEdited(text());
        return;
    }
    // A character no date holds (a letter, say) changes nothing: the date shown stays,
    // never emptied by a key the mask drops after the selection it replaced.
    const QString typed = event->text();
    if (typed.size() == 1 && typed[0].isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
        !(typed[0] >= u'0' && typed[0] <= u'9') && typed[0] != u'/') {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void MaskedDateBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Selected once the event that gave the focus is over: Tab puts the cursor on the
    // first blank and a click where it was pressed, both after this.
    QTimer::singleShot(0, this, [this] { selectAll(); });
}

QString MaskedDateBox::typedDate() const { return typedDateOrAsShown(displayText()); }

void MaskedDateBox::focusOutEvent(QFocusEvent* event) {
    const QString date = typedDate();
    if (date != displayText() && readTypedDate(date)) setText(date);
    QLineEdit::focusOutEvent(event);
}

void MaskedDateBox::fromFirstPlaceWhenEmpty() {
    const QString typed = text();
    if (std::none_of(typed.begin(), typed.end(), [](QChar c) { return c.isDigit(); })) setCursorPosition(0);
}

void MaskedDateBox::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    fromFirstPlaceWhenEmpty();
}

void MaskedDateBox::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    fromFirstPlaceWhenEmpty();
}

void MaskedDateBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QLineEdit::mouseDoubleClickEvent(event);
    fromFirstPlaceWhenEmpty();
}
