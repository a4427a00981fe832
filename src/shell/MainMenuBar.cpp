#include "shell/MainMenuBar.h"

#include <QActionEvent>

#include "shell/MenuBarStyle.h"

MainMenuBar::MainMenuBar(QWidget* parent) : QMenuBar(parent) {
    auto* titles = new MenuBarStyle;
    titles->setParent(this);
    setStyle(titles);
}

void MainMenuBar::changeEnabledStates(const std::function<void()>& change) {
    // A bar the platform shows as its own is told every change, as it is.
    m_enabling = !isNativeMenuBar();
    try {
        change();
    } catch (...) {
        m_enabling = false;
        throw;
    }
    m_enabling = false;
    update();
}

void MainMenuBar::actionEvent(QActionEvent* event) {
    // An enabled state is read when the bar is painted and when a title is chosen.
    if (m_enabling && event->type() == QEvent::ActionChanged) return;
    QMenuBar::actionEvent(event);
}
