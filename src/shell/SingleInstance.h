#pragma once
// Keeps the program to one running copy per user: a lock file in the user's runtime
// folder, held for as long as the object lives. A copy that finds the lock held by a
// running process is the second one.
#include <QLockFile>
#include <QString>

class SingleInstance {
public:
    explicit SingleInstance(const QString& lockPath = defaultLockPath());
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this copy now holds the lock (it is the only one running). A lock left
    // by a copy that ended without releasing it is taken over.
    bool tryAcquire();
    bool held() const { return m_lock.isLocked(); }

    // "miora.lock" in the runtime folder (XDG_RUNTIME_DIR), or in the temporary
    // folder where the system has no runtime folder.
    static QString defaultLockPath();

private:
    QLockFile m_lock;
};
