#pragma once
// Item data of combo and list boxes (the twin of CommonListBox whose item data
// of an empty selection is -1), and the moves between the two lists of a
// picking dialog.
#include "common/ListControl.h"

class QWidget;

void subComboAddItem(ListControl control, const QString& text, qint32 itemData);
// The item data of the selected item; -1 when nothing is selected.
qint32 funComboItemData(ListControl control);
int funComboFindData(ListControl control, qint32 value);
void subComboSelectData(ListControl control, qint32 itemData);

// Moves the selected items of the form's list box "List1" to the end of its
// "List2" (Left: the other way; a sorting list places them in its order), the items
// themselves with their item data, and scrolls the source back near the row that
// was at its top.
void subListMoveRight(QWidget* form);
void subListMoveLeft(QWidget* form);
