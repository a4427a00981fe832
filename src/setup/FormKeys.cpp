#include "setup/FormKeys.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QWidget>

#include "platform/grid/SpreadGrid.h"
#include "shell/ChildWindow.h"

namespace {

bool isFunctionKey(int key) { return key >= Qt::Key_F1 && key <= Qt::Key_F35; }

}  // namespace

FormKeys::FormKeys(QWidget* form, std::function<bool(int key)> handler, QList<int> keys)
    : QObject(form), m_form(form), m_handler(std::move(handler)), m_keys(std::move(keys)) {
    // The application hands a key press to its filters before the control it is for.
    QCoreApplication::instance()->installEventFilter(this);
    commitWhatIsTypedFirst(form);
}

bool FormKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* press = static_cast<QKeyEvent*>(event);
    const int key = press->key();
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
