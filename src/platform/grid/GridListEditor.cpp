#include "platform/grid/GridListEditor.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QWheelEvent>

GridListEditor::GridListEditor(QWidget* parent) : QComboBox(parent) {}

bool GridListEditor::opensList(int key, Qt::KeyboardModifiers modifiers) {
    modifiers &= ~Qt::KeypadModifier;
    return (key == Qt::Key_F4 && modifiers == Qt::NoModifier) ||
           (key == Qt::Key_Down && modifiers == Qt::AltModifier);
}

// A key the list leaves goes on to the grid that holds it, as one a text cell's editor
// leaves does.
void GridListEditor::keyPressEvent(QKeyEvent* event) {
    if (isGridKey(event)) {
        event->ignore();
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
