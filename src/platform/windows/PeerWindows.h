#pragma once
// The windows of other programs this program knows of (the scoreboard program's
// window, registered by the scoreboard link once it knows its process), kept as a
// tree in the order of registration: funFindWindow searches them.
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class PeerWindows {
public:
    struct Window {
        qint32 handle = 0;
        qint32 parent = 0;  // 0: a top-level window
        QString title;
        qint64 processId = 0;
        std::function<void()> bringToFront;  // may be empty
    };

    static PeerWindows& instance();

    // Registers a window and returns its handle (never 0).
    qint32 add(const QString& title, qint64 processId, std::function<void()> bringToFront = {},
               qint32 parent = 0);
    // Forgets a window and the windows inside it.
    void remove(qint32 handle);
    void setTitle(qint32 handle, const QString& title);

    // The windows directly inside parent (0: the top-level windows), in order.
    std::vector<Window> children(qint32 parent) const;
    // The window of a handle, or nothing.
    std::optional<Window> window(qint32 handle) const;

private:
    PeerWindows() = default;
    std::vector<Window> m_windows;
    qint32 m_nextHandle = 1;
};
