#pragma once
// Item data of list and combo boxes: each item carries a 32-bit number (a code
// or key) beside the text the user sees. Asked for the item data of the
// selection while nothing is selected, this family answers 0 (FuncOstra's
// twins answer -1).
#include "common/ListControl.h"

// Appends the text and gives the new item the item data.
void subListAddItem(ListControl control, const QString& text, qint32 itemData);
// The item data of the selected item; 0 when nothing is selected.
qint32 funListItemData(ListControl control);
// The index of the first item carrying the value; -1 when none does.
int funListFindData(ListControl control, qint32 value);
// Selects the first item carrying the value, or clears the selection.
void subListSelectData(ListControl control, qint32 itemData);
