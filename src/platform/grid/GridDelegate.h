#pragma once
// Creates the cell editors of a SpreadGrid by cell type: a line edit (byte
// limit for text cells), a drop-down list for combo cells.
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

private:
    GridModel* m_model;
};
