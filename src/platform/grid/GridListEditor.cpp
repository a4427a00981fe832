#include "platform/grid/GridListEditor.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

#include "platform/grid/CellType.h"

GridListEditor::GridListEditor(const QStringList& items, bool editable, QWidget* parent) : QComboBox(parent) {
    setEditable(editable);
    addItems(items);
    if (editable) {
        setInsertPolicy(QComboBox::NoInsert);
        // The combo box's own completer would fill in the first item that begins with
        // what is typed ("2" becoming "20:青").
        setCompleter(nullptr);
    }
    view()->installEventFilter(this);
}

bool GridListEditor::opensList(int key, Qt::KeyboardModifiers modifiers) {
    modifiers &= ~Qt::KeypadModifier;
    return (key == Qt::Key_F4 && modifiers == Qt::NoModifier) ||
           (key == Qt::Key_Down && modifiers == Qt::AltModifier);
}

QString GridListEditor::cellText() const {
    if (isEditable() || currentIndex() >= 0) return currentText();
    return m_code.isEmpty() ? QString() : m_code;
}

// A key the list leaves goes on to the grid that holds it, as one a text cell's editor
// leaves does.
void GridListEditor::keyPressEvent(QKeyEvent* event) {
    if (isGridKey(event)) {
        event->ignore();
        return;
    }
    if (!isEditable() && isCodeKey(event)) {
        typeCode(event->text());
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

// The wheel turned over a list that is shut is meant for the grid under it: scrolling
// the rows must not change the item of the cell that happens to be open.
void GridListEditor::wheelEvent(QWheelEvent* event) {
    if (view()->isVisible()) {
        QComboBox::wheelEvent(event);
        return;
    }
    event->ignore();
}

// The opened list would search its items for one that begins with what is typed: a code
// typed there shuts it and goes to the cell as typed, in place of what the cell showed.
bool GridListEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view() && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (isCodeKey(key)) {
            hidePopup();
            if (isEditable()) {
                lineEdit()->selectAll();
                QApplication::sendEvent(lineEdit(), key);
            } else {
                typeCode(key->text());
            }
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

bool GridListEditor::isGridKey(const QKeyEvent* event) const {
    // An opened list takes every key it gets for its choice.
    if (view()->isVisible()) return false;
    switch (event->key()) {
    case Qt::Key_Down:
        return !(event->modifiers() & Qt::AltModifier);  // Alt+↓ opens the list
    case Qt::Key_Up:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    case Qt::Key_Home:
    case Qt::Key_End:
        return !isEditable();
    default:
        return false;
    }
}

// A character typed (a blank opens the list, as it does in any list).
bool GridListEditor::isCodeKey(const QKeyEvent* event) {
    const QString text = event->text();
    if (text.isEmpty() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    for (const QChar ch : text)
        if (!ch.isPrint() || ch.isSpace()) return false;
    return true;
}

void GridListEditor::typeCode(const QString& text) {
    if (!m_lastKey.isValid() || m_lastKey.elapsed() > QApplication::keyboardInputInterval()) m_code.clear();
    m_lastKey.start();
    m_code += text;
    QStringList items;
    for (int i = 0; i < count(); ++i) items << itemText(i);
    const QString item = listItem(items, m_code);
    setCurrentIndex(item.isNull() ? -1 : findText(item));
    // No item has the code: the list shows the code as typed.
    setPlaceholderText(item.isNull() ? m_code : QString());
}
