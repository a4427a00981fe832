#include "shell/ChildWindow.h"

#include <QMdiSubWindow>

bool unloadForm(QWidget* form) {
    if (!form) return true;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget())) return sub->close();
    return form->close();
}
