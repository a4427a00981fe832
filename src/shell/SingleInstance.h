#pragma once
// Keeps the program to one running copy per desktop: a lock file in the user's runtime
// folder, named after the display the program shows its windows on, held for as long as
// the object lives. A copy that finds the lock held by a running process is the second
// one on that desktop; a copy on another display (another desktop session of the same
// user, a remote display) takes a lock of its own.
#include <QLockFile>
#include <QString>

class SingleInstance {
public:
    explicit SingleInstance(const QString& lockPath = defaultLockPath());
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this copy now holds the lock (it is the only one running on this
    // desktop). A lock left by a copy that ended without releasing it is taken over.
    bool tryAcquire();
    bool held() const { return m_lock.isLocked(); }

    // "miora-<user>-<desktop>.lock" in the runtime folder, the desktop as desktopKey()
    // gives it for the platform and display in use.
    static QString defaultLockPath();

    // The desktop a copy shows its windows on, as a file-name part: "x11-0" for the X
    // display ":0" (or ":0.0", "unix:0"), "x11-host-10" for "host:10.0", the Wayland
    // socket's name ("wayland-0"), or the platform's own name where it has no display
    // ("offscreen").
    static QString desktopKey(const QString& platformName, const QString& x11Display,
                              const QString& waylandDisplay);

private:
    QLockFile m_lock;
};
