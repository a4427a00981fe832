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

// The application's guard and how many hold it.
KeyRepeats* g_guard = nullptr;
int g_guardHolders = 0;

}  // namespace

KeyRepeats::Guard::Guard() {
    if (g_guardHolders++ == 0) g_guard = new KeyRepeats(nullptr, Strays::Refused);
}

KeyRepeats::Guard::~Guard() {
    if (--g_guardHolders > 0) return;
    delete g_guard;
    g_guard = nullptr;
}

KeyRepeats::KeyRepeats(QObject* parent, Strays strays) : QObject(parent), m_strays(strays) {
    QCoreApplication::instance()->installEventFilter(this);
}

KeyRepeats::Held KeyRepeats::heldAs(const QKeyEvent& key) const {
    const auto up = m_cameUp.constFind(key.key());
    const bool cameUp = up != m_cameUp.constEnd();
    // The keyboard's repeat comes as the key coming up and going down again at one moment;
    // Qt does not always mark such a press as repeated (on a busy X server). Only a key
    // from the keyboard (one with its scan code) is known so.
    if (cameUp && key.nativeScanCode() != 0 && up->scanCode == key.nativeScanCode() && up->at == key.timestamp())
        return Held::Repeating;
    if (!key.isAutoRepeat()) return Held::Pressed;
    return cameUp ? Held::CameUp : Held::Repeating;
}

bool KeyRepeats::isStray(const QObject* receiver, const QKeyEvent& key) const {
    switch (heldAs(key)) {
    case Held::Pressed: return false;
    case Held::CameUp: return true;
    case Held::Repeating: break;
    }
    return !reaches(receiver, m_wentDownIn.value(key.key()));
}

bool KeyRepeats::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (heldAs(*key) == Held::Pressed) {
        if (type == QEvent::KeyRelease) {
            m_cameUp.insert(key->key(), {key->timestamp(), key->nativeScanCode()});
            return false;
        }
        m_cameUp.remove(key->key());
        // A key that sets off a shortcut reaches its window only as the shortcut's question.
        if (!reaches(watched, m_wentDownIn.value(key->key()))) m_wentDownIn.insert(key->key(), windowOf(watched));
        return false;
    }
    if (m_strays != Strays::Refused || !isStray(watched, *key)) return false;
    // A shortcut asks the control with the keys first: a stray is claimed as no shortcut,
    // and comes back as the key press, which is refused.
    if (type == QEvent::ShortcutOverride) key->accept();
    return true;
}
