#pragma once
// Creates the cell editors of a SpreadGrid by cell type: a line edit (byte and
// character limits for text cells, what they refuse said), a drop-down list for list
// cells (GridListEditor), open on the cell's own item. A text dropped on an editor is
// copied, never moved, and one a text cell has no room for is refused at the drop
// (platform/box/LineDrop.h).
#include <QStyledItemDelegate>

class GridModel;

class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    GridDelegate(GridModel* model, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

signals:
    void editorCreated(QWidget* editor, const QModelIndex& index) const;

protected:
    // A cell editor whose window stops being the active one (a message box comes up over
    // it, another window is chosen, the window closes) stays open as it is, neither
    // written nor closed: the operator goes on typing in it when the window is back.
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    GridModel* m_model;
};
