#include "setup/ChildScreen.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "shell/EditMenu.h"

namespace {

EditMenu* editMenuOf(QWidget* form) { return form->window()->findChild<EditMenu*>(); }

}  // namespace

void hookChildActivation(QWidget* form, bool& hooked) {
    if (hooked) return;
    auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    if (!sub || !sub->mdiArea()) return;
    hooked = true;
    QObject::connect(sub->mdiArea(), &QMdiArea::subWindowActivated, form, [form, sub](QMdiSubWindow* active) {
        if (active == sub) activateChild(form);
    });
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
