/*
 * Resolves the two places a run can keep its files, and points TMPDIR at a fresh folder on one of
 * them for as long as an object lives. An environment variable that is unset or empty gives way to
 * the built-in folder. The file system found under the base is compared with what the label
 * promises.
 */
#include "MeetStorage.h"

#include <QCoreApplication>
#include <QDir>
#include <QStorageInfo>
#include <stdexcept>

namespace {

bool isMemoryFileSystem(const QString& type) { return type == u"tmpfs" || type == u"ramfs"; }

QString folderFrom(const char* variable, const QString& fallback) {
    const QString chosen = qEnvironmentVariable(variable);
    return chosen.isEmpty() ? fallback : chosen;
}

}  // namespace

QString MeetStorage::fileSystem() const { return QString::fromLatin1(QStorageInfo(base).fileSystemType()); }

QString MeetStorage::mismatch() const {
    const bool memory = isMemoryFileSystem(fileSystem());
    // Every label but exactly "disk" is held to be in memory, so this text must match the one
    // diskStorage() sets.
    const bool wantMemory = label != u"disk";
    if (memory == wantMemory) return QString();
    return wantMemory ? QStringLiteral("not in memory: its figures include the disk's sync")
                      : QStringLiteral("in memory: its figures show no disk sync");
}

MeetStorage diskStorage() {
    const QString base =
        folderFrom("MIORA_BENCH_DISK", QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("bench-meets")));
    // The folder must exist before a temporary one can be made inside it.
    QDir().mkpath(base);
    return {QStringLiteral("disk"), base};
}

MeetStorage ramDiskStorage() { return {QStringLiteral("RAM disk"), folderFrom("MIORA_BENCH_RAMDISK", QStringLiteral("/dev/shm"))}; }

TemporaryFolderOn::TemporaryFolderOn(const MeetStorage& storage) {
    m_dir = std::make_unique<QTemporaryDir>(QDir(storage.base).filePath(QStringLiteral("miora-bench-XXXXXX")));
    if (!m_dir->isValid())
        throw std::runtime_error(("cannot make a folder on the " + storage.label + " in " + storage.base).toStdString());
    // Kept apart from the value, because qgetenv gives an empty array both for an unset TMPDIR and
    // for an empty one.
    m_hadPrevious = qEnvironmentVariableIsSet("TMPDIR");
    m_previous = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(m_dir->path()));
}

// This body runs before m_dir is destroyed, so TMPDIR has its old value again by the time the
// folder is removed.
TemporaryFolderOn::~TemporaryFolderOn() {
    if (m_hadPrevious)
        qputenv("TMPDIR", m_previous);
    else
        qunsetenv("TMPDIR");
}
