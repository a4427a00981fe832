#include "platform/grid/GridView.h"

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include <QScopedValueRollback>

#include <algorithm>
#include <optional>

#include "platform/grid/GridModel.h"

GridView::GridView(QWidget* parent) : QTableView(parent) {
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed |
                    QAbstractItemView::EditKeyPressed);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSortingEnabled(false);
    setTabKeyNavigation(true);
    setWordWrap(false);
}

QWidget* GridView::activeEditor() const {
    return m_editing.isValid() ? indexWidget(m_editing) : nullptr;
}

void GridView::stopEditing(bool keepChange) {
    QWidget* editor = activeEditor();
    if (!editor) return;
    if (keepChange) commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void GridView::keyPressEvent(QKeyEvent* event) {
    int key = event->key();
    emit keyDown(key, event->modifiers());
    if (key == 0) {
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        emit copyKey();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        emit pasteKey();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void GridView::inputMethodEvent(QInputMethodEvent* event) {
    // The item view opens the editor for such a text but drops the text itself.
    if (!isEditing() && !event->commitString().isEmpty() && event->preeditString().isEmpty() &&
        edit(currentIndex(), AnyKeyPressed, event) && isEditing()) {
        if (QLineEdit* line = editorLine(activeEditor())) {
            line->selectAll();
            QApplication::sendEvent(line, event);
        }
        event->accept();
        return;
    }
    QTableView::inputMethodEvent(event);
}

void GridView::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    emit mouseDown(event->button(), event->modifiers(), index);
    if (event->button() == Qt::RightButton) {
        // The right button leaves the selection alone: the screens pop up their
        // Edit menu on it and act on the block the user chose before.
        emit rightClick(index, event->globalPosition().toPoint());
        event->accept();
        return;
    }
    if (index.isValid() && index != currentIndex()) {
        // The edit ends (and is written) before the cell is left, so that the
        // screen's leave handler sees the cell as typed.
        stopEditing(true);
        if (held() || (allowMove && !allowMove(currentIndex(), index))) {
            event->accept();
            return;
        }
    }
    QTableView::mousePressEvent(event);
}

QModelIndex GridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex next = QTableView::moveCursor(action, modifiers);
    if (!next.isValid() || next == currentIndex()) return next;
    // As with the mouse, what is typed is written (and checked) before its cell is left.
    if (isEditing()) stopEditing(true);
    if (held() || (allowMove && !allowMove(currentIndex(), next))) return currentIndex();
    return next;
}

bool GridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    const bool wasEditing = isEditing();
    // The key or input that opens the editor is handed to it before edit()
    // returns: the editor must already be known as the active one by then.
    if (!wasEditing) m_editing = index;
    m_openingKey = !wasEditing && trigger == AnyKeyPressed && event;
    const bool started = QTableView::edit(index, trigger, event);
    m_openingKey = false;
    if (!wasEditing) {
        if (started && isEditing())
            emit editStarted(index);
        else
            m_editing = QModelIndex();
    }
    return started;
}

void GridView::commitData(QWidget* editor) {
    if (!editor || editor != activeEditor() || m_committing) return;
    const QScopedValueRollback<bool> committing(m_committing, true);
    QTableView::commitData(editor);
}

void GridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    if (!editor || editor != activeEditor() || m_committing) return;
    const QModelIndex index = m_editing;
    m_editing = QModelIndex();
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (index.isValid()) emit editEnded(index);
    if (!held()) moveAfterEdit(hint);
}

// What the item view does after closing an editor with this hint: Tab and Shift+Tab go
// on to the next or previous cell and open its editor.
void GridView::moveAfterEdit(QAbstractItemDelegate::EndEditHint hint) {
    switch (hint) {
    case QAbstractItemDelegate::EditNextItem:
    case QAbstractItemDelegate::EditPreviousItem: {
        const QModelIndex next =
            moveCursor(hint == QAbstractItemDelegate::EditNextItem ? MoveNext : MovePrevious, Qt::NoModifier);
        if (!next.isValid()) break;
        const QPersistentModelIndex target(next);
        selectionModel()->setCurrentIndex(target, selectionCommand(target, nullptr));
        if (target.flags() & Qt::ItemIsEditable) QTableView::edit(QModelIndex(target));
        break;
    }
    case QAbstractItemDelegate::SubmitModelCache: model()->submit(); break;
    case QAbstractItemDelegate::RevertModelCache: model()->revert(); break;
    case QAbstractItemDelegate::NoHint: break;
    }
}

bool GridView::eventFilter(QObject* watched, QEvent* event) {
    // The key (or the input method's text) that opens a cell's editor replaces what the
    // cell holds, as in a spreadsheet, whatever the editor went through as it opened.
    if (m_openingKey && watched == activeEditor() &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::InputMethod)) {
        m_openingKey = false;
        if (QLineEdit* line = editorLine(activeEditor())) line->selectAll();
    }
    // Keys typed into a cell editor reach the screen as key-down notices too.
    if (event->type() == QEvent::KeyPress && watched == activeEditor()) {
        auto* ke = static_cast<QKeyEvent*>(event);
        int key = ke->key();
        emit keyDown(key, ke->modifiers());
        if (key == 0) return true;
    }
    return QTableView::eventFilter(watched, event);
}

QLineEdit* GridView::editorLine(QWidget* editor) {
    if (auto* combo = qobject_cast<QComboBox*>(editor)) return combo->lineEdit();
    return qobject_cast<QLineEdit*>(editor);
}

void GridView::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    const auto* grid = qobject_cast<const GridModel*>(model());
    if (!grid || (grid->cellBorderMap().empty() && !grid->outline())) return;
    QPainter p(viewport());
    p.setPen(QPen(Qt::black, 1));
    const QRect shown = viewport()->rect();
    for (const auto& [at, edges] : grid->cellBorderMap()) {
        const auto [row, col] = at;
        if (row < 1 || row > grid->maxRows() || col < 1 || col > grid->maxCols()) continue;
        const QRect r = visualRect(grid->index(row - 1, col - 1));
        if (r.isEmpty() || !r.adjusted(-1, -1, 1, 1).intersects(shown)) continue;
        if (edges & GridModel::BorderBottom) p.drawLine(r.left() - 1, r.bottom(), r.right(), r.bottom());
        if (edges & GridModel::BorderRight) p.drawLine(r.right(), r.top() - 1, r.right(), r.bottom());
    }
    if (const std::optional<GridBlock> b = grid->outline()) {
        const int row = std::max(b->row, 1), row2 = std::min(b->row2, grid->maxRows());
        const int col = std::max(b->col, 1), col2 = std::min(b->col2, grid->maxCols());
        if (row > row2 || col > col2) return;
        const QRect first = visualRect(grid->index(row - 1, col - 1));
        const QRect last = visualRect(grid->index(row2 - 1, col2 - 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(first.topLeft() - QPoint(1, 1), last.bottomRight()));
    }
}
