#include "platform/desktop/RuntimeFolder.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

QString userName() {
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name && *pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return QString::number(geteuid());
}

namespace {

// True when path is a folder owned by this user that nobody else may enter.
bool isPrivateFolder(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 0777) == 0700;
}

}  // namespace

void prepareRuntimeFolder() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
    const QString folder = QDir(QDir::tempPath()).filePath(QStringLiteral("runtime-") + userName());
    const QByteArray encoded = QFile::encodeName(folder);
    if (::mkdir(encoded.constData(), 0700) != 0 && errno != EEXIST) return;
    // A folder someone else made, or one others may enter, is not taken: Qt then says why.
    if (!isPrivateFolder(folder)) return;
    qputenv("XDG_RUNTIME_DIR", encoded);
}

QString runtimeFolder() {
    const QString named = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!named.isEmpty() && QFileInfo(named).isDir()) return named;
    return QDir::tempPath();
}
