#pragma once
// The lock file beside a database file ("<file>.lock"), on which terminals
// take open-file-description byte-range locks: byte 0 for the open file
// (shared for a shared open, exclusive for an exclusive one), one pair of bytes
// per table for deny-read and deny-write opens, and one byte per row for
// pessimistic edits. Locks of two connections conflict even within one process,
// so two connections in one test stand for two terminals. The kernel frees the
// locks of a process that dies.
#include <QList>
#include <QString>
#include <sys/types.h>

#include "platform/db/DbError.h"

class LockFile {
public:
    // Opens the lock file for reading and writing, creating it with the
    // permission bits of the database file (set explicitly, whatever the
    // umask); a lock file that cannot be written is opened for reading, which
    // serves shared locks only.
    explicit LockFile(const QString& databasePath);
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    static QString pathFor(const QString& databasePath);

    // Whether shared locks, and exclusive ones, can be taken on this file.
    bool usable() const { return m_fd >= 0; }
    bool writable() const { return m_fd >= 0 && m_writable; }
    // Why the lock file could not be opened for writing (the system's text), "" when it could.
    QString problem() const { return m_problem; }
    QString path() const { return m_path; }
    // Whether the file this object has open is still the one its path names: false once
    // the file has been removed (and perhaps made again) since it was opened.
    bool stillAtPath() const;
    // The refusal of a database whose lock file does not serve the locks asked for.
    static DbError unavailable(const QString& databasePath, const QString& problem);
    // Gives a lock file this object created the database file's permission bits
    // (for a database file created after its lock file).
    void matchDatabasePermissions(const QString& databasePath);

    // Unavailable: the lock file does not serve a lock of that kind (see
    // usable() and writable()); such a lock is never taken in a weaker form.
    enum class Result { Taken, HeldByOther, HeldInThisProcess, Unavailable };
    // Takes the byte (counted: taken n times, released after n releases).
    // HeldByOther also tells whether the other holder's lock is exclusive.
    Result lock(off_t offset, bool exclusive, bool* otherExclusive = nullptr);
    void unlock(off_t offset);
    // Releases each of the bytes once (as unlock does, in as few calls as it can).
    void unlock(const QList<off_t>& offsets);
    // Whether another holder's lock keeps a lock of that kind from being taken
    // (on any of `length` bytes from offset on).
    Result probe(off_t offset, bool exclusive, off_t length = 1) const;

    static constexpr off_t kOpenByte = 0;
    static off_t tableReadByte(const QString& table);
    static off_t tableWriteByte(const QString& table) { return tableReadByte(table) + 1; }
    // Taken shared by a write transaction that has read (or written) a table, until it ends:
    // a deny-read (deny-write) open of another terminal meanwhile is refused.
    static off_t tableUseByte(const QString& table, bool writes);
    static off_t rowByte(const QString& table, qint64 rowid);
    // The same byte from the table's key (rowKeyOf), for the rows of one table in turn.
    static quint64 rowKeyOf(const QString& table);
    static off_t rowByte(quint64 tableKey, qint64 rowid);

private:
    bool heldInThisProcess(off_t offset) const;

    int m_fd = -1;
    bool m_writable = false;  // a lock file opened read-only takes shared locks only
    bool m_created = false;   // this object created the file
    QString m_path;
    QString m_problem;
};
