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
    d->databases.push_back(conn);
    return Database(conn, d);
}

Database Workspace::CreateDatabase(const QString& path) {
    if (QFileInfo::exists(path)) throw DbError::make(dberr::DatabaseExists, path);
    auto conn = std::make_shared<DbConnection>(path, false, false, true, d->busyTimeoutMs);
    // Writing once gives the new file its header, so that it is a database at once.
    conn->exec(QStringLiteral("CREATE TABLE miora_created (x)"));
    conn->exec(QStringLiteral("DROP TABLE miora_created"));
    d->databases.push_back(conn);
    return Database(conn, d);
}

void Workspace::CompactDatabase(const QString& source, const QString& target) {
    if (QFileInfo::exists(target)) throw DbError::make(dberr::DatabaseExists, target);
    DbConnection conn(source, true, true, false, kDefaultBusyTimeoutMs);
    QFileInfo t(target);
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

void Workspace::BeginTrans() {
    int level = d->depth + 1;
    std::vector<std::shared_ptr<DbConnection>> members;
    if (level == 1) {
        d->participants.clear();
        std::vector<std::weak_ptr<DbConnection>> live;
        for (auto& w : d->databases) {
            auto c = w.lock();
            if (!c || !c->isOpen()) continue;
            live.push_back(c);
            members.push_back(c);
        }
        d->databases = live;
    } else {
        for (auto& w : d->participants)
            if (auto c = w.lock(); c && c->isOpen()) members.push_back(c);
    }
    std::vector<std::shared_ptr<DbConnection>> begun;
    try {
        for (auto& c : members) {
            c->begin(level);
            begun.push_back(c);
        }
    } catch (...) {
        for (auto& c : begun) {
            try {
                c->rollback(level);
            } catch (...) {
            }
        }
        throw;
    }
    if (level == 1)
        for (auto& c : members) d->participants.push_back(c);
    d->depth = level;
}

void Workspace::CommitTrans() {
    if (d->depth == 0) throw DbError::make(dberr::NoTransaction);
    for (auto& w : d->participants)
        if (auto c = w.lock(); c && c->isOpen()) c->commit(d->depth);
    --d->depth;
    if (d->depth == 0) d->participants.clear();
}

void Workspace::Rollback() {
    if (d->depth == 0) throw DbError::make(dberr::NoTransaction);
    int level = d->depth;
    --d->depth;
    std::exception_ptr first;
    for (auto& w : d->participants) {
        auto c = w.lock();
        if (!c || !c->isOpen()) continue;
        try {
            c->rollback(level);
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (d->depth == 0) d->participants.clear();
    if (first) std::rethrow_exception(first);
}

int Workspace::transactionLevel() const { return d->depth; }
void Workspace::setBusyTimeout(int milliseconds) { d->busyTimeoutMs = milliseconds; }
int Workspace::busyTimeout() const { return d->busyTimeoutMs; }
