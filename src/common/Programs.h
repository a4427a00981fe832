#pragma once
// Starting other programs and finding their windows among the known peer windows
// (platform/windows/PeerWindows.h).
#include <QString>

// Window show codes of the programs started.
enum WindowStyle : qint16 {
    vbNormalFocus = 1,
    vbMinimizedFocus = 2,
};

// When title is not empty and a known window's title contains it, brings that
// window to the front and returns its process id, starting nothing. Otherwise
// starts the command line (trimmed) and returns the new process id; with wait,
// returns once the program has ended, the event loop running meanwhile. 0 when
// the program could not be started. The window style is a wish the desktop may
// not grant.
qint32 funRunProgram(const QString& commandLine, const QString& title, bool wait, qint16 windowStyle);

// The handle of the first known window whose title contains piece, ignoring
// letter case (a window's inner windows are searched before the window itself);
// 0 when none. An empty piece matches the first window that has a title.
qint32 funFindWindow(const QString& piece);

// The search of funFindWindow below the window parent (0: all windows), with the
// piece already in upper case.
qint32 funFindChildWindow(qint32 parent, const QString& upperPiece);
