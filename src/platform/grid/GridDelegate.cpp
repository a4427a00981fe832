#include "platform/grid/GridDelegate.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>

#include "platform/box/LineDrop.h"
#include "platform/box/OutOfRoom.h"
#include "platform/grid/Cp932LengthValidator.h"
#include "platform/grid/GridListEditor.h"
#include "platform/grid/GridModel.h"

GridDelegate::GridDelegate(GridModel* model, QObject* parent) : QStyledItemDelegate(parent), m_model(model) {}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
    const CellType type = m_model->cellType(index.column() + 1, index.row() + 1);
    QWidget* editor = nullptr;
    if (type.kind == CellType::ComboBox) {
        auto* list = new GridListEditor(type.items, type.editable, parent);
        if (type.editable) LineDrop::watch(list->lineEdit());
        editor = list;
    } else {
        auto* line = new QLineEdit(parent);
        line->setFrame(false);
        // A text cell that is full takes nothing more, and says so.
        if (type.kind == CellType::Edit && (type.maxEditLen > 0 || type.maxChars > 0)) {
            line->setValidator(new Cp932LengthValidator(type.maxEditLen, type.maxChars, line));
            tellRefusedInput(line);
        }
        // A text dropped on the cell is copied, and one past its room refused at the drop.
        LineDrop::watch(line);
        editor = line;
    }
    editor->setObjectName(QStringLiteral("gridCellEditor"));
    emit editorCreated(editor, index);
    return editor;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QString text = m_model->text(index.column() + 1, index.row() + 1);
    // The view hands an open editor its cell again whenever anything of the cell changes,
    // its colour too (a screen marking the active row as the focus moves into the
    // editor): what is being typed is left alone unless the cell's text itself changed.
    static const char* const kGiven = "gridCellText";
    const QVariant given = editor->property(kGiven);
    if (given.isValid() && given.toString() == text) return;
    editor->setProperty(kGiven, text);
    // A key typed on the cell replaces its text: an editor opens with its text selected
    // (the view selects a text editor's own; a list that takes typing has it done here),
    // and an editor given its cell's text anew keeps it selected until the operator types.
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // A list opens on the cell's own item, also where the screen shows it by its code
        // and a label of its own.
        const QString item = listItem(m_model->cellType(index.column() + 1, index.row() + 1).items, text);
        combo->setCurrentIndex(item.isNull() ? -1 : combo->findText(item));
        if (combo->isEditable()) {
            combo->setEditText(text);
            combo->lineEdit()->selectAll();
        }
    }
    else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        const bool untouched = !line->isModified() && line->selectedText() == line->text();
        // What the cell holds shows whole, also a text longer than one may type there.
        if (auto* limit = line->findChild<Cp932LengthValidator*>()) limit->allowHeld(text);
        line->setText(text);
        if (untouched) line->selectAll();
    }
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    if (auto* list = qobject_cast<GridListEditor*>(editor)) {
        // A code no item has goes to the cell as typed, which refuses it.
        if (const QString text = list->cellText(); !text.isNull()) model->setData(index, text, Qt::EditRole);
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        model->setData(index, line->text(), Qt::EditRole);
    }
}

bool GridDelegate::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason)
        return false;
    return QStyledItemDelegate::eventFilter(object, event);
}
