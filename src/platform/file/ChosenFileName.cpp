/*
 * Remembers a path together with the identity of the file under it at construction, and compares
 * that with the disk later. A writer uses the answer to replace the file or to move on through the
 * numbered names.
 */
#include "platform/file/ChosenFileName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

constexpr int kNumberedNames = 99;  // " (2)" to " (100)"

QString numberedName(const QString& fileName, int n) {
    if (n > kNumberedNames) return QString();
    const QFileInfo info(fileName);
    const QString number = QStringLiteral(" (%1)").arg(n + 1);
    const QString suffix = info.suffix();
    // Only the last extension is split off: "a.tar.gz" with n = 1 gives "a.tar (2).gz". A name
    // such as ".profile" has no base before its dot, so the number goes at the end: ".profile
    // (2)".
    if (suffix.isEmpty() || info.completeBaseName().isEmpty()) return fileName + number;
    return fileName.left(fileName.size() - suffix.size() - 1) + number + QLatin1Char('.') + suffix;
}

}  // namespace

ChosenFileName::ChosenFileName(const QString& path, OtherNames otherNames)
    : m_path(path), m_otherNames(std::move(otherNames)), m_standing(identityOf(path)) {}

ChosenFileName::ChosenFileName(const QString& path, OtherNames otherNames, std::optional<Identity> standing)
    : m_path(path), m_otherNames(std::move(otherNames)), m_standing(standing) {}

QString ChosenFileName::otherPath(int n) const {
    const QFileInfo info(m_path);
    const QString name = m_otherNames ? m_otherNames(n) : numberedName(info.fileName(), n);
    return name.isEmpty() ? QString() : info.dir().filePath(name);
}

// Reads the disk on each call; a new size or change time is enough to make it false.
bool ChosenFileName::standsAsChosen() const { return m_standing && identityOf(m_path) == m_standing; }

std::optional<ChosenFileName::Identity> ChosenFileName::identityOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
    return Identity{quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size), qint64(st.st_mtim.tv_sec),
                    qint64(st.st_mtim.tv_nsec)};
}
