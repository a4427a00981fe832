#pragma once
// The layer's inside: one SQLite connection with its lock file, its name map
// for identifier folding and its table locks. Database, Recordset and QueryDef
// are handles on it; nothing outside src/platform/db/ includes this header.
#include <sqlite3.h>

#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <list>
#include <memory>
#include <utility>
#include <vector>

#include "platform/db/DbWork.h"
#include "platform/db/FieldType.h"
#include "platform/db/LockFile.h"
#include "platform/db/TextMap.h"

struct WorkspaceState;

// A prepared statement, finalised when the object goes.
class Statement {
public:
    Statement() = default;
    explicit Statement(sqlite3_stmt* s) : m_stmt(s) {}
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(Statement&& o) noexcept : m_stmt(o.m_stmt) { o.m_stmt = nullptr; }
    Statement& operator=(Statement&& o) noexcept {
        std::swap(m_stmt, o.m_stmt);
        return *this;
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return m_stmt; }
    explicit operator bool() const { return m_stmt != nullptr; }
    sqlite3_stmt* release() { return std::exchange(m_stmt, nullptr); }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

// What a statement reads and writes, as SQLite's authorizer reports it.
struct StatementTables {
    QStringList read;
    QStringList written;
    bool changesSchema = false;  // DDL: creates, drops or alters tables, views, indexes or triggers
    bool endsTransaction = false;  // BEGIN, COMMIT, ROLLBACK or a savepoint command
};

// What a recordset made of a statement's result columns (kept in Recordset.cpp).
struct RecordsetColumns;

// A statement of the connection's cache, with the tables it reads and writes.
// Finalised when the last lease on it and the cache have let it go.
struct CachedStatement {
    sqlite3_stmt* stmt = nullptr;
    StatementTables tables;
    bool inUse = false;
    bool textAfter = false;  // the SQL goes on after its first statement
    // The result columns as a recordset read them, for the next recordset on the
    // statement; it tells itself whether SQLite has prepared the statement again since.
    std::shared_ptr<RecordsetColumns> columns;
    // The connection's count of work, which each use of the statement adds to.
    std::shared_ptr<DbWork> work;
    ~CachedStatement() { sqlite3_finalize(stmt); }
};

// One use of a cached statement. When the lease ends the statement is reset and
// its values cleared, so that it holds no lock between uses.
class StatementLease {
public:
    StatementLease() = default;
    explicit StatementLease(std::shared_ptr<CachedStatement> s) : m_s(std::move(s)) {}
    // A lease on a statement kept in the cache, found again by its holder; none while it is in use.
    static StatementLease again(const std::shared_ptr<CachedStatement>& s) {
        if (!s || s->inUse) return {};
        s->inUse = true;
        return StatementLease(s);
    }
    ~StatementLease() { release(); }
    StatementLease(StatementLease&& o) noexcept : m_s(std::move(o.m_s)) {}
    StatementLease& operator=(StatementLease&& o) noexcept {
        if (this != &o) {
            release();
            m_s = std::move(o.m_s);
        }
        return *this;
    }
    StatementLease(const StatementLease&) = delete;
    StatementLease& operator=(const StatementLease&) = delete;
    sqlite3_stmt* get() const { return m_s ? m_s->stmt : nullptr; }
    const StatementTables& tables() const { return m_s->tables; }
    bool textAfter() const { return m_s->textAfter; }
    std::shared_ptr<RecordsetColumns>& columns() const { return m_s->columns; }
    const std::shared_ptr<CachedStatement>& entry() const { return m_s; }
    explicit operator bool() const { return m_s && m_s->stmt; }
    // Binds a value to parameter `index` (1-based).
    void bind(int index, const QVariant& value) const;
    void release() {
        if (!m_s) return;
        if (m_s->stmt) {
            countWork();
            sqlite3_reset(m_s->stmt);
            sqlite3_clear_bindings(m_s->stmt);
        }
        m_s->inUse = false;
        m_s.reset();
    }

private:
    void countWork() const;
    std::shared_ptr<CachedStatement> m_s;
};

// What the connection knows of one table of its schema (kept until the schema changes).
struct TableColumnInfo {
    QString name;
    FieldType type = dbUnknownType;
    bool notNull = false;
    QString collation;
    QString defaultExpr;     // "" when none
    bool constantDefault = true;  // no default, or a literal one: its value never changes
    bool defaultEvaluated = false;
    bool defaultKnown = false;  // evaluated without error
    QVariant defaultValue;       // the default as SQLite gives it (columnValue)
};
struct TableInfo {
    QString name;
    bool temp = false;
    bool hasTriggers = false;
    bool replacesRows = false;  // a constraint ON CONFLICT REPLACE: a write may delete other rows
    bool collationsRead = false;  // the columns' collations are asked of SQLite at the first use
    QString rowidAlias;  // the single INTEGER PRIMARY KEY column, "" when none
    QList<TableColumnInfo> columns;
    QHash<QString, int> byName;  // folded column name -> index
};

// When a row read by this connection is still as read. While the connection holds a
// write transaction no other terminal can change a row, so a row is as read for as long
// as the connection has changed nothing, begun or ended no transaction or savepoint and
// changed no schema since it read it. Outside a write transaction nothing is vouched for.
struct ReadStamp {
    quint64 transaction = 0;  // 0: not inside a write transaction
    qint64 changes = 0;
    bool vouches() const { return transaction != 0; }
    bool operator==(const ReadStamp&) const = default;
};

// What a failing call was doing, for choosing the engine's number of a lock error.
enum class DbActivity { Read, Write, Begin, Commit, Open };

struct SavedQuery {
    QString name;
    QString sql;
};

class DbConnection : public std::enable_shared_from_this<DbConnection> {
public:
    DbConnection(const QString& path, bool exclusive, bool readOnly, bool create, int busyTimeoutMs);
    ~DbConnection();

    sqlite3* handle() const { return m_db; }
    const QString& path() const { return m_path; }
    bool readOnly() const { return m_readOnly; }
    bool exclusive() const { return m_exclusive; }
    LockFile& locks() { return *m_locks; }
    void close();
    bool isOpen() const { return m_db != nullptr; }
    void requireOpen() const {
        if (!m_db) [[unlikely]] notOpen();
    }

    // Prepares SQL (already in SQLite's dialect); reports the tables it uses.
    Statement prepare(const QString& sql, StatementTables* tables = nullptr, DbActivity activity = DbActivity::Read);
    // The statement of that SQL from the connection's cache (prepared at its first
    // use); reset when the lease ends. A statement already in use is prepared anew,
    // and one that changes the schema or the transaction is never kept. The cache keeps
    // the statements used last, at most kCachedStatements of them: room for the round of
    // statements a job repeats for each event (seeding a final uses 14), so that a
    // whole-meet job does not prepare every one of them again for the next event.
    StatementLease cached(const QString& sql, DbActivity activity = DbActivity::Read);
    static constexpr size_t kCachedStatements = 32;
    // The table's metadata, nullptr when the schema has no such table or view.
    // checkSchema false: the caller has just looked at the schema version. collations
    // false: the columns' collations are not needed (they are read at a later call).
    std::shared_ptr<TableInfo> tableInfo(const QString& name, bool checkSchema = true, bool collations = true);
    // A column default's value (as SQLite evaluates it); false when it cannot be evaluated.
    bool columnDefault(TableInfo& table, int column, QVariant* value);
    // Forgets cached statements and metadata: the schema changed.
    void invalidateCaches();
    // Counts the times the cached statements and names were forgotten: a text rewritten and
    // prepared under one count holds while the count stays. Loads the names first.
    quint64 currentNames() {
        loadNames();
        return m_namesMade;
    }
    // Prepares the statement that starts at *offset and moves *offset past it;
    // an empty Statement when only blanks or comments are left.
    Statement prepareNext(const QString& sql, qsizetype* offset, StatementTables* tables, DbActivity activity);
    // Throws the engine's error for an SQLite result code.
    [[noreturn]] void fail(int rc, DbActivity activity, const QString& sql = QString()) const;
    // Runs a statement to its end; returns the number of rows changed.
    qint64 run(sqlite3_stmt* stmt, DbActivity activity);
    void exec(const QString& sql, DbActivity activity = DbActivity::Write);

    // Refuses with the engine's number when another terminal holds a table that
    // the statement reads (deny-read) or writes (deny-write).
    // Inside a write transaction a table is looked at once for reading and once for
    // writing: the connection then marks it as used until the transaction ends, and
    // another terminal's deny open is refused meanwhile (see LockFile::tableUseByte).
    void checkTableLocks(const StatementTables& tables, int readError);

    // Canonical spelling of a table or column name, "" when unknown.
    QString canonicalName(const QString& qualifier, const QString& name, bool refresh = true);
    QString canonicalTable(const QString& name);
    // True for a connection-private TEMP table (no terminal shares it, so it takes no locks).
    bool isTempTable(const QString& name);
    // Rewrites SQL for SQLite with the given parameter names (folded).
    QString rewrite(const QString& sql, const QStringList& paramNames, QStringList* order);
    void schemaChanged() {
        m_namesVersion = -1;
        invalidateCaches();
    }
    // The stamp of a row read now (see ReadStamp).
    ReadStamp readStamp() const {
        if (!m_db || !holdsWriteTransaction()) return {};
        return {m_transactionSerial, sqlite3_total_changes64(m_db)};
    }
    // True when a row read under `stamp` is still as read.
    bool stillAsRead(const ReadStamp& stamp) const { return stamp.vouches() && stamp == readStamp(); }

    // Transactions, driven by the workspace: a connection joins the workspace's
    // pending transaction (and its savepoint levels) at its first statement.
    void setWorkspace(const std::shared_ptr<WorkspaceState>& ws) { m_ws = ws; }
    void joinTransaction();
    int transactionDepth() const { return m_depth; }
    void begin(int depth);
    void commit(int depth);
    void rollback(int depth);
    // Joins the workspace's pending transaction; true when the connection is inside one.
    bool inTransaction();
    // Runs step as one read of the file: outside a transaction, the schema's version
    // and the rows come from one snapshot (one shared lock) instead of one each.
    void asOneRead(const std::function<void()>& step);
    // Runs step as one write: inside the open transaction, or else inside a
    // write transaction of its own (taken before step reads anything) that
    // commits after it and rolls back when it throws.
    void asOneWrite(const std::function<void()>& step);
    // Byte locks kept until the outermost transaction ends.
    void holdUntilTransactionEnds(off_t byte) { m_transactionLocks.append(byte); }

    qint64 recordsAffected = 0;
    // What the connection's statements have done (Database::Work).
    const std::shared_ptr<DbWork>& work() const { return m_work; }
    QHash<QString, SavedQuery> savedQueries;  // folded name -> query (this connection's own)
    // A saved select query without parameters is also a TEMP view of its name,
    // so that other queries can read from it; removes the view when it is not.
    void refreshSavedView(const QString& name, const QString& sql);
    void dropSavedView(const QString& name);

    // The journal SQLite keeps beside a database file during a write.
    static QString journalPath(const QString& databasePath);

private:
    [[noreturn]] static void notOpen();
    void recoverJournal(int busyTimeoutMs);
    // rewrite() with the schema's names already loaded.
    QString rewriteWithNames(const QString& sql, const QStringList& paramNames, QStringList* order);
    void loadNames();
    void releaseTransactionLocks();

    sqlite3* m_db = nullptr;
    QString m_path;
    bool m_exclusive = false;
    bool m_readOnly = false;
    int m_depth = 0;
    bool m_joining = false;
    std::weak_ptr<WorkspaceState> m_ws;
    std::unique_ptr<LockFile> m_locks;
    QList<off_t> m_transactionLocks;
    // The tables this write transaction has marked as used: 1 read, 2 written (covers reading).
    TextMap<int> m_tablesUsed;
    // Whether the table's use of that kind is already vouched for in this transaction;
    // else looks at the table's deny bytes (probe) and marks the use.
    bool tableChecked(const QString& table, int use) const;
    void checkTable(const QString& table, int use, const std::function<bool()>& probeFree, int error, bool marking);
    // Identifier folding: folded -> spellings; per table: folded column -> spelling.
    qint64 m_namesVersion = -1;
    quint64 m_namesMade = 0;  // see currentNames()
    QHash<QString, QString> m_tables;
    QHash<QString, QString> m_anyColumn;
    QHash<QString, QHash<QString, QString>> m_columns;
    StatementTables* m_collect = nullptr;
    std::shared_ptr<DbWork> m_work;
    // The cached statements, the one used last at the front; found by their text.
    std::list<std::pair<QString, std::shared_ptr<CachedStatement>>> m_statementsByUse;
    TextMap<decltype(m_statementsByUse)::iterator> m_statements;
    // The statements that read the schema itself: they read whatever the schema is, so
    // they are kept when it changes (SQLite prepares them again by itself).
    TextMap<std::shared_ptr<CachedStatement>> m_schemaReads;
    // A new statement of that SQL, in use; `kept` false for one that changes the schema or
    // the transaction (never kept).
    std::shared_ptr<CachedStatement> newStatement(const QString& sql, DbActivity activity, bool* kept);
    // A statement of the schema reads (prepared at its first use).
    StatementLease schemaRead(const QString& sql);
    // Text (and parameter names) -> SQLite SQL, order.
    TextMap<QPair<QString, QStringList>> m_rewritten;
    QHash<QString, std::shared_ptr<TableInfo>> m_tableInfo;  // folded name -> info (nullptr: none)
    TextMap<std::shared_ptr<TableInfo>> m_tableInfoBySpelling;  // a name as callers spell it -> info
    // The schema version read in the write transaction this connection holds: no
    // other connection can change the schema until the transaction ends, so it is
    // not read again until then or until this connection runs DDL.
    bool m_schemaSettled = false;
    // Counts the statements that begin or end a transaction or savepoint or change the
    // schema (as the authorizer sees them prepared), for ReadStamp.
    quint64 m_transactionSerial = 1;
    bool holdsWriteTransaction() const { return !m_readOnly && m_depth > 0 && !sqlite3_get_autocommit(m_db); }
    // Whether this connection holds the file in a transaction (one read, or a write): no
    // other connection changes the file's schema until it ends.
    // Only a transaction begun here counts: SQLite's own around a statement ends without
    // this connection seeing it.
    bool holdsFile() const {
        return m_db && !sqlite3_get_autocommit(m_db) && sqlite3_txn_state(m_db, "main") != SQLITE_TXN_NONE;
    }
    // The statements that begin and end transactions and savepoints, prepared once: they
    // run for every save and every read outside one.
    TextMap<sqlite3_stmt*> m_control;
    sqlite3_stmt* controlStatement(const QString& sql, DbActivity activity);
    // Runs one of them; a failure throws, or with `quiet` gives false.
    bool control(const QString& sql, DbActivity activity, bool quiet = false);
    sqlite3_stmt* m_mainVersion = nullptr;
    sqlite3_stmt* m_tempVersion = nullptr;
    qint64 schemaVersion();
    friend int authorize(void*, int, const char*, const char*, const char*, const char*);
};

struct QueryDefState;

// Where a recordset's rows come from.
struct RecordsetSource {
    QString table;            // a table-type recordset's table
    QString sql;              // SQLite SQL (already rewritten)
    QVariantList params;      // bound as ?1, ?2 ...
    std::shared_ptr<QueryDefState> query;  // when set, Requery takes the query's current values
};

// A query definition's state, shared by its handles and its recordsets.
struct QueryDefState {
    std::shared_ptr<DbConnection> conn;
    QString name;
    QString sql;
    QHash<QString, QVariant> values;  // folded parameter name -> value
    qint64 recordsAffected = 0;
    bool open = true;
    // The SQL rewritten for SQLite and the values in parameter order.
    RecordsetSource source();
    QStringList parameterNames() const;  // folded
};

// Binds a value to a statement parameter (1-based).
void bindValue(sqlite3_stmt* stmt, int index, const QVariant& value);
// The value of a result column as QVariant by its storage class.
QVariant columnValue(sqlite3_stmt* stmt, int column);
// A NUL-terminated UTF-16 text from SQLite as QString.
QString toQString(const void* utf16);
