/*
 * Forwards each call to the one widget the object was built on: m_list when it is set, otherwise
 * m_combo, so one of the two must be non-null. Nothing is cached, so indexes are the widget's
 * current rows and shift when items are added, sorted or removed. In a list, a row outside the
 * range reads as an empty text, 0 or not selected.
 */
#include "common/ListControl.h"

#include <QComboBox>
#include <QListWidget>

int ListControl::listCount() const { return m_list ? m_list->count() : m_combo->count(); }

QString ListControl::list(int index) const {
    if (m_list) {
        const QListWidgetItem* item = m_list->item(index);
        return item ? item->text() : QString();
    }
    return m_combo->itemText(index);
}

qint32 ListControl::itemData(int index) const {
    if (m_list) {
        const QListWidgetItem* item = m_list->item(index);
        return item ? item->data(Qt::UserRole).toInt() : 0;
    }
    return m_combo->itemData(index).toInt();
}

void ListControl::setItemData(int index, qint32 data) {
    if (m_list) {
        if (QListWidgetItem* item = m_list->item(index)) item->setData(Qt::UserRole, data);
    } else {
        m_combo->setItemData(index, data);
    }
}

int ListControl::listIndex() const { return m_list ? m_list->currentRow() : m_combo->currentIndex(); }

void ListControl::setListIndex(int index) {
    if (!m_list) {
        m_combo->setCurrentIndex(index);
        return;
    }
    // A negative index means no choice, so a single-selection list also drops its highlight.
    if (index < 0 && m_list->selectionMode() == QAbstractItemView::SingleSelection) m_list->clearSelection();
    m_list->setCurrentRow(index);
}

int ListControl::addItem(const QString& text) {
    if (m_list) {
        auto* item = new QListWidgetItem(text);
        m_list->addItem(item);  // a sorting list places it
        // The row is asked for after the insertion: adding "B" to a sorted list of A and C returns
        // 1, not 2.
        return m_list->row(item);
    }
    // Adding leaves the selection as it was (a combo box would select its
    // first item by itself).
    const int selectedBefore = m_combo->currentIndex();
    m_combo->addItem(text);
    if (selectedBefore < 0) m_combo->setCurrentIndex(-1);
    return m_combo->count() - 1;
}

void ListControl::removeItem(int index) {
    // takeItem gives up ownership, so the item has to be deleted here.
    if (m_list) delete m_list->takeItem(index);
    else m_combo->removeItem(index);
}

bool ListControl::selected(int index) const {
    if (m_list) {
        const QListWidgetItem* item = m_list->item(index);
        return item && item->isSelected();
    }
    return index == m_combo->currentIndex();
}

int ListControl::topIndex() const {
    if (!m_list) return 0;
    // The row under a pixel just inside the top left corner; an empty list gives -1 there,
    // returned as 0.
    const int row = m_list->indexAt(QPoint(1, 1)).row();
    return row < 0 ? 0 : row;
}

void ListControl::setTopIndex(int index) {
    if (!m_list) return;
    if (QListWidgetItem* item = m_list->item(index)) m_list->scrollToItem(item, QAbstractItemView::PositionAtTop);
}
