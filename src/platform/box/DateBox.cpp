#include "platform/box/DateBox.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

#include <algorithm>

#include "platform/text/TypedDate.h"

DateBox::DateBox(QWidget* parent) : LineBox(parent) { setInputMask(QStringLiteral("9999/99/99;_")); }

void DateBox::setDate(const QString& text) {
    // A date in another form ("2026/8/1", "2026-08-01") shows as a date: the mask would
    // put its single digits in the wrong places.
    const QString date = typedDateText(text);
    if (!date.isNull() && date.isEmpty())
        clear();  // blank
    else
        setText(date.isNull() ? text : date);
}

void DateBox::showStored(const QString& text) {
    m_stored = text;
    setDate(text);
    m_storedShown = displayText();
    enteredNow();
}

bool DateBox::changed() const { return displayText() != m_storedShown; }

QString DateBox::value() const { return changed() ? typedDate() : m_stored; }

void DateBox::pasteDate(const QString& pasted) {
    const QString date = typedDateText(pasted);
    if (date.isEmpty()) return;  // no date (a null text) or a blank one: the box stays
    setText(date);
    emit textEdited(text());
}

void DateBox::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        pasteDate(QGuiApplication::clipboard()->text());
        event->accept();
        return;
    }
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

void DateBox::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu's paste goes through the check of a paste, as Ctrl+V does. Newer toolkits
    // name the item; older ones are known by its text, which may or may not name the key.
    const QString pasteText = QLineEdit::tr("&Paste");
    for (QAction* paste : menu->actions()) {
        if (paste->objectName() != QStringLiteral("edit-paste") && !paste->text().startsWith(pasteText)) continue;
        disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this, [this] { pasteDate(QGuiApplication::clipboard()->text()); });
    }
    menu->popup(event->globalPos());
}

void DateBox::focusInEvent(QFocusEvent* event) {
    LineBox::focusInEvent(event);
    // Selected once the event that gave the focus is over: Tab puts the cursor on the
    // first blank and a click where it was pressed, both after this.
    QTimer::singleShot(0, this, [this] { selectAll(); });
}

QString DateBox::typedDate() const { return typedDateOrAsShown(displayText()); }

void DateBox::focusOutEvent(QFocusEvent* event) {
    const QString date = typedDate();
    if (date != displayText() && readTypedDate(date)) setText(date);
    LineBox::focusOutEvent(event);
}

void DateBox::fromFirstPlaceWhenEmpty() {
    const QString typed = text();
    if (std::none_of(typed.begin(), typed.end(), [](QChar c) { return c.isDigit(); })) setCursorPosition(0);
}

void DateBox::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    fromFirstPlaceWhenEmpty();
}

void DateBox::mouseReleaseEvent(QMouseEvent* event) {
    // The middle button pastes the selection of another window: through the check of a
    // paste.
    if (event->button() == Qt::MiddleButton) {
        if (QGuiApplication::clipboard()->supportsSelection())
            pasteDate(QGuiApplication::clipboard()->text(QClipboard::Selection));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
    fromFirstPlaceWhenEmpty();
}

void DateBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QLineEdit::mouseDoubleClickEvent(event);
    fromFirstPlaceWhenEmpty();
}
