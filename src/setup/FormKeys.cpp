#include "setup/FormKeys.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QWidget>

#include "platform/grid/SpreadGrid.h"
#include "shell/ChildWindow.h"

namespace {

bool isFunctionKey(int key) { return key >= Qt::Key_F1 && key <= Qt::Key_F35; }

// The window a control is in: its child window in the main window, or its own window.
QWidget* windowOf(QObject* receiver) {
    if (!receiver->isWidgetType()) return nullptr;
    for (auto* w = static_cast<QWidget*>(receiver); w; w = w->parentWidget())
        if (w->isWindow() || qobject_cast<QMdiSubWindow*>(w)) return w;
    return nullptr;
}

}  // namespace

FormKeys::FormKeys(QWidget* form, std::function<bool(int key)> handler, QList<int> keys)
    : QObject(form), m_form(form), m_handler(std::move(handler)), m_keys(std::move(keys)) {
    // The application hands a key press to its filters before the control it is for.
    QCoreApplication::instance()->installEventFilter(this);
    commitWhatIsTypedFirst(form);
}

bool FormKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease) {
        if (const auto* release = static_cast<QKeyEvent*>(event); !release->isAutoRepeat())
            m_wentDownIn.remove(release->key());
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    const auto* press = static_cast<QKeyEvent*>(event);
    const int key = press->key();
    // A key held down repeats where it went down: the window it closed or opened does not
    // hand its repeats on to the screen that has the keys next.
    if (!press->isAutoRepeat()) {
        m_wentDownIn.insert(key, windowOf(watched));
    } else if (isOwnControl(watched)) {
        const QPointer<QWidget> downIn = m_wentDownIn.value(key);
        if (!downIn || downIn != windowOf(watched)) return true;
    }
    // Ctrl+F4 is the main window's (it closes the child window), never the screen's F4.
    if (key == Qt::Key_F4 && (press->modifiers() & Qt::ControlModifier)) return false;
    if (!m_keys.contains(key) || !isOwnControl(watched)) return false;
    // A function key acts on the cell as typed; a refused cell keeps the keys.
    if (isFunctionKey(key) && !commitWhatIsTyped(m_form)) return true;
    return m_handler(key);
}

bool FormKeys::isOwnControl(QObject* receiver) const {
    if (!receiver->isWidgetType()) return false;
    for (auto* w = static_cast<QWidget*>(receiver); w; w = w->parentWidget()) {
        if (w == m_form) return true;
        if (w->isWindow() || w->findChild<FormKeys*>(QString(), Qt::FindDirectChildrenOnly)) return false;
    }
    return false;
}

bool closeScreen(QWidget* form) { return unloadForm(form); }

QLabel* twLabel(QWidget* parent, const QString& text, int left, int top) {
    auto* l = new QLabel(text, parent);
    l->move(tw(left), tw(top));
    l->adjustSize();
    return l;
}
