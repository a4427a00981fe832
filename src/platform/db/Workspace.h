#pragma once
// The workspace: opens and creates database files and carries the one
// transaction of the program. BeginTrans nests: the first level is a
// transaction, the inner ones are savepoints; an inner Rollback drops only the
// inner work. A transaction covers every database of the workspace that is used
// while it is pending: each database begins it (BEGIN IMMEDIATE) at its first
// statement inside it, so while one terminal's transaction writes, another
// terminal's first statement inside its own transaction is refused with 3260
// (after the busy timeout), and its autocommit writes are too. Reads outside
// transactions go on meanwhile.
// A handle: copies share one workspace. Use Transaction (Transaction.h) for
// the scoped form that rolls back on every path that does not commit.
#include <QString>
#include <memory>

#include "platform/db/Database.h"

struct WorkspaceState;

class Workspace {
public:
    Workspace();

    // Opens a database file: shared (others may open it too) or exclusive (a
    // second opener is refused: 3356 when the file is held exclusively, 3045
    // when an exclusive open meets other openers); read-only or read-write.
    // 3024 when there is no such file, 3343 when it is no database.
    Database OpenDatabase(const QString& path, bool exclusive = false, bool readOnly = false);
    // Creates a new, empty database file and opens it shared; 3204 when it exists.
    Database CreateDatabase(const QString& path);
    // Writes a compacted copy of a database into a new file (3204 when the new
    // file exists); the source must not be open elsewhere (3356/3045).
    static void CompactDatabase(const QString& source, const QString& target);

    void BeginTrans();
    void CommitTrans();  // 3034 without a transaction
    void Rollback();     // 3034 without a transaction
    int transactionLevel() const;

    // The engine's idle call ("free read locks"): nothing is left to free,
    // since no read statement outlives its call. Kept so callers read as before.
    void Idle() const {}

    // How long a statement waits for another terminal's lock before the lock
    // error comes back (milliseconds; applies to databases opened afterwards).
    void setBusyTimeout(int milliseconds);
    int busyTimeout() const;
    static constexpr int kDefaultBusyTimeoutMs = 500;

    bool operator==(const Workspace& o) const { return d == o.d; }

private:
    std::shared_ptr<WorkspaceState> d;
};
