#pragma once
// One view of a list box (QListWidget) or a combo box (QComboBox) through the
// members the list helpers use: item texts, a 32-bit item data per item, the
// selected index (-1 for none), per-item selection and the top visible row.
#include <QString>

class QComboBox;
class QListWidget;

class ListControl {
public:
    ListControl(QListWidget* list) : m_list(list) {}
    ListControl(QComboBox* combo) : m_combo(combo) {}

    int listCount() const;
    QString list(int index) const;
    qint32 itemData(int index) const;  // 0 for an item without one
    void setItemData(int index, qint32 data);
    int listIndex() const;
    void setListIndex(int index);
    // Appends the text (a sorted list puts it in its place); returns its index.
    int addItem(const QString& text);
    void removeItem(int index);
    bool selected(int index) const;
    int topIndex() const;
    void setTopIndex(int index);

private:
    QListWidget* m_list = nullptr;
    QComboBox* m_combo = nullptr;
};
