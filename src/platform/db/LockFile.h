#pragma once
// The lock file beside a database file ("<file>.lock"), on which terminals
// take open-file-description byte-range locks: byte 0 for the open file
// (shared for a shared open, exclusive for an exclusive one), one pair of bytes
// per table for deny-read and deny-write opens, and one byte per row for
// pessimistic edits. Locks of two connections conflict even within one process,
// so two connections in one test stand for two terminals. The kernel frees the
// locks of a process that dies.
#include <QString>
#include <sys/types.h>

class LockFile {
public:
    explicit LockFile(const QString& databasePath);
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    static QString pathFor(const QString& databasePath);

    // False when the lock file could not be opened (a read-only folder): no
    // locks are taken then and none conflict.
    bool usable() const { return m_fd >= 0; }

    enum class Result { Taken, HeldByOther, HeldInThisProcess };
    // Takes the byte (counted: taken n times, released after n releases).
    // HeldByOther also tells whether the other holder's lock is exclusive.
    Result lock(off_t offset, bool exclusive, bool* otherExclusive = nullptr);
    void unlock(off_t offset);
    // Whether another holder's lock keeps a lock of that kind from being taken.
    Result probe(off_t offset, bool exclusive) const;

    static constexpr off_t kOpenByte = 0;
    static off_t tableReadByte(const QString& table);
    static off_t tableWriteByte(const QString& table) { return tableReadByte(table) + 1; }
    static off_t rowByte(const QString& table, qint64 rowid);

private:
    bool heldInThisProcess(off_t offset) const;

    int m_fd = -1;
    bool m_writable = false;  // a lock file opened read-only takes shared locks only
    QString m_path;
};
