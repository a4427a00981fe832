#include "platform/profile/ProfileFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/file/WholeFile.h"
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

// The text of a value's bytes: up to a NUL, at most maxBytes.
QString valueText(const QByteArray& value, int maxBytes) {
    const qsizetype nul = value.indexOf('\0');
    return cp932::decode(cutBytes(nul < 0 ? value : value.left(nul), maxBytes));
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

QString readString(const QString& path, const QString& section, const QString& key, int maxBytes) {
    QFile file(resolveFileName(path));
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) return QString();
    const ProfileDocument document(file.readAll());
    const auto value = document.value(section, key);
    if (!value) return QString();
    return valueText(*value, maxBytes);
}

Section::Section(const QString& path, const QString& section) {
    QFile file(resolveFileName(path));
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) return;
    take(file.readAll(), section);
}

Section Section::ofText(const QByteArray& text, const QString& section) {
    Section read;
    read.take(text, section);
    return read;
}

void Section::take(const QByteArray& text, const QString& section) {
    const ProfileDocument document(text);
    for (const auto& [key, value] : document.keys(section)) {
        const QString folded = key.toCaseFolded();
        if (!m_values.contains(folded)) m_values.insert(folded, value);
    }
}

QString Section::value(const QString& key, int maxBytes) const {
    qsizetype begin = 0;
    qsizetype end = key.size();
    while (begin < end && (key[begin] == u' ' || key[begin] == u'\t')) ++begin;
    while (end > begin && (key[end - 1] == u' ' || key[end - 1] == u'\t')) --end;
    const auto found = m_values.constFind(key.mid(begin, end - begin).toCaseFolded());
    return found == m_values.constEnd() ? QString() : valueText(found.value(), maxBytes);
}

bool writeString(const QString& path, const QString& section, const QString& key, const QString& value) {
    return ProfileChange(path, section, key, value).commit();
}

ProfileChange::ProfileChange(const QString& path, const QString& section, const QString& key, const QString& value)
    : m_path(path), m_section(section), m_key(key), m_value(value) {
    m_readable = read();
}

bool ProfileChange::read() {
    if (m_path.isEmpty()) return false;
    const QString target = resolveFileName(m_path);
    // The file as it stands before it is read, the one this change may replace; no other
    // name: a file that appears under the name meanwhile is read again instead.
    m_chosen.emplace(target, [](int) { return QString(); });
    const QFileInfo info(target);
    if (info.isDir() || isReadOnlyFile(info)) return false;
    QByteArray old;
    if (info.exists()) {
        QFile current(target);
        if (!current.open(QIODevice::ReadOnly)) return false;  // never overwrite what we can't keep
        old = current.readAll();
    }
    ProfileDocument document(old);
    document.setValue(m_section, m_key, m_value);
    m_bytes = document.toBytes();
    return true;
}

bool ProfileChange::commit() {
    // Another writer can put its file there between a read and the rename at most this
    // many times in a row before the change gives up.
    constexpr int kReads = 20;
    for (int reads = 1; m_readable; ++reads) {
        if (writeWholeFile(*m_chosen, m_bytes)) return true;
        // A failure with the file read still there, or none put in its place, is no
        // other writer's.
        if (m_chosen->standsAsChosen() || !QFileInfo::exists(m_chosen->path()) || reads == kReads) return false;
        m_readable = read();
    }
    return false;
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
