#include "shell/MainMenuBar.h"

#include <QActionEvent>

MainMenuBar::MainMenuBar(QWidget* parent) : QMenuBar(parent) {}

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
