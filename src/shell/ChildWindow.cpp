#include "shell/ChildWindow.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "platform/desktop/OwnedWindows.h"
#include "platform/grid/SpreadGrid.h"

bool closeChildWindow(QMdiSubWindow* sub) {
    if (QWidget* owner = closingOwner(sub->widget())) return unloadForm(owner);
    // In front as it closes, so that a question it asks is seen to be its own. What is
    // typed in it goes through its checks first, as its close takes it: the keys it takes
    // then end no edit, and a refusal keeps every window as it is.
    if (QMdiArea* area = sub->mdiArea(); area && sub->isVisible() && area->activeSubWindow() != sub) {
        if (sub->widget() && !commitWhatIsTyped(sub->widget())) return false;
        area->setActiveSubWindow(sub);
    }
    const bool goes = sub->testAttribute(Qt::WA_DeleteOnClose);  // cleared by closing
    if (!sub->close()) return false;
    // The form, closing, asked its window to be laid out again; a window that goes for
    // good need not be (it would measure its title bar's parts afresh for nothing).
    if (goes) QCoreApplication::removePostedEvents(sub, QEvent::LayoutRequest);
    return true;
}

bool unloadForm(QWidget* form) {
    if (!form) return true;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget())) return closeChildWindow(sub);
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
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget())) keepInClientArea(sub, place);
}

void fixChildWindow(QWidget* form, const QPoint& place, const QSize& windowSize, bool closeBox) {
    auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    if (!sub) return;
    fixChildWindow(form, closeBox);
    const QSize frame = sub->size() - form->size();
    form->setFixedSize(windowSize - frame);
    fixChildWindow(form, place, closeBox);
}

void placeChildWindow(QWidget* form, const QPoint& place, const QSize& size) {
    auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    if (!sub) return;
    if (size.isValid()) {
        const QSize client = sub->mdiArea() ? sub->mdiArea()->viewport()->size() : sub->size();
        sub->resize(size.width() > 0 ? size.width() : client.width(), size.height() > 0 ? size.height() : client.height());
    }
    keepInClientArea(sub, place);
}

void placeChildWindowBelow(QWidget* form, const QWidget* above, int gap) {
    if (!above) return;
    const QWidget* window = qobject_cast<const QMdiSubWindow*>(above->parentWidget()) ? above->parentWidget() : above;
    placeChildWindow(form, QPoint(window->x(), window->y() + window->height() + gap));
}

void keepInClientArea(QMdiSubWindow* sub, const QPoint& place) {
    QPoint at = place;
    if (QMdiArea* area = sub->mdiArea()) {
        const QSize room = area->viewport()->size();
        at.setX(qMax(0, qMin(at.x(), room.width() - sub->width())));
        at.setY(qMax(0, qMin(at.y(), room.height() - sub->height())));
    }
    if (at != sub->pos()) sub->move(at);
}

void keepInClientArea(QMdiSubWindow* sub) { keepInClientArea(sub, sub->pos()); }
