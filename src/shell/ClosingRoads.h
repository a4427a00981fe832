#pragma once
// The roads by which the operator or the desktop closes the program or one of its child
// windows, each led to the one close it stands for, so that every road commits what is
// typed and asks as the screens ask:
// - Ctrl+F4 closes the child window that has the keys, as its close box and its window
//   menu's 閉じる do (unloadForm / closeChildWindow), whatever the screen makes of F4. It
//   is taken here before any shortcut: the window menu of every child window names it for
//   its 閉じる, and a key that two shortcuts claim would reach neither. Held down, it
//   closes that one window: its repeats, as every key's, act only in the window it went
//   down in (the main window's KeyRepeats::Guard refuses the others before they come
//   here), and close nothing in the window that has the keys next;
// - Alt+F4 closes the main window, as its close box does, also where no window manager
//   takes the key;
// - logging out of the desktop (the session manager's commitDataRequest) closes the main
//   window, with its questions; a No, a Cancel or a refusal there cancels the logout;
// - the application quitting by another road while the main window is still shown ends
//   the program there (its windows asking, without the exit question, as nothing can stop
//   the quit any more). (Qt's own quit closes the shown windows first, so this is the
//   road of a quit that passed them by.)
// The main window's close box, the window manager's Alt+F4 and the menu's 終了 reach the
// main window's closeEvent directly.
#include <QObject>
#include <functional>

class QMdiArea;
class QSessionManager;
class QWidget;

class ClosingRoads final : public QObject {
public:
    // endUnasked: ends the program without the exit question, for the application quitting.
    ClosingRoads(QWidget* mainWindow, QMdiArea* area, std::function<void()> endUnasked);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void closeChildWithKeys();
    void sessionEnding(QSessionManager& manager);

    QWidget* m_main;
    QMdiArea* m_area;
};
