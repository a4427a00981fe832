#pragma once
// What the screens of this folder share as child windows of the main window:
// activation (restore the window, set the Edit menu for it) and the Edit menu
// popped up over a grid.
#include <QPoint>

#include <functional>

class QWidget;
class SpreadGrid;

// Once the form sits in a child window: runs Form_Activate whenever that
// window becomes the active one (and now, when it already is). Call from showEvent.
void hookChildActivation(QWidget* form, bool& hooked);
// Restores the form's child window and enables the Edit menu for the form.
void activateChild(QWidget* form);
// Pops up the main window's Edit menu at a global position.
void popupEditMenu(QWidget* form, const QPoint& globalPos);

// The question of a screen closed with unsaved changes: "内容が変更されています。
// 保存しますか？" (title "Warning"; Yes, No, Cancel). Yes runs `save` (false keeps
// the screen open), No runs `drop`. True when the screen may close; true at once
// when nothing changed.
bool closeWithChanges(bool changed, const std::function<bool()>& save, const std::function<void()>& drop);

// The Delete key on a grid: empties every unlocked cell of the selected block
// from column 1 to `lastCol` (whole rows: those columns; whole columns: every
// row) and calls `blanked` with the row of each cell it empties.
void blankSelectedCells(SpreadGrid& grid, int lastCol, const std::function<void(int row)>& blanked);
