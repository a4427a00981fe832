#include "shell/ChildWindow.h"

#include <QMdiSubWindow>

bool unloadForm(QWidget* form) {
    if (!form) return true;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget())) return sub->close();
    return form->close();
}

void fixChildWindow(QWidget* form, bool closeBox) {
    auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    if (!sub) return;
    Qt::WindowFlags flags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (closeBox) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (sub->windowFlags() != flags) sub->setWindowFlags(flags);
    sub->adjustSize();
    sub->setFixedSize(sub->sizeHint());
}

void fixChildWindow(QWidget* form, const QPoint& place, bool closeBox) {
    fixChildWindow(form, closeBox);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget())) sub->move(place);
}
