#include "common/FuncOstra.h"

#include <QListWidget>

#include "common/CommonListBox.h"

void subComboAddItem(ListControl control, const QString& text, qint32 itemData) {
    subListAddItem(control, text, itemData);
}

qint32 funComboItemData(ListControl control) {
    const int index = control.listIndex();
    return index < 0 ? -1 : control.itemData(index);
}

int funComboFindData(ListControl control, qint32 value) { return funListFindData(control, value); }

void subComboSelectData(ListControl control, qint32 itemData) { subListSelectData(control, itemData); }

namespace {

// The text of the row to scroll back to: the first unselected row from the top
// visible row upward (row 0 only when it is the top row); empty when all are
// selected.
QString scrollReference(const ListControl& source) {
    const int top = source.topIndex();
    const int lowest = top == 0 ? 0 : 1;
    for (int row = top; row >= lowest; --row)
        if (!source.selected(row)) return source.list(row);
    return QString();
}

void moveSelected(QListWidget* from, QListWidget* to) {
    ListControl source(from);
    if (source.listCount() == 0) return;
    const QString reference = scrollReference(source);
    // The item itself moves, with its item data and whatever else it carries (a sorting
    // list places it by its own order).
    for (int i = 0; i < source.listCount();) {
        if (source.selected(i)) to->addItem(from->takeItem(i));
        else ++i;
    }
    if (source.listCount() == 0) return;
    if (reference.isEmpty()) {
        source.setTopIndex(0);
        return;
    }
    for (int i = 0; i < source.listCount(); ++i)
        if (source.list(i) == reference) {
            source.setTopIndex(i);
            return;
        }
}

void moveBetween(QWidget* form, const char* fromName, const char* toName) {
    auto* from = form ? form->findChild<QListWidget*>(QLatin1String(fromName)) : nullptr;
    auto* to = form ? form->findChild<QListWidget*>(QLatin1String(toName)) : nullptr;
    if (from && to) moveSelected(from, to);
}

}  // namespace

void subListMoveRight(QWidget* form) { moveBetween(form, "List1", "List2"); }
void subListMoveLeft(QWidget* form) { moveBetween(form, "List2", "List1"); }
