#include "maintenance/MeetFileWork.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "maintenance/DBCheck.h"
#include "platform/db/DbError.h"
#include "platform/db/LockFile.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"

namespace {

constexpr off_t kClaimByte = 1;  // the open byte is 0; table and row bytes lie far above
// How often a claim is tried again on a lock file removed under it by the job before.
constexpr int kClaimAttempts = 8;

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

void setError(QString* error, const QString& text) {
    if (error) *error = text;
}

bool syncPath(const QString& path, int flags) {
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

QString journalOf(const QString& path) { return path + QStringLiteral("-journal"); }

// A byte copy beside the target, renamed over it when whole.
bool copyFile(const QString& file, const QString& copy, QString* error) {
    const QFileInfo target(copy);
    const QString temp = target.absoluteDir().filePath(
        QStringLiteral(".%1.%2.tmp").arg(target.fileName(), QUuid::createUuid().toString(QUuid::Id128)));
    if (!QFile::copy(file, temp)) {
        setError(error, QStringLiteral("%1 を %2 に複写できません。").arg(file, copy));
        QFile::remove(temp);
        return false;
    }
    if (!syncFile(temp) || ::rename(QFile::encodeName(temp).constData(), QFile::encodeName(copy).constData()) != 0) {
        setError(error, QStringLiteral("%1: %2").arg(copy, systemError()));
        QFile::remove(temp);
        return false;
    }
    return true;
}

}  // namespace

bool removeDatabaseFile(const QString& path, QString* error) {
    for (const QString& file : {journalOf(path), path}) {
        if (!QFileInfo::exists(file)) continue;
        QFile f(file);
        if (!f.remove()) {
            setError(error, QStringLiteral("%1: %2").arg(file, f.errorString()));
            return false;
        }
    }
    return true;
}

void removeWorkFile(const QString& path) {
    removeDatabaseFile(path);
    QFile::remove(LockFile::pathFor(path));
}

bool syncFile(const QString& path) { return syncPath(path, O_RDONLY); }

bool syncFolder(const QString& folder) { return syncPath(folder, O_RDONLY | O_DIRECTORY); }

bool keepCopy(const QString& file, const QString& copy, QString* error) {
    if (!removeDatabaseFile(copy, error)) return false;
    const QByteArray from = QFile::encodeName(file);
    const QByteArray to = QFile::encodeName(copy);
    if (::link(from.constData(), to.constData()) != 0 && !copyFile(file, copy, error)) return false;
    if (!syncFolder(QFileInfo(copy).absolutePath())) {
        setError(error, QStringLiteral("%1: %2").arg(copy, systemError()));
        return false;
    }
    return true;
}

bool replaceFile(const QString& newFile, const QString& target, QString* error) {
    if (::rename(QFile::encodeName(newFile).constData(), QFile::encodeName(target).constData()) != 0) {
        setError(error, QStringLiteral("%1 → %2: %3").arg(newFile, target, systemError()));
        return false;
    }
    if (!syncFolder(QFileInfo(target).absolutePath())) {
        setError(error, QStringLiteral("%1: %2").arg(target, systemError()));
        return false;
    }
    return true;
}

QString databaseFileFault(const QString& path, int expectedCheck) {
    try {
        Workspace ws;
        Database db = ws.OpenDatabase(path, false, true);
        const int check = checkDatabase(db);
        db.Close();
        if (check != expectedCheck)
            return QStringLiteral("%1 の構造が正しくありません（構造チェックの結果 %2）。").arg(path).arg(check);
        return QString();
    } catch (const DbError& e) {
        return QStringLiteral("%1: [%2]%3").arg(path).arg(e.number()).arg(e.description());
    }
}

WorkFileClaim::WorkFileClaim(const QString& workFile) {
    // The job that held the claim removes its lock file as it lets go: a claim taken on
    // the file it removed is taken again on the file now at that path.
    for (int attempt = 0; attempt < kClaimAttempts; ++attempt) {
        m_lock = std::make_unique<LockFile>(workFile);
        if (!m_lock->writable()) return;
        const LockFile::Result locked = m_lock->lock(kClaimByte, true);
        m_heldElsewhere = locked == LockFile::Result::HeldByOther || locked == LockFile::Result::HeldInThisProcess;
        if (locked != LockFile::Result::Taken) return;
        if (m_lock->stillAtPath()) {
            m_taken = true;
            return;
        }
        m_lock->unlock(kClaimByte);
    }
}

QString WorkFileClaim::problem() const {
    if (m_taken) return QString();
    const QString path = QDir::toNativeSeparators(m_lock->path());
    if (m_heldElsewhere) return path + QStringLiteral(": 他の処理が使用しています。");
    return path + QStringLiteral(": ") + m_lock->problem();
}

WorkFileClaim::~WorkFileClaim() {
    if (!m_taken) return;
    // Removed while still held: whoever opens it from here on meets the claim or no file.
    QFile::remove(m_lock->path());
    m_lock->unlock(kClaimByte);
}
