/*
 * Shared behaviour of screens that live inside an MDI area. Activating a screen restores its
 * window and updates the edit menu, which is searched for from the top-level window and skipped if
 * there is none. The closing and blanking helpers leave saving, dropping and row marking to
 * functions given by the caller.
 */
#include "setup/ChildScreen.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "common/MsgBox.h"
#include "platform/grid/GridBlockCells.h"
#include "platform/grid/SpreadGrid.h"
#include "shell/EditMenu.h"
#include "common/Messages.h"

namespace {

EditMenu* editMenuOf(QWidget* form) { return form->window()->findChild<EditMenu*>(); }

}  // namespace

void hookChildActivation(QWidget* form, bool& hooked) {
    if (hooked) return;
    auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    if (!sub || !sub->mdiArea()) return;
    // The flag is set only once the form sits in an MDI area, so an earlier call can be repeated.
    // After that it prevents a second connection.
    hooked = true;
    QObject::connect(sub->mdiArea(), &QMdiArea::subWindowActivated, form, [form, sub](QMdiSubWindow* active) {
        if (active == sub) activateChild(form);
    });
    // A window that was already active sent its signal before the connection existed, so it is
    // handled here.
    if (sub->mdiArea()->activeSubWindow() == sub) activateChild(form);
}

void activateChild(QWidget* form) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
        if (sub->isMinimized() || sub->isMaximized()) sub->showNormal();
    if (EditMenu* menu = editMenuOf(form)) menu->funMenuAttribute(form);
}

void popupEditMenu(QWidget* form, const QPoint& globalPos) {
    if (EditMenu* menu = editMenuOf(form)) menu->popup(globalPos);
}

bool closeWithChanges(bool changed, const std::function<bool()>& save, const std::function<void()>& drop) {
    if (!changed) return true;
    switch (askSaveChanges()) {
    case vbYes:
        // The result of saving decides whether the screen may close, so a failed save keeps it
        // open.
        return save();
    case vbNo:
        drop();
        return true;
    default:
        return false;
    }
}

void blankSelectedCells(SpreadGrid& grid, int lastCol, const std::function<void(int row)>& blanked) {
    forEachBlockCell(grid, grid.selBlock(), [&](int c, int r) {
        if (c > lastCol || grid.lock(c, r)) return;
        grid.setText(c, r, QString());
        // This runs once per blanked cell, so a row with three blanked cells is reported three
        // times. Locked cells and columns after lastCol are not reported.
        blanked(r);
    });
}
