/*
 * Opens, creates and compacts database files and steers nested transactions across the open ones.
 * The shared state holds a depth counter and weak references to the connections; BeginTrans only
 * raises the counter, and commit and rollback reach the databases whose own depth shows that they
 * joined the level.
 */
#include "platform/db/Workspace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include "platform/db/DbConnection.h"
#include "platform/db/DbError.h"
#include "platform/db/WorkspaceState.h"

Workspace::Workspace() : d(std::make_shared<WorkspaceState>()) {}

Database Workspace::OpenDatabase(const QString& path, bool exclusive, bool readOnly) {
    auto conn = std::make_shared<DbConnection>(path, exclusive, readOnly, false, d->busyTimeoutMs);
    conn->setWorkspace(d);
    d->databases.push_back(conn);
    return Database(conn, d);
}

Database Workspace::CreateDatabase(const QString& path) {
    if (QFileInfo::exists(path)) throw DbError::make(dberr::DatabaseExists, path);
    auto conn = std::make_shared<DbConnection>(path, false, false, true, d->busyTimeoutMs);
    // Writing once gives the new file its header, so that it is a database at once.
    conn->exec(QStringLiteral("CREATE TABLE miora_created (x)"));
    conn->exec(QStringLiteral("DROP TABLE miora_created"));
    conn->setWorkspace(d);
    d->databases.push_back(conn);
    return Database(conn, d);
}

void Workspace::CompactDatabase(const QString& source, const QString& target) {
    if (QFileInfo::exists(target)) throw DbError::make(dberr::DatabaseExists, target);
    // Static, so there is no workspace whose timeout could apply; the default is used.
    DbConnection conn(source, true, true, false, kDefaultBusyTimeoutMs);
    QFileInfo t(target);
    // The temporary file lies in the target's folder, so the rename need not cross volumes, and a
    // half-written copy never bears the target's name.
    QString temp = t.absoluteDir().filePath(QStringLiteral(".%1.%2.tmp").arg(t.fileName(), QUuid::createUuid().toString(QUuid::Id128)));
    try {
        Statement st = conn.prepare(QStringLiteral("VACUUM INTO ?1"), nullptr, DbActivity::Write);
        bindValue(st.get(), 1, temp);
        conn.run(st.get(), DbActivity::Write);
    } catch (...) {
        QFile::remove(temp);
        throw;
    }
    if (!QFile::rename(temp, target)) {
        QFile::remove(temp);
        throw DbError::make(dberr::DiskError);
    }
}

// Drops closed and destroyed connections from the list as a side effect. The shared pointers
// returned keep the others alive while the caller loops.
std::vector<std::shared_ptr<DbConnection>> WorkspaceState::live() {
    std::vector<std::shared_ptr<DbConnection>> open;
    std::vector<std::weak_ptr<DbConnection>> kept;
    for (auto& w : databases) {
        auto c = w.lock();
        if (!c || !c->isOpen()) continue;
        open.push_back(c);
        kept.push_back(c);
    }
    databases = kept;
    return open;
}

// The levels are begun in each database at its first statement inside them
// (joinTransaction), so a database that takes no part is never locked.
void Workspace::BeginTrans() { ++d->depth; }

void Workspace::CommitTrans() {
    if (d->depth == 0) throw DbError::make(dberr::NoTransaction);
    // A database with a smaller depth ran no statement at this level and has nothing to commit.
    for (auto& c : d->live())
        if (c->transactionDepth() == d->depth) c->commit(d->depth);
    // Lowered last: if a commit throws, the level still stands and Transaction's destructor can
    // roll it back.
    --d->depth;
}

void Workspace::Rollback() {
    if (d->depth == 0) throw DbError::make(dberr::NoTransaction);
    int level = d->depth;
    // Lowered first, so the level is closed even when a database fails. The loop goes on through
    // the others, and the first error is thrown at the end.
    --d->depth;
    std::exception_ptr first;
    for (auto& c : d->live()) {
        if (c->transactionDepth() < level) continue;
        try {
            c->rollback(level);
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

int Workspace::transactionLevel() const { return d->depth; }
void Workspace::setBusyTimeout(int milliseconds) { d->busyTimeoutMs = milliseconds; }
int Workspace::busyTimeout() const { return d->busyTimeoutMs; }
