/*
 * Connects a form's own activation to the MDI area of its child window once hookChildActivation
 * has set `hooked`; while that stays false, a later call tries again.
 */
#include "setup/FormActivation.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "setup/ChildScreen.h"

void hookFormActivate(QWidget* form, bool& hooked, const std::function<void()>& formActivate, bool runNow) {
    if (hooked) return;
    hookChildActivation(form, hooked);
    if (!hooked) return;
    auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    QObject::connect(sub->mdiArea(), &QMdiArea::subWindowActivated, form, [sub, formActivate](QMdiSubWindow* active) {
        if (active == sub) formActivate();
    });
    if (runNow) formActivate();
}
