#include "platform/profile/ProfileFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "platform/text/Cp932.h"
#include "platform/profile/ProfileDocument.h"

namespace profile {

namespace {

// The first maxBytes bytes; a lead byte whose second byte falls beyond becomes a blank.
QByteArray cutBytes(const QByteArray& bytes, int maxBytes) {
    if (bytes.size() <= maxBytes) return bytes;
    qsizetype i = 0;
    while (i < maxBytes) {
        if (cp932::isLeadByte(static_cast<unsigned char>(bytes[i]))) {
            if (i + 1 >= maxBytes) return bytes.left(i) + ' ';
            i += 2;
        } else {
            ++i;
        }
    }
    return bytes.left(i);
}

// A file whose mode grants write permission to nobody is read-only for us, also
// when running with rights that would let us write it anyway (the current user's
// own permission is left out of the test for that reason).
bool isReadOnlyFile(const QFileInfo& info) {
    constexpr QFile::Permissions anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return info.exists() && !(info.permissions() & anyWrite);
}

}  // namespace

QString resolveFileName(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || info.exists()) return path;
    const QDir folder = info.dir();
    const QStringList names = folder.entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System |
                                               QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (QString::compare(name, info.fileName(), Qt::CaseInsensitive) == 0)
            return folder.filePath(name);
    }
    return path;
}

ProfileDocument readDocument(const QString& path) {
    QFile file(resolveFileName(path));
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) return ProfileDocument();
    return ProfileDocument(file.readAll());
}

QString readString(const QString& path, const QString& section, const QString& key, int maxBytes) {
    return readString(readDocument(path), section, key, maxBytes);
}

QString readString(const ProfileDocument& document, const QString& section, const QString& key, int maxBytes) {
    const auto value = document.value(section, key);
    if (!value) return QString();
    const qsizetype nul = value->indexOf('\0');
    return cp932::decode(cutBytes(nul < 0 ? *value : value->left(nul), maxBytes));
}

bool writeString(const QString& path, const QString& section, const QString& key, const QString& value) {
    if (path.isEmpty()) return false;
    const QString target = resolveFileName(path);
    const QFileInfo info(target);
    if (info.isDir() || isReadOnlyFile(info)) return false;

    QByteArray old;
    if (info.exists()) {
        QFile current(target);
        if (!current.open(QIODevice::ReadOnly)) return false;  // never overwrite what we can't keep
        old = current.readAll();
    }
    ProfileDocument document(old);
    document.setValue(section, key, value);
    const QByteArray bytes = document.toBytes();

    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) return false;
    if (out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

QString windowsProfilePath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("win.ini"));
}

QString readWindowsProfile(const QString& section, const QString& key, int maxBytes) {
    return readString(windowsProfilePath(), section, key, maxBytes);
}

bool writeWindowsProfile(const QString& section, const QString& key, const QString& value) {
    const QString path = windowsProfilePath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    return writeString(path, section, key, value);
}

}  // namespace profile
