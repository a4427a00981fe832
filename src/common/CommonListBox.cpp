/*
 * Ties a number to each item of a list or combo box, so that callers can select and read entries
 * by it.
 */
#include "common/CommonListBox.h"

void subListAddItem(ListControl control, const QString& text, qint32 itemData) {
    control.setItemData(control.addItem(text), itemData);
}

qint32 funListItemData(ListControl control) {
    const int index = control.listIndex();
    return index < 0 ? 0 : control.itemData(index);
}

int funListFindData(ListControl control, qint32 value) {
    for (int i = 0; i < control.listCount(); ++i)
        if (control.itemData(i) == value) return i;
    return -1;
}

void subListSelectData(ListControl control, qint32 itemData) {
    // When no item carries the value, the index is -1, which clears the selection.
    control.setListIndex(funListFindData(control, itemData));
}
