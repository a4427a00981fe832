#include "shell/ScreenFocus.h"

#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace {

// A control that can have the keys: enabled, and shown as far as its window is.
bool takesKeys(const QWidget* w) { return w && w->isEnabled() && w->isVisibleTo(w->window()); }

// The form's first control in its tab order; the form itself when it has none.
QWidget* firstControl(QWidget* form) {
    for (QWidget* w = form->nextInFocusChain(); w && w != form; w = w->nextInFocusChain())
        if (form->isAncestorOf(w) && takesKeys(w) && (w->focusPolicy() & Qt::TabFocus)) return w;
    return form;
}

}  // namespace

ScreenFocus::ScreenFocus(QWidget* mainWindow, QMdiArea* area) : QObject(mainWindow), m_main(mainWindow), m_area(area) {
    // A closing window hands the activation to the one the operator came from.
    m_area->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    qApp->installEventFilter(this);
}

QMdiSubWindow* ScreenFocus::childWindowOf(QWidget* widget) const {
    for (QWidget* w = widget; w && w != m_main; w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w); sub && sub->mdiArea() == m_area) return sub;
    return nullptr;
}

bool ScreenFocus::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusIn:
        if (!m_moving && watched->isWidgetType()) focusCame(static_cast<QWidget*>(watched));
        break;
    case QEvent::FocusOut:
        if (!m_moving && watched == m_where) focusLeft(static_cast<QWidget*>(watched));
        break;
    case QEvent::EnabledChange:
        if (watched == m_lost) controlEnabled();
        break;
    case QEvent::WindowActivate:
        // Sent before Qt gives the window's keys back to its focus widget.
        if (watched == m_main) mainWindowActivated();
        break;
    default:
        break;
    }
    return false;
}

void ScreenFocus::focusCame(QWidget* widget) {
    // While the keys leave a disabled control, where Qt puts them is no choice of the operator's.
    if (widget->window() != m_main || m_lossPending) return;
    if (widget != m_holder) {
        m_lost = nullptr;
        m_holder = nullptr;
    }
    m_where = widget;
}

void ScreenFocus::focusLeft(QWidget* widget) {
    if (widget->isEnabled()) return;  // moved on by the operator or by the screen
    QMdiSubWindow* sub = childWindowOf(widget);
    if (!sub || !sub->isVisibleTo(m_main)) return;
    m_lost = widget;
    m_holder = nullptr;
    m_lossPending = true;
    // Qt finishes moving the keys first (to another control, or nowhere).
    QMetaObject::invokeMethod(this, &ScreenFocus::keysLost, Qt::QueuedConnection);
}

void ScreenFocus::keysLost() {
    m_lossPending = false;
    if (QWidget* lost = m_lost) waitFor(lost);
}

void ScreenFocus::waitFor(QWidget* control) {
    QMdiSubWindow* sub = childWindowOf(control);
    if (!sub || !sub->isVisibleTo(m_main) || !sub->widget()) {
        m_lost = nullptr;
        m_holder = nullptr;
        return;
    }
    if (takesKeys(control)) {
        give(control);
        return;
    }
    m_lost = control;
    // Where the keys are (or will be when the main window is active again).
    QWidget* holder = m_main->focusWidget();
    if (!takesKeys(holder) || !sub->isAncestorOf(holder)) {
        holder = sub->widget();
        m_moving = true;
        if (m_area->activeSubWindow() != sub) m_area->setActiveSubWindow(sub);
        holder->setFocus(Qt::OtherFocusReason);
        m_moving = false;
    }
    m_holder = holder;
    m_where = holder;
}

void ScreenFocus::controlEnabled() {
    // Enabled again before Qt finished moving the keys away (a job without a message):
    // they come back to it once Qt has.
    if (m_lossPending) return;
    QWidget* lost = m_lost;
    if (!takesKeys(lost)) return;
    // Only while the keys still wait where they were left for it.
    const bool waiting = m_holder && m_main->focusWidget() == m_holder;
    m_lost = nullptr;
    m_holder = nullptr;
    if (waiting) give(lost);
}

void ScreenFocus::mainWindowActivated() {
    if (takesKeys(m_main->focusWidget())) return;  // Qt gives them back there
    // Qt would give the keys to the window's first control: they go where the operator was.
    QWidget* where = m_lost ? m_lost.data() : m_where.data();
    if (where && where->window() == m_main) {
        if (takesKeys(where)) return give(where);
        if (childWindowOf(where)) {
            waitFor(where);
            if (takesKeys(m_main->focusWidget())) return;
        }
    }
    if (QMdiSubWindow* active = m_area->activeSubWindow()) giveKeysTo(active);
}

void ScreenFocus::giveKeysTo(QMdiSubWindow* sub) {
    if (!sub || !sub->widget()) return;
    QWidget* form = sub->widget();
    QWidget* control = form->focusWidget();
    if (!takesKeys(control) || (control != form && !form->isAncestorOf(control))) control = firstControl(form);
    if (m_lost && sub->isAncestorOf(m_lost)) control = m_lost;
    waitFor(control);
}

void ScreenFocus::give(QWidget* control) {
    m_moving = true;
    if (QMdiSubWindow* sub = childWindowOf(control); sub && m_area->activeSubWindow() != sub)
        m_area->setActiveSubWindow(sub);
    control->setFocus(Qt::OtherFocusReason);
    m_moving = false;
    m_lost = nullptr;
    m_holder = nullptr;
    m_where = control;
}
