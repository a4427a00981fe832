#include "shell/SingleInstance.h"

#include <QDir>
#include <QStandardPaths>

SingleInstance::SingleInstance(const QString& lockPath) : m_lock(lockPath) {
    // Only a dead holder makes a lock stale, never its age.
    m_lock.setStaleLockTime(0);
}

bool SingleInstance::tryAcquire() {
    if (m_lock.isLocked()) return true;
    return m_lock.tryLock(0);
}

QString SingleInstance::defaultLockPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("miora.lock"));
}
