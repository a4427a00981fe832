/*
 * Keeps the known windows in one flat list, each entry naming its parent's handle, so the tree is
 * read by filtering; lookups return copies that stay valid when the list changes.
 */
#include "platform/windows/PeerWindows.h"

#include <algorithm>

PeerWindows& PeerWindows::instance() {
    static PeerWindows registry;
    return registry;
}

qint32 PeerWindows::add(const QString& title, qint64 processId, std::function<void()> bringToFront,
                        qint32 parent) {
    const qint32 handle = m_nextHandle++;
    m_windows.push_back(Window{handle, parent, title, processId, std::move(bringToFront)});
    return handle;
}

void PeerWindows::remove(qint32 handle) {
    // children returns a copy, so the recursive calls can erase from m_windows while this loop
    // runs. Inner windows go first, which leaves none with a forgotten parent.
    for (const Window& child : children(handle)) remove(child.handle);
    std::erase_if(m_windows, [handle](const Window& w) { return w.handle == handle; });
}

void PeerWindows::setTitle(qint32 handle, const QString& title) {
    for (Window& w : m_windows)
        if (w.handle == handle) w.title = title;
}

std::vector<PeerWindows::Window> PeerWindows::children(qint32 parent) const {
    std::vector<Window> out;
    std::copy_if(m_windows.begin(), m_windows.end(), std::back_inserter(out),
                 [parent](const Window& w) { return w.parent == parent; });
    return out;
}

std::optional<PeerWindows::Window> PeerWindows::window(qint32 handle) const {
    const auto it = std::find_if(m_windows.begin(), m_windows.end(),
                                 [handle](const Window& w) { return w.handle == handle; });
    if (it == m_windows.end()) return std::nullopt;
    return *it;
}
