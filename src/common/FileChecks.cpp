#include "common/FileChecks.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <sys/stat.h>

bool funPathExists(const QString& path) { return !path.isEmpty() && QFileInfo::exists(path); }

qint16 funFileExist(const QString& path) {
    if (path.isEmpty()) return -1;
    struct stat attributes {};
    if (::stat(QFile::encodeName(path).constData(), &attributes) == 0) return 1;
    if (errno != ENOENT) return -1;
    // Not found: the file itself when its folder is there, else the path.
    return QFileInfo(QFileInfo(path).absolutePath()).isDir() ? 0 : -1;
}
