#pragma once

#include <QMenuBar>
#include <functional>

// The main window's menu bar. Its titles are measured when they are added, renamed,
// shown or hidden; a change of their enabled states alone changes no title's size, so
// that the menus opened and closed with a meet are enabled or disabled together and
// the bar is only repainted.
class MainMenuBar final : public QMenuBar {
public:
    explicit MainMenuBar(QWidget* parent = nullptr);

    // Runs change, which enables or disables the bar's titles and nothing else, and
    // repaints the bar once.
    void changeEnabledStates(const std::function<void()>& change);

protected:
    void actionEvent(QActionEvent* event) override;

private:
    bool m_enabling = false;
};
