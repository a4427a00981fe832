#include "platform/db/LockFile.h"

#include <algorithm>
#include <charconv>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMultiHash>
#include <QMutex>

#include "platform/db/IdentifierFold.h"
#include "platform/db/TextMap.h"

namespace {

// Which lock files of this process hold which bytes, to tell "another
// connection of this program" (3188) from "another terminal". Connections of other
// threads (the meet list reads its meets side by side) keep theirs here too: every
// use holds the mutex.
struct ProcessLocks {
    QMutex mutex;
    QHash<const LockFile*, QHash<off_t, int>> held;  // per lock file: byte -> count
    QHash<const LockFile*, QString> paths;
};
// Never destroyed: a database left open until the program's globals go (gdbMain)
// still finds it when it closes, whatever order the globals are destroyed in.
ProcessLocks& processLocks() {
    static auto* p = new ProcessLocks;
    return *p;
}

constexpr quint64 kFnvBasis = 1469598103934665603ULL;

quint64 fnv1a(const char* bytes, size_t size, quint64 h = kFnvBasis) {
    for (size_t i = 0; i < size; ++i) {
        h ^= quint8(bytes[i]);
        h *= 1099511628211ULL;
    }
    return h;
}

quint64 fnv1a(const QByteArray& bytes, quint64 h = kFnvBasis) { return fnv1a(bytes.constData(), size_t(bytes.size()), h); }

// The hash of a table's folded name and what follows from it, kept per name as given:
// a statement asks for its tables' bytes each time it runs.
template <typename Make>
quint64 keptPerName(TextMap<quint64>& kept, const QString& table, Make make) {
    auto it = kept.find(table);
    if (it != kept.end()) return it->second;
    const quint64 h = make();
    if (kept.size() >= 1024) kept.clear();
    kept.emplace(table, h);
    return h;
}

bool setLock(int fd, short type, off_t offset) {
    struct flock fl = {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = offset;
    fl.l_len = 1;
    return fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

}  // namespace

QString LockFile::pathFor(const QString& databasePath) { return databasePath + QStringLiteral(".lock"); }

namespace {

// The permission bits a new lock file gets: those of the database file, so that
// whoever may write the meet may lock it (group-writable when the meet is);
// for a database file not yet there, what a new file gets under the umask.
mode_t lockFileMode(const QString& databasePath) {
    struct stat st = {};
    if (::stat(QFile::encodeName(databasePath).constData(), &st) == 0) return st.st_mode & 0666;
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

LockFile::LockFile(const QString& databasePath) {
    m_path = QFileInfo(pathFor(databasePath)).absoluteFilePath();
    QByteArray p = QFile::encodeName(m_path);
    const mode_t mode = lockFileMode(QFileInfo(databasePath).absoluteFilePath());
    m_fd = ::open(p.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (m_fd >= 0) {
        m_created = true;
        ::fchmod(m_fd, mode);
    } else if (errno == EEXIST) {
        m_fd = ::open(p.constData(), O_RDWR | O_CLOEXEC);
    }
    m_writable = m_fd >= 0;
    if (m_fd < 0) {
        m_problem = QString::fromLocal8Bit(std::strerror(errno));
        m_fd = ::open(p.constData(), O_RDONLY | O_CLOEXEC);
        struct stat st = {};
        if (m_fd >= 0 && (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode))) {
            ::close(m_fd);  // a folder or device of that name takes no locks
            m_fd = -1;
        }
    }
    QMutexLocker guard(&processLocks().mutex);
    processLocks().paths.insert(this, m_path);
}

DbError LockFile::unavailable(const QString& databasePath, const QString& problem) {
    const QString absolute = QFileInfo(databasePath).absoluteFilePath();
    return DbError(dberr::LockFileUnavailable,
                   QStringLiteral("データベース '%1' をロックできません。ロック ファイル '%2' に書き込めません (%3)。"
                                  "フォルダとロック ファイルには、大会データを使うすべての利用者の書き込み権限が必要です。")
                       .arg(absolute, pathFor(absolute), problem));
}

bool LockFile::stillAtPath() const {
    struct stat open = {};
    struct stat named = {};
    return m_fd >= 0 && ::fstat(m_fd, &open) == 0 && ::stat(QFile::encodeName(m_path).constData(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

void LockFile::matchDatabasePermissions(const QString& databasePath) {
    if (m_fd < 0 || !m_created) return;
    struct stat st = {};
    if (::stat(QFile::encodeName(databasePath).constData(), &st) == 0) ::fchmod(m_fd, st.st_mode & 0666);
}

LockFile::~LockFile() {
    {
        QMutexLocker guard(&processLocks().mutex);
        processLocks().held.remove(this);
        processLocks().paths.remove(this);
    }
    if (m_fd >= 0) ::close(m_fd);  // frees every lock of this description
}

off_t LockFile::tableReadByte(const QString& table) {
    thread_local TextMap<quint64> kept;
    const quint64 h = keptPerName(kept, table, [&] { return fnv1a(foldIdentifier(table).toUtf8()); });
    return off_t(0x100000000LL + off_t(h % 0x40000000ULL) * 2);
}

off_t LockFile::tableUseByte(const QString& table, bool writes) {
    // The same slot as the table's deny bytes, in a range of its own.
    return tableReadByte(table) + off_t(0x100000000LL) + (writes ? 1 : 0);
}

quint64 LockFile::rowKeyOf(const QString& table) {
    thread_local TextMap<quint64> kept;
    return keptPerName(kept, table, [&] { return fnv1a(foldIdentifier(table).toUtf8() + ':'); });
}

off_t LockFile::rowByte(quint64 tableKey, qint64 rowid) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, rowid).ptr;
    const quint64 h = fnv1a(digits, size_t(end - digits), tableKey);
    return off_t(0x10000000000LL + off_t(h % 0x10000000000ULL));
}

off_t LockFile::rowByte(const QString& table, qint64 rowid) { return rowByte(rowKeyOf(table), rowid); }

bool LockFile::heldInThisProcess(off_t offset) const {
    ProcessLocks& p = processLocks();
    QMutexLocker guard(&p.mutex);
    for (auto it = p.held.constBegin(); it != p.held.constEnd(); ++it) {
        if (it.key() == this) continue;
        if (p.paths.value(it.key()) == m_path && it.value().value(offset) > 0) return true;
    }
    return false;
}

LockFile::Result LockFile::lock(off_t offset, bool exclusive, bool* otherExclusive) {
    if (m_fd < 0 || (exclusive && !m_writable)) return Result::Unavailable;
    {
        QMutexLocker guard(&processLocks().mutex);
        int& count = processLocks().held[this][offset];
        if (count > 0) {
            ++count;
            return Result::Taken;
        }
        if (setLock(m_fd, exclusive ? F_WRLCK : F_RDLCK, offset)) {
            count = 1;
            return Result::Taken;
        }
        processLocks().held[this].remove(offset);
    }
    if (otherExclusive) {
        struct flock fl = {};
        fl.l_type = F_RDLCK;
        fl.l_whence = SEEK_SET;
        fl.l_start = offset;
        fl.l_len = 1;
        *otherExclusive = fcntl(m_fd, F_OFD_GETLK, &fl) == 0 && fl.l_type == F_WRLCK;
    }
    return heldInThisProcess(offset) ? Result::HeldInThisProcess : Result::HeldByOther;
}

void LockFile::unlock(off_t offset) {
    if (m_fd < 0) return;
    QMutexLocker guard(&processLocks().mutex);
    auto& mine = processLocks().held[this];
    auto it = mine.find(offset);
    if (it == mine.end()) return;
    if (--it.value() > 0) return;
    mine.erase(it);
    setLock(m_fd, F_UNLCK, offset);
}

void LockFile::unlock(const QList<off_t>& offsets) {
    if (m_fd < 0 || offsets.isEmpty()) return;
    QMutexLocker guard(&processLocks().mutex);
    auto& mine = processLocks().held[this];
    QList<off_t> freed;
    for (off_t offset : offsets) {
        auto it = mine.find(offset);
        if (it == mine.end()) continue;
        if (--it.value() > 0) continue;
        mine.erase(it);
        freed.append(offset);
    }
    if (freed.isEmpty()) return;
    const auto [low, high] = std::minmax_element(freed.cbegin(), freed.cend());
    const off_t first = *low;
    const off_t last = *high;
    // One call frees them all when no byte this file still holds lies between them.
    const bool oneRange = std::none_of(mine.keyBegin(), mine.keyEnd(), [&](off_t held) { return held >= first && held <= last; });
    if (oneRange) {
        struct flock fl = {};
        fl.l_type = F_UNLCK;
        fl.l_whence = SEEK_SET;
        fl.l_start = first;
        fl.l_len = last - first + 1;
        fcntl(m_fd, F_OFD_SETLK, &fl);
        return;
    }
    for (off_t offset : freed) setLock(m_fd, F_UNLCK, offset);
}

LockFile::Result LockFile::probe(off_t offset, bool exclusive, off_t length) const {
    if (m_fd < 0) return Result::Unavailable;
    struct flock fl = {};
    fl.l_type = exclusive ? F_WRLCK : F_RDLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = offset;
    fl.l_len = length;
    if (fcntl(m_fd, F_OFD_GETLK, &fl) != 0 || fl.l_type == F_UNLCK) return Result::Taken;
    // The first byte of the range that the holder's lock covers.
    const off_t held = std::max(offset, fl.l_start);
    return heldInThisProcess(held) ? Result::HeldInThisProcess : Result::HeldByOther;
}
