/*
 * Searches the known peer windows depth first for a piece of a title, and starts a program only
 * when no window turns up to be reused. funFindWindow upper-cases the piece once, and the
 * recursion passes it down unchanged.
 */
#include "common/Programs.h"

#include "platform/process/ProcessLauncher.h"
#include "platform/windows/PeerWindows.h"

qint32 funFindChildWindow(qint32 parent, const QString& upperPiece) {
    for (const PeerWindows::Window& child : PeerWindows::instance().children(parent)) {
        if (const qint32 inner = funFindChildWindow(child.handle, upperPiece)) return inner;
        // Tested after the descent, so the inner windows of an untitled window are still searched.
        if (child.title.isEmpty()) continue;
        if (child.title.toUpper().contains(upperPiece)) return child.handle;
    }
    return 0;
}

qint32 funFindWindow(const QString& piece) { return funFindChildWindow(0, piece.toUpper()); }

qint32 funRunProgram(const QString& commandLine, const QString& title, bool wait, qint16 windowStyle) {
    Q_UNUSED(windowStyle);  // the desktop decides how a new window shows
    const QString command = commandLine.trimmed();
    // An empty title must skip the search, since it would match the first titled window and
    // nothing would be started.
    if (!title.isEmpty()) {
        if (const qint32 handle = funFindWindow(title)) {
            // A copy: bringing the window forward may change the registry.
            const auto found = PeerWindows::instance().window(handle);
            if (found->bringToFront) found->bringToFront();
            return static_cast<qint32>(found->processId);
        }
    }
    return static_cast<qint32>(process::startCommandLine(command, wait));
}
