#include "shell/ClosingRoads.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSessionManager>
#include <QShortcut>

#include "shell/ChildWindow.h"

ClosingRoads::ClosingRoads(QWidget* mainWindow, QMdiArea* area, std::function<void()> endUnasked)
    : QObject(mainWindow), m_main(mainWindow), m_area(area) {
    auto* closeChild = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4), mainWindow);
    connect(closeChild, &QShortcut::activated, this, &ClosingRoads::closeChildWithKeys);
    auto* closeMain = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), mainWindow);
    connect(closeMain, &QShortcut::activated, mainWindow, &QWidget::close);
    connect(qApp, &QGuiApplication::commitDataRequest, this, &ClosingRoads::sessionEnding, Qt::DirectConnection);
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this, endUnasked = std::move(endUnasked)] {
        if (m_main->isVisible()) endUnasked();
    });
}

void ClosingRoads::closeChildWithKeys() {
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
