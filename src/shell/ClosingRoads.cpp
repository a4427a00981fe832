/*
 * Leads the ways of leaving to their closing code: an application-wide event filter takes Ctrl+F4
 * before the focused widget sees it, while Alt+F4, session end and quitting arrive through
 * connections made in the constructor.
 */
#include "shell/ClosingRoads.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSessionManager>
#include <QShortcut>

#include "shell/ChildWindow.h"

ClosingRoads::ClosingRoads(QWidget* mainWindow, QMdiArea* area, std::function<void()> endUnasked)
    : QObject(mainWindow), m_main(mainWindow), m_area(area) {
    qApp->installEventFilter(this);
    auto* closeMain = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), mainWindow);
    connect(closeMain, &QShortcut::activated, mainWindow, &QWidget::close);
    // Direct, since the session manager must have its answer before the signal returns.
    connect(qApp, &QGuiApplication::commitDataRequest, this, &ClosingRoads::sessionEnding, Qt::DirectConnection);
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this, endUnasked = std::move(endUnasked)] {
        // Once the main window has closed it is hidden, and endUnasked is not run.
        if (m_main->isVisible()) endUnasked();
    });
}

bool ClosingRoads::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F4 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier) return false;
    // A dialog is a window of its own, so its Ctrl+F4 passes through, as do key events sent to
    // objects that are no widgets.
    if (!watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != m_main) return false;
    // Claimed as no shortcut, it comes back as the key press.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    closeChildWithKeys();
    return true;
}

void ClosingRoads::closeChildWithKeys() {
    // Climbs from the focus to the nearest child window of this area; with none, nothing closes,
    // yet the key stays consumed.
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        auto* sub = qobject_cast<QMdiSubWindow*>(w);
        if (sub && sub->mdiArea() == m_area) {
            closeChildWindow(sub);
            return;
        }
    }
}

void ClosingRoads::sessionEnding(QSessionManager& manager) {
    // The operator answers the program's questions whether or not the session manager
    // grants its turn: what is typed is never dropped unasked.
    manager.allowsInteraction();
    if (!m_main->close()) manager.cancel();
    manager.release();
}
