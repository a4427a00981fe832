#pragma once
// The windows a screen opens of its own beside it (the class grid below 大会条件, the
// timetable of ﾌﾟﾛｸﾞﾗﾑﾀｲﾑ設定, the event list the swimmer screens pick from). What is
// typed in them belongs to the screen: whatever commits what is typed in the screen (a
// function key, a button, a command, every road that closes it) commits it in these
// windows too, through the same checks. A window that goes with its screen is closed by
// closing the screen, with the screen's questions, whichever road asked to close it.
#include <QList>

class QWidget;

enum class OwnedWindowClose {
    OnItsOwn,      // the window closes by itself, with its own questions
    WithItsOwner,  // closing the window closes its screen
};

// Makes `window` (the form shown in a window of its own) a window of `owner` (a screen),
// until either goes or disownWindow lets it go.
void ownWindow(QWidget* owner, QWidget* window, OwnedWindowClose close = OwnedWindowClose::OnItsOwn);
void disownWindow(QWidget* window);
// The windows `owner` opened of its own that are still there, in the order it opened them.
QList<QWidget*> ownedWindows(const QWidget* owner);
// The screen that closes in place of `window`, or nullptr when the window closes by itself.
QWidget* closingOwner(const QWidget* window);
