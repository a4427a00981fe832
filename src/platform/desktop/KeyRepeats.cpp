#include "platform/desktop/KeyRepeats.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QWidget>
#include <QWindow>

namespace {

// The control a key event sent to `receiver` is for. The windowing system hands a key to
// a window (QWindow) first, which passes it on to the control that has its keys.
const QObject* controlOf(const QObject* receiver) {
    if (const auto* window = qobject_cast<const QWindow*>(receiver)) return window->focusObject();
    return receiver;
}

// The window a control is in: its child window in a main window, or its own window.
QWidget* windowOf(const QObject* receiver) {
    receiver = controlOf(receiver);
    if (!receiver || !receiver->isWidgetType()) return nullptr;
    for (auto* w = static_cast<const QWidget*>(receiver); w; w = w->parentWidget())
        if (w->isWindow() || qobject_cast<const QMdiSubWindow*>(w)) return const_cast<QWidget*>(w);
    return nullptr;
}

// Whether a key event sent to `receiver` is in `window`: sent to a control of it (or to
// the window that passes it on to one), or going on (no control took it) to the controls
// around it.
bool reaches(const QObject* receiver, const QWidget* window) {
    if (!window) return false;
    if (windowOf(receiver) == window) return true;
    receiver = controlOf(receiver);
    return receiver && receiver->isWidgetType() && static_cast<const QWidget*>(receiver)->isAncestorOf(window);
}

}  // namespace

KeyRepeats::KeyRepeats(QObject* parent, Strays strays) : QObject(parent), m_strays(strays) {
    QCoreApplication::instance()->installEventFilter(this);
}

bool KeyRepeats::isStray(const QObject* receiver, const QKeyEvent& key) const {
    if (!key.isAutoRepeat()) return false;
    return !reaches(receiver, m_wentDownIn.value(key.key()));
}

bool KeyRepeats::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->isAutoRepeat()) return m_strays == Strays::Refused && isStray(watched, *key);
    if (event->type() == QEvent::KeyRelease) m_wentDownIn.remove(key->key());
    else if (!reaches(watched, m_wentDownIn.value(key->key()))) m_wentDownIn.insert(key->key(), windowOf(watched));
    return false;
}
