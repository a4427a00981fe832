/*
 * Turns the platform, display and user into a lock file name and takes that lock without waiting.
 * The Qt platform name decides which display variable counts, since a session can set both DISPLAY
 * and WAYLAND_DISPLAY. Text from outside goes through fileNamePart(), so no slash or colon reaches
 * the name. The default path needs a running QGuiApplication: before that the platform name is
 * empty and the key falls back to "desktop".
 */
#include "shell/SingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>

#include "platform/desktop/RuntimeFolder.h"

namespace {

// Letters, digits, "-", "_" and "." are kept; anything else becomes "_".
QString fileNamePart(const QString& text) {
    QString out = text;
    static const QRegularExpression other(QStringLiteral("[^A-Za-z0-9._-]"));
    out.replace(other, QStringLiteral("_"));
    return out;
}

// ":0.1" -> "0", "host:10.0" -> "host-10", "unix:0" -> "0".
QString x11DisplayPart(const QString& display) {
    const qsizetype colon = display.lastIndexOf(u':');
    if (colon < 0) return fileNamePart(display);
    QString host = display.left(colon);
    QString number = display.mid(colon + 1);
    if (const qsizetype dot = number.indexOf(u'.'); dot >= 0) number.truncate(dot);
    // "unix:0" and ":0" are the same display and must share one key, or each would get its own
    // lock.
    if (host == u"unix") host.clear();
    return host.isEmpty() ? fileNamePart(number) : fileNamePart(host) + u'-' + fileNamePart(number);
}

}  // namespace

SingleInstance::SingleInstance(const QString& lockPath) : m_lock(lockPath) {
    // Only a dead holder makes a lock stale, never its age.
    m_lock.setStaleLockTime(0);
}

bool SingleInstance::tryAcquire() {
    if (m_lock.isLocked()) return true;
    return m_lock.tryLock(0);
}

QString SingleInstance::desktopKey(const QString& platformName, const QString& x11Display,
                                   const QString& waylandDisplay) {
    // The variable may hold a full socket path; only its last part is used, so "/tmp/wayland-1"
    // gives "wayland-1".
    if (platformName.startsWith(u"wayland") && !waylandDisplay.isEmpty())
        return fileNamePart(QFileInfo(waylandDisplay).fileName());
    if (platformName == u"xcb" && !x11Display.isEmpty()) return QStringLiteral("x11-") + x11DisplayPart(x11Display);
    return fileNamePart(platformName.isEmpty() ? QStringLiteral("desktop") : platformName);
}

QString SingleInstance::defaultLockPath() {
    const QString desktop = desktopKey(QGuiApplication::platformName(), qEnvironmentVariable("DISPLAY"),
                                       qEnvironmentVariable("WAYLAND_DISPLAY"));
    return QDir(runtimeFolder()).filePath(QStringLiteral("miora-") + fileNamePart(userName()) + u'-' + desktop +
                                          QStringLiteral(".lock"));
}
