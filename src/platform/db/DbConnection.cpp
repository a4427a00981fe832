#include "platform/db/DbConnection.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <charconv>
#include <cstring>

#include "platform/db/DbError.h"
#include "platform/db/IdentifierFold.h"
#include "platform/db/SqlFunctions.h"
#include "platform/db/SqlText.h"
#include "platform/db/WorkspaceState.h"

QString toQString(const void* utf16) {
    return utf16 ? QString::fromUtf16(static_cast<const char16_t*>(utf16)) : QString();
}

namespace {

bool isSchemaAction(int action) {
    switch (action) {
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_TEMP_INDEX:
    case SQLITE_CREATE_TEMP_TABLE:
    case SQLITE_CREATE_TEMP_TRIGGER:
    case SQLITE_CREATE_TEMP_VIEW:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_VIEW:
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_TEMP_INDEX:
    case SQLITE_DROP_TEMP_TABLE:
    case SQLITE_DROP_TEMP_TRIGGER:
    case SQLITE_DROP_TEMP_VIEW:
    case SQLITE_DROP_TRIGGER:
    case SQLITE_DROP_VIEW:
    case SQLITE_ALTER_TABLE:
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
    case SQLITE_CREATE_VTABLE:
    case SQLITE_DROP_VTABLE: return true;
    default: return false;
    }
}

}  // namespace

int authorize(void* self, int action, const char* a1, const char*, const char* dbName, const char*) {
    auto* conn = static_cast<DbConnection*>(self);
    const bool schema = isSchemaAction(action);
    const bool transaction = action == SQLITE_TRANSACTION || action == SQLITE_SAVEPOINT;
    if (schema || transaction) {
        // The schema may differ once this statement has run: look at its version again.
        conn->m_schemaSettled = false;
        ++conn->m_transactionSerial;
        if (conn->m_collect) {
            conn->m_collect->changesSchema |= schema;
            conn->m_collect->endsTransaction |= transaction;
        }
    }
    if (!conn->m_collect || !a1) return SQLITE_OK;
    QString table = QString::fromUtf8(a1);
    if (table.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive)) return SQLITE_OK;
    // Only the file's own tables are shared with other terminals; TEMP work
    // tables and attached files are not locked through this file.
    if (dbName && qstrcmp(dbName, "main") != 0) return SQLITE_OK;
    QStringList* list = nullptr;
    switch (action) {
    case SQLITE_READ: list = &conn->m_collect->read; break;
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE: list = &conn->m_collect->written; break;
    default: break;
    }
    if (list && !list->contains(table, Qt::CaseInsensitive)) list->append(table);
    return SQLITE_OK;
}

DbConnection::DbConnection(const QString& path, bool exclusive, bool readOnly, bool create, int busyTimeoutMs)
    : m_path(QFileInfo(path).absoluteFilePath()),
      m_exclusive(exclusive),
      m_readOnly(readOnly),
      m_work(std::make_shared<DbWork>()) {
    QFileInfo info(m_path);
    if (!create && !info.isFile()) throw DbError::make(dberr::FileNotFound, path);

    m_locks = std::make_unique<LockFile>(m_path);
    // A connection that writes takes exclusive row and table locks; it never
    // goes on with weaker locks than it needs, nor with none.
    const bool needsExclusiveLocks = exclusive || !readOnly;
    if (needsExclusiveLocks ? !m_locks->writable() : !m_locks->usable())
        throw LockFile::unavailable(m_path, m_locks->problem());
    bool otherExclusive = false;
    LockFile::Result r = m_locks->lock(LockFile::kOpenByte, exclusive, &otherExclusive);
    if (r != LockFile::Result::Taken) {
        if (exclusive && !otherExclusive) throw DbError::make(dberr::FileInUse, path);
        throw DbError::make(dberr::OpenedExclusively, path);
    }
    if (readOnly) recoverJournal(busyTimeoutMs);

    // Set once, before the library's first use:
    // - SQLite keeps no statistics of its memory (nothing here reads them): its every
    //   allocation then goes without taking the statistics' mutex.
    // - The journal of one statement (what undoes a statement of many rows that fails
    //   partway) stays in memory: written to a temporary file, every page the statement
    //   changes would be written there too.
    static const bool configured = [] {
        const bool noStatistics = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
        const bool statementJournalsInMemory = sqlite3_config(SQLITE_CONFIG_STMTJRNL_SPILL, -1) == SQLITE_OK;
        return noStatistics && statementJournalsInMemory;
    }();
    Q_UNUSED(configured);
    int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    if (create) flags |= SQLITE_OPEN_CREATE;
    QByteArray p = QFile::encodeName(m_path);
    int rc = sqlite3_open_v2(p.constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        QString msg = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString();
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        if (rc == SQLITE_CANTOPEN) throw DbError::make(dberr::FileNotFound, path);
        throw DbError(dberr::ReservedError, msg);
    }
    if (create) m_locks->matchDatabasePermissions(m_path);
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, busyTimeoutMs);
    registerSqlFunctions(m_db);
    sqlite3_set_authorizer(m_db, authorize, this);
    try {
        // Reading the schema tells a database from any other file.
        exec(QStringLiteral("SELECT count(*) FROM sqlite_master"), DbActivity::Open);
        if (!readOnly) {
            exec(QStringLiteral("PRAGMA journal_mode=DELETE"), DbActivity::Open);
        }
        exec(QStringLiteral("PRAGMA synchronous=FULL"), DbActivity::Open);
        // A job writing a whole meet does it in one transaction: its pages are kept in
        // memory until the commit, and the journal is synced once, instead of once more
        // for every part let go on the way (and every page let go read again).
        exec(QStringLiteral("PRAGMA cache_size = -32768"), DbActivity::Open);
    } catch (...) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        throw;
    }
}

DbConnection::~DbConnection() { close(); }

QString DbConnection::journalPath(const QString& databasePath) { return databasePath + QStringLiteral("-journal"); }

void DbConnection::recoverJournal(int busyTimeoutMs) {
    // A terminal that died in the middle of a commit leaves its journal behind,
    // and only a connection that may write can roll it back: a short read-write
    // open does that (SQLite plays a hot journal back at the first read). When
    // the file cannot be written here, the read-only open reports it.
    if (!QFileInfo::exists(journalPath(m_path))) return;
    sqlite3* db = nullptr;
    QByteArray p = QFile::encodeName(m_path);
    if (sqlite3_open_v2(p.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, busyTimeoutMs);
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    sqlite3_close_v2(db);
}

void DbConnection::close() {
    if (!m_db) return;
    invalidateCaches();
    m_schemaReads.clear();
    sqlite3_finalize(m_mainVersion);
    sqlite3_finalize(m_tempVersion);
    m_mainVersion = m_tempVersion = nullptr;
    for (auto& kept : m_control) sqlite3_finalize(kept.second);
    m_control.clear();
    if (m_depth > 0 && sqlite3_get_autocommit(m_db) == 0) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    m_depth = 0;
    releaseTransactionLocks();
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_locks.reset();
}

void DbConnection::notOpen() { throw DbError::make(dberr::ObjectNotSet); }

[[noreturn]] void DbConnection::fail(int rc, DbActivity activity, const QString& sql) const {
    QString msg = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString();
    int primary = rc & 0xff;
    auto after = [&](const QString& prefix) {
        int at = msg.indexOf(prefix);
        return at < 0 ? QString() : msg.mid(at + prefix.size()).trimmed();
    };
    switch (primary) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        switch (activity) {
        case DbActivity::Read: throw DbError::make(dberr::ReadLocked);
        case DbActivity::Commit: throw DbError::make(dberr::CommitLocked);
        case DbActivity::Open: throw DbError::make(dberr::DatabaseLocked, m_path);
        default: throw DbError::make(dberr::RowLocked);
        }
    case SQLITE_CONSTRAINT:
        switch (rc) {
        case SQLITE_CONSTRAINT_NOTNULL: {
            QString col = after(QStringLiteral("failed:"));
            throw DbError::make(dberr::NullNotAllowed, col.section(QLatin1Char('.'), -1));
        }
        case SQLITE_CONSTRAINT_FOREIGNKEY: throw DbError::make(dberr::ForeignKey);
        case SQLITE_CONSTRAINT_CHECK: throw DbError::make(dberr::ValidationRule, msg);
        default: throw DbError::make(dberr::DuplicateKey);
        }
    case SQLITE_READONLY:
        if (rc == SQLITE_READONLY_ROLLBACK)
            throw DbError(dberr::ReadOnly,
                          QStringLiteral("データベース '%1' には異常終了で中断された書き込みが残っていますが、"
                                         "この端末からは書き込めないため元に戻せません。"
                                         "フォルダとデータベースの書き込み権限を確認してください。")
                              .arg(m_path));
        throw DbError::make(dberr::ReadOnly);
    case SQLITE_NOTADB: throw DbError::make(dberr::NotADatabase, m_path);
    case SQLITE_CORRUPT: throw DbError::make(dberr::NotADatabase, m_path);
    case SQLITE_CANTOPEN: throw DbError::make(dberr::FileNotFound, m_path);
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_PROTOCOL: throw DbError(dberr::DiskError, dbErrorText(dberr::DiskError) + QLatin1Char(' ') + msg);
    default: break;
    }
    if (msg.startsWith(QLatin1String("no such table:"))) throw DbError::make(dberr::ObjectNotFound, after(u":"_qs));
    if (msg.startsWith(QLatin1String("no such column:")))
        throw DbError::make(dberr::TooFewParameters, after(u":"_qs));
    if (msg.startsWith(QLatin1String("no such function:")))
        throw DbError::make(dberr::UndefinedFunction, after(u":"_qs));
    if (msg.startsWith(QLatin1String("no such index:"))) throw DbError::make(dberr::ItemNotFound, after(u":"_qs));
    if (msg.contains(QLatin1String("already exists"))) {
        static const QRegularExpression re(QStringLiteral("^\\w+ (.*) already exists"));
        QString name = re.match(msg).captured(1);
        throw DbError::make(dberr::TableExists, name);
    }
    if (msg.contains(QLatin1String("syntax error")) || msg.startsWith(QLatin1String("near ")) ||
        msg.contains(QLatin1String("incomplete input")))
        throw DbError(dberr::SyntaxError, dbErrorText(dberr::SyntaxError).replace(u'|', sql) + QLatin1Char(' ') + msg);
    throw DbError(dberr::ReservedError, msg);
}

void DbConnection::joinTransaction() {
    if (m_joining) return;
    auto ws = m_ws.lock();
    if (!ws) return;
    m_joining = true;
    try {
        while (m_depth < ws->depth) begin(m_depth + 1);
    } catch (...) {
        m_joining = false;
        throw;
    }
    m_joining = false;
}

void StatementLease::countWork() const {
    if (!m_s->work) return;
    m_s->work->scanSteps += sqlite3_stmt_status(m_s->stmt, SQLITE_STMTSTATUS_FULLSCAN_STEP, 1);
    m_s->work->engineSteps += sqlite3_stmt_status(m_s->stmt, SQLITE_STMTSTATUS_VM_STEP, 1);
}

Statement DbConnection::prepare(const QString& sql, StatementTables* tables, DbActivity activity) {
    requireOpen();
    joinTransaction();
    StatementTables local;
    m_collect = tables ? tables : &local;
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare16_v2(m_db, sql.utf16(), int(sql.size() * 2), &stmt, nullptr);
    m_collect = nullptr;
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        fail(rc, activity, sql);
    }
    return Statement(stmt);
}

std::shared_ptr<CachedStatement> DbConnection::newStatement(const QString& sql, DbActivity activity, bool* kept) {
    auto entry = std::make_shared<CachedStatement>();
    entry->work = m_work;
    qsizetype end = 0;
    Statement s = prepareNext(sql, &end, &entry->tables, activity);
    // A text of blanks, separators or comments prepares to no statement at all.
    if (!s) throw DbError::make(dberr::InvalidSqlStatement);
    entry->stmt = s.release();
    entry->inUse = true;
    entry->textAfter = !sqltext::onlySeparatorsFrom(sql, end);
    *kept = !entry->tables.changesSchema && !entry->tables.endsTransaction;
    return entry;
}

StatementLease DbConnection::cached(const QString& sql, DbActivity activity) {
    requireOpen();
    joinTransaction();
    auto known = m_statements.find(sql);
    if (known != m_statements.end()) {
        m_statementsByUse.splice(m_statementsByUse.begin(), m_statementsByUse, known->second);
        const std::shared_ptr<CachedStatement>& entry = known->second->second;
        if (!entry->inUse) {
            entry->inUse = true;
            return StatementLease(entry);
        }
        bool kept = false;
        return StatementLease(newStatement(sql, activity, &kept));  // a second use of it at once
    }
    bool kept = false;
    std::shared_ptr<CachedStatement> entry = newStatement(sql, activity, &kept);
    if (kept) {
        m_statementsByUse.emplace_front(sql, entry);
        m_statements.emplace(sql, m_statementsByUse.begin());
        // The statement used longest ago goes (finalised once its last use ends).
        if (m_statementsByUse.size() > kCachedStatements) {
            m_statements.erase(m_statementsByUse.back().first);
            m_statementsByUse.pop_back();
        }
    }
    return StatementLease(entry);
}

StatementLease DbConnection::schemaRead(const QString& sql) {
    requireOpen();
    auto known = m_schemaReads.find(sql);
    if (known != m_schemaReads.end() && !known->second->inUse) {
        known->second->inUse = true;
        return StatementLease(known->second);
    }
    bool kept = false;
    std::shared_ptr<CachedStatement> entry = newStatement(sql, DbActivity::Read, &kept);
    if (known == m_schemaReads.end()) m_schemaReads.emplace(sql, entry);
    return StatementLease(entry);
}

void DbConnection::invalidateCaches() {
    ++m_namesMade;
    m_schemaSettled = false;
    m_statements.clear();
    m_statementsByUse.clear();
    m_rewritten.clear();
    m_tableInfo.clear();
    m_tableInfoBySpelling.clear();
}

namespace {

// A default that is a literal: its value is the same at every insert.
bool isLiteralDefault(const QString& expr) {
    static const QRegularExpression literal(QStringLiteral(
        "^\\s*\\(*\\s*(NULL|TRUE|FALSE|[-+]?\\s*[0-9]*\\.?[0-9]+([eE][-+]?[0-9]+)?|'([^']|'')*'|[xX]'[0-9A-Fa-f]*')\\s*\\)*\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    return literal.match(expr).hasMatch();
}

}  // namespace

std::shared_ptr<TableInfo> DbConnection::tableInfo(const QString& name, bool checkSchema, bool collations) {
    if (checkSchema) loadNames();
    std::shared_ptr<TableInfo> info;
    if (auto spelled = m_tableInfoBySpelling.find(name); spelled != m_tableInfoBySpelling.end()) {
        info = spelled->second;
    } else {
        info = m_tableInfo.value(foldIdentifier(name));
        if (m_tableInfoBySpelling.size() >= 256) m_tableInfoBySpelling.clear();
        m_tableInfoBySpelling.emplace(name, info);
    }
    if (info && collations && !info->collationsRead) {
        info->collationsRead = true;
        const QByteArray table = info->name.toUtf8();
        for (TableColumnInfo& col : info->columns) {
            const char* decl = nullptr;
            const char* coll = nullptr;
            int nn = 0, isPk = 0, autoinc = 0;
            if (sqlite3_table_column_metadata(m_db, info->temp ? "temp" : "main", table.constData(),
                                              col.name.toUtf8().constData(), &decl, &coll, &nn, &isPk,
                                              &autoinc) == SQLITE_OK &&
                coll)
                col.collation = QString::fromUtf8(coll);
        }
    }
    return info;
}

bool DbConnection::columnDefault(TableInfo& table, int column, QVariant* value) {
    TableColumnInfo& col = table.columns[column];
    if (col.defaultExpr.isEmpty()) {
        *value = QVariant();
        return true;
    }
    if (col.constantDefault && col.defaultEvaluated) {
        *value = col.defaultValue;
        return col.defaultKnown;
    }
    QVariant v;
    bool known = false;
    try {
        Statement s = prepare(QStringLiteral("SELECT ") + col.defaultExpr);
        if (sqlite3_step(s.get()) == SQLITE_ROW) {
            v = columnValue(s.get(), 0);
            known = true;
        }
    } catch (const DbError&) {
        // A default the engine evaluates only on insert.
    }
    if (col.constantDefault) {
        col.defaultEvaluated = true;
        col.defaultKnown = known;
        col.defaultValue = v;
    }
    *value = v;
    return known;
}

Statement DbConnection::prepareNext(const QString& sql, qsizetype* offset, StatementTables* tables,
                                    DbActivity activity) {
    requireOpen();
    joinTransaction();
    StatementTables local;
    m_collect = tables ? tables : &local;
    sqlite3_stmt* stmt = nullptr;
    const auto* base = reinterpret_cast<const char16_t*>(sql.utf16());
    const char16_t* start = base + *offset;
    const void* tail = nullptr;
    int rc = sqlite3_prepare16_v2(m_db, start, int((sql.size() - *offset) * 2), &stmt, &tail);
    m_collect = nullptr;
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        fail(rc, activity, sql.mid(*offset));
    }
    *offset = tail ? qsizetype(static_cast<const char16_t*>(tail) - base) : sql.size();
    return Statement(stmt);
}

qint64 DbConnection::run(sqlite3_stmt* stmt, DbActivity activity) {
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        int code = sqlite3_extended_errcode(m_db);
        sqlite3_reset(stmt);
        if ((code & 0xff) == SQLITE_SCHEMA) schemaChanged();
        fail(code, activity, QString::fromUtf8(sqlite3_sql(stmt)));
    }
    qint64 changes = sqlite3_changes64(m_db);
    sqlite3_reset(stmt);
    return changes;
}

void DbConnection::exec(const QString& sql, DbActivity activity) {
    Statement s = prepare(sql, nullptr, activity);
    if (s) run(s.get(), activity);
}

bool DbConnection::tableChecked(const QString& table, int use) const {
    auto it = m_tablesUsed.find(table);
    return it != m_tablesUsed.end() && it->second >= use;
}

void DbConnection::checkTable(const QString& table, int use, const std::function<bool()>& probeFree, int error,
                              bool marking) {
    // The mark first, then the look: a terminal opening the table with a deny option takes
    // its byte first and then looks at the marks, so that one of the two always sees the other.
    const off_t mark = LockFile::tableUseByte(table, use == 2);
    const bool marked = marking && m_locks->lock(mark, false) == LockFile::Result::Taken;
    if (!probeFree()) {
        if (marked) m_locks->unlock(mark);
        throw DbError::make(error, table);
    }
    if (!marked) return;
    holdUntilTransactionEnds(mark);
    int& used = m_tablesUsed[table];
    used = std::max(used, use);
}

void DbConnection::checkTableLocks(const StatementTables& tables, int readError) {
    if (!m_locks) return;
    const bool marking = holdsWriteTransaction();
    for (const QString& t : tables.written) {
        if (marking && tableChecked(t, 2)) continue;
        // The table's deny-read and deny-write bytes lie side by side: one look covers both.
        checkTable(
            t, 2, [&] { return m_locks->probe(LockFile::tableReadByte(t), false, 2) == LockFile::Result::Taken; },
            dberr::TableLockedWrite, marking);
    }
    for (const QString& t : tables.read) {
        if (tables.written.contains(t, Qt::CaseInsensitive)) continue;  // its byte was looked at above
        if (marking && tableChecked(t, 1)) continue;
        checkTable(
            t, 1, [&] { return m_locks->probe(LockFile::tableReadByte(t), false) == LockFile::Result::Taken; },
            readError, marking);
    }
}

void DbConnection::loadNames() {
    if (m_schemaSettled && holdsFile()) return;
    // The main file's schema and the connection's TEMP schema count separately.
    qint64 version = schemaVersion();
    if (version == m_namesVersion) {
        m_schemaSettled = holdsFile();
        return;
    }
    invalidateCaches();
    m_tables.clear();
    m_anyColumn.clear();
    m_columns.clear();
    // Every table and view with its columns, and the tables that have triggers, in one
    // statement: one read of the schema.
    const QString tablesAndViews = QStringLiteral(
        "SELECT 0 AS db, m.rowid AS r, p.cid AS c, m.name, p.name, p.type, p.\"notnull\", p.dflt_value, p.pk "
        "FROM sqlite_master m JOIN pragma_table_info(m.name, 'main') p WHERE m.type IN ('table','view') "
        "UNION ALL "
        "SELECT 1, m.rowid, p.cid, m.name, p.name, p.type, p.\"notnull\", p.dflt_value, p.pk "
        "FROM sqlite_temp_master m JOIN pragma_table_info(m.name, 'temp') p WHERE m.type IN ('table','view') "
        "UNION ALL ");
    const QString triggersAndReplaces = QStringLiteral(
        "SELECT 2 AS db, 0 AS r, 0 AS c, tbl_name, NULL, NULL, 0, NULL, 0 FROM sqlite_master WHERE type = 'trigger' "
        "UNION ALL SELECT 2, 0, 0, tbl_name, NULL, NULL, 0, NULL, 0 FROM sqlite_temp_master WHERE type = 'trigger' "
        // "REPLACE" anywhere in a table's statement (a name, a default) only costs re-reads.
        "UNION ALL SELECT 3, 0, 0, name, NULL, NULL, 0, NULL, 0 FROM sqlite_master "
        "WHERE type = 'table' AND sql LIKE '%replace%' "
        "UNION ALL SELECT 3, 0, 0, name, NULL, NULL, 0, NULL, 0 FROM sqlite_temp_master "
        "WHERE type = 'table' AND sql LIKE '%replace%' "
        "ORDER BY db, r, c");
    QHash<QString, std::shared_ptr<TableInfo>> infos;
    QHash<QString, QString> pkName, pkType;
    QHash<QString, int> pkCount;
    // Takes the rows of a statement of the columns above, in their order; the last step's code.
    auto take = [&](sqlite3_stmt* t) {
        int rc;
        while ((rc = sqlite3_step(t)) == SQLITE_ROW) {
            const int db = sqlite3_column_int(t, 0);
            const QString name = toQString(sqlite3_column_text16(t, 3));
            const QString folded = foldIdentifier(name);
            if (db >= 2) {
                if (auto info = infos.value(folded)) (db == 2 ? info->hasTriggers : info->replacesRows) = true;
                continue;
            }
            if (name.startsWith(QLatin1String("sqlite_"))) continue;
            if (!m_tables.contains(folded)) m_tables.insert(folded, name);
            const QString col = toQString(sqlite3_column_text16(t, 4));
            const QString fc = foldIdentifier(col);
            m_columns[folded].insert(fc, col);
            if (!m_anyColumn.contains(fc)) m_anyColumn.insert(fc, col);

            // The first table of a name (the file's before the connection's own) is the one named.
            std::shared_ptr<TableInfo>& info = infos[folded];
            if (!info) {
                info = std::make_shared<TableInfo>();
                info->name = name;
                info->temp = db == 1;
            } else if (info->name != name || info->temp != (db == 1)) {
                continue;
            }
            TableColumnInfo c;
            c.name = col;
            const QString declared = toQString(sqlite3_column_text16(t, 5));
            c.type = fieldTypeFromDeclared(declared, nullptr);
            c.notNull = sqlite3_column_int(t, 6) != 0;
            if (sqlite3_column_type(t, 7) != SQLITE_NULL) {
                c.defaultExpr = toQString(sqlite3_column_text16(t, 7));
                c.constantDefault = isLiteralDefault(c.defaultExpr);
            }
            if (sqlite3_column_int(t, 8) > 0) {
                ++pkCount[folded];
                pkName[folded] = col;
                pkType[folded] = declared.trimmed().toUpper();
            }
            info->byName.insert(fc, int(info->columns.size()));
            info->columns.append(c);
        }
        return rc;
    };
    StatementLease t = schemaRead(tablesAndViews + triggersAndReplaces);
    if (take(t.get()) != SQLITE_DONE) {
        const int rc = sqlite3_extended_errcode(m_db);
        t.release();
        // A view whose tables went (a saved query on a table dropped since) has no columns:
        // the schema is read again object by object, such a view without columns.
        if ((rc & 0xff) != SQLITE_ERROR) fail(rc, DbActivity::Read);
        m_tables.clear();
        m_anyColumn.clear();
        m_columns.clear();
        infos.clear();
        pkName.clear();
        pkType.clear();
        pkCount.clear();
        StatementLease objects = schemaRead(QStringLiteral(
            "SELECT 0 AS db, rowid AS r, name, type FROM sqlite_master WHERE type IN ('table','view') "
            "UNION ALL SELECT 1, rowid, name, type FROM sqlite_temp_master WHERE type IN ('table','view') "
            "ORDER BY db, r"));
        StatementLease columns = schemaRead(QStringLiteral(
            "SELECT ?1, ?2, cid, ?3, name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?3, ?4) ORDER BY cid"));
        int step;
        while ((step = sqlite3_step(objects.get())) == SQLITE_ROW) {
            const int db = sqlite3_column_int(objects.get(), 0);
            sqlite3_bind_int(columns.get(), 1, db);
            sqlite3_bind_int64(columns.get(), 2, sqlite3_column_int64(objects.get(), 1));
            sqlite3_bind_text(columns.get(), 3, reinterpret_cast<const char*>(sqlite3_column_text(objects.get(), 2)),
                              sqlite3_column_bytes(objects.get(), 2), SQLITE_TRANSIENT);
            sqlite3_bind_text(columns.get(), 4, db == 0 ? "main" : "temp", -1, SQLITE_STATIC);
            const bool view = qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(objects.get(), 3)), "view") == 0;
            if (take(columns.get()) != SQLITE_DONE && !view) fail(sqlite3_extended_errcode(m_db), DbActivity::Read);
            sqlite3_reset(columns.get());
        }
        if (step != SQLITE_DONE) fail(sqlite3_extended_errcode(m_db), DbActivity::Read);
        objects.release();
        columns.release();
        t = schemaRead(triggersAndReplaces);
        if (take(t.get()) != SQLITE_DONE) fail(sqlite3_extended_errcode(m_db), DbActivity::Read);
    }
    t.release();
    for (auto it = infos.begin(); it != infos.end(); ++it) {
        if (pkCount.value(it.key()) == 1 && pkType.value(it.key()) == u"INTEGER") it.value()->rowidAlias = pkName.value(it.key());
        m_tableInfo.insert(it.key(), it.value());
    }
    // Outside a transaction the version and the names are separate reads: when another
    // connection changed the schema between them, the names are read again next time.
    if (schemaVersion() != version) {
        m_namesVersion = -1;
        m_schemaSettled = false;
        return;
    }
    m_namesVersion = version;
    m_schemaSettled = holdsFile();
}

qint64 DbConnection::schemaVersion() {
    requireOpen();
    auto read = [this](sqlite3_stmt*& stmt, const char* pragma) -> qint64 {
        if (!stmt) {
            int rc = sqlite3_prepare_v2(m_db, pragma, -1, &stmt, nullptr);
            if (rc != SQLITE_OK) {
                sqlite3_finalize(stmt);
                stmt = nullptr;
                fail(rc, DbActivity::Read);
            }
        }
        int rc = sqlite3_step(stmt);
        qint64 v = rc == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : 0;
        sqlite3_reset(stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) fail(sqlite3_extended_errcode(m_db), DbActivity::Read);
        return v;
    };
    // The TEMP schema is the connection's own: reading its version touches no file.
    return (read(m_mainVersion, "PRAGMA main.schema_version") << 32) +
           read(m_tempVersion, "PRAGMA temp.schema_version");
}

QString DbConnection::canonicalTable(const QString& name) {
    loadNames();
    return m_tables.value(foldIdentifier(name));
}

bool DbConnection::isTempTable(const QString& name) {
    auto info = tableInfo(name);
    return info && info->temp;
}

QString DbConnection::canonicalName(const QString& qualifier, const QString& name, bool refresh) {
    if (refresh) loadNames();
    QString folded = foldIdentifier(name);
    if (!qualifier.isEmpty()) {
        auto it = m_columns.constFind(foldIdentifier(qualifier));
        if (it != m_columns.constEnd()) {
            QString c = it->value(folded);
            if (!c.isEmpty()) return c;
        }
    }
    QString t = m_tables.value(folded);
    if (!t.isEmpty()) return t;
    return m_anyColumn.value(folded);
}

QString DbConnection::rewrite(const QString& sql, const QStringList& paramNames, QStringList* order) {
    loadNames();
    return rewriteWithNames(sql, paramNames, order);
}

QString DbConnection::rewriteWithNames(const QString& sql, const QStringList& paramNames, QStringList* order) {
    // The rewriting depends on the text and on the schema's names only.
    const QString key = paramNames.isEmpty() ? sql : sql + QChar(0x1f) + paramNames.join(QChar(0x1f));
    TextMap<QPair<QString, QStringList>>& rewritten = m_rewritten;
    auto known = rewritten.find(key);
    if (known != rewritten.end()) {
        if (order) *order = known->second.second;
        return known->second.first;
    }
    // A batch's rows of marks ("... VALUES (?, ?), (?, ?) ...") stay as they are: only the
    // text before them is rewritten, whatever the number of rows.
    if (const qsizetype marks = sqltext::rowsOfMarksFrom(sql); marks > 0) {
        QStringList parameters;
        QString sqlite = rewriteWithNames(sql.first(marks), paramNames, &parameters);
        sqlite.append(QStringView(sql).sliced(marks));
        if (rewritten.size() >= 256) rewritten.clear();
        rewritten.emplace(key, QPair<QString, QStringList>(sqlite, parameters));
        if (order) *order = parameters;
        return sqlite;
    }
    // The tables the text names: an unqualified column is spelled as its table spells it.
    QStringList mentioned;
    for (const sqltext::Token& t : sqltext::tokenize(sql)) {
        if (t.kind != sqltext::Token::Word && t.kind != sqltext::Token::BracketName &&
            t.kind != sqltext::Token::QuotedName)
            continue;
        QString name = t.kind == sqltext::Token::Word ? t.text : t.text.mid(1, t.text.size() - 2);
        QString folded = foldIdentifier(name);
        if (m_tables.contains(folded) && !mentioned.contains(folded)) mentioned.append(folded);
    }
    auto lookup = [this, &mentioned](const QString& q, const QString& n) {
        if (q.isEmpty()) {
            QString folded = foldIdentifier(n);
            for (const QString& t : mentioned) {
                QString c = m_columns.value(t).value(folded);
                if (!c.isEmpty()) return c;
            }
        }
        return canonicalName(q, n, false);
    };
    sqltext::Rewritten r = sqltext::rewriteSql(sql, paramNames, lookup);
    if (rewritten.size() >= 256) rewritten.clear();
    rewritten.emplace(key, QPair<QString, QStringList>(r.sql, r.parameters));
    if (order) *order = r.parameters;
    return r.sql;
}

void DbConnection::dropSavedView(const QString& name) {
    exec(QStringLiteral("DROP VIEW IF EXISTS temp.%1").arg(quoteIdentifier(name)), DbActivity::Write);
}

void DbConnection::refreshSavedView(const QString& name, const QString& sql) {
    dropSavedView(name);
    QStringList params =
        sqltext::parameterNames(sql, [this](const QString& q, const QString& n) { return canonicalName(q, n); });
    if (!params.isEmpty()) return;
    QString body = rewrite(sql, QStringList(), nullptr).trimmed();
    while (body.endsWith(QLatin1Char(';'))) body.chop(1);
    QString first = body.section(QLatin1Char(' '), 0, 0).toUpper();
    if (first != u"SELECT" && first != u"WITH") return;
    try {
        exec(QStringLiteral("CREATE TEMP VIEW %1 AS %2").arg(quoteIdentifier(name), body), DbActivity::Write);
    } catch (const std::exception&) {
        // Not expressible as a view: the query stays usable by name through the layer.
    }
}

sqlite3_stmt* DbConnection::controlStatement(const QString& sql, DbActivity activity) {
    requireOpen();
    auto kept = m_control.find(sql);
    if (kept != m_control.end()) return kept->second;
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare16_v2(m_db, sql.utf16(), int(sql.size() * 2), &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        fail(rc, activity, sql);
    }
    m_control.emplace(sql, stmt);
    return stmt;
}

bool DbConnection::control(const QString& sql, DbActivity activity, bool quiet) {
    sqlite3_stmt* stmt = controlStatement(sql, activity);
    // What the authorizer does for such a statement when it is prepared, at each run of it.
    m_schemaSettled = false;
    ++m_transactionSerial;
    if (!quiet) {
        run(stmt, activity);
        return true;
    }
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

void DbConnection::begin(int depth) {
    requireOpen();
    if (depth == 1) {
        m_tablesUsed.clear();  // nothing of an earlier transaction is vouched for
        static const QString read = QStringLiteral("BEGIN");
        static const QString write = QStringLiteral("BEGIN IMMEDIATE");
        control(m_readOnly ? read : write, DbActivity::Begin);
    } else {
        control(QStringLiteral("SAVEPOINT tx%1").arg(depth), DbActivity::Begin);
    }
    m_depth = depth;
}

void DbConnection::commit(int depth) {
    requireOpen();
    m_schemaSettled = false;
    if (depth == 1) {
        control(QStringLiteral("COMMIT"), DbActivity::Commit);
        releaseTransactionLocks();
    } else {
        control(QStringLiteral("RELEASE tx%1").arg(depth), DbActivity::Commit);
    }
    m_depth = depth - 1;
}

void DbConnection::rollback(int depth) {
    requireOpen();
    m_schemaSettled = false;  // a rollback undoes this connection's DDL as well
    m_depth = depth - 1;
    if (depth == 1) {
        if (sqlite3_get_autocommit(m_db) == 0) control(QStringLiteral("ROLLBACK"), DbActivity::Write);
        releaseTransactionLocks();
    } else {
        control(QStringLiteral("ROLLBACK TO tx%1").arg(depth), DbActivity::Write);
        control(QStringLiteral("RELEASE tx%1").arg(depth), DbActivity::Write);
    }
}

bool DbConnection::inTransaction() {
    requireOpen();
    joinTransaction();
    return !sqlite3_get_autocommit(m_db);
}

void DbConnection::asOneRead(const std::function<void()>& step) {
    // A deferred transaction takes no lock until the first read, and ends with it.
    if (inTransaction() || !control(QStringLiteral("BEGIN"), DbActivity::Read, true)) {
        step();
        return;
    }
    auto end = [this] {
        if (!sqlite3_get_autocommit(m_db) && !control(QStringLiteral("COMMIT"), DbActivity::Read, true))
            control(QStringLiteral("ROLLBACK"), DbActivity::Read, true);
    };
    try {
        step();
    } catch (...) {
        end();
        throw;
    }
    // A step that wrote must have its writes kept or be told: its commit is no quiet one.
    if (!sqlite3_get_autocommit(m_db) && sqlite3_txn_state(m_db, nullptr) == SQLITE_TXN_WRITE) {
        try {
            control(QStringLiteral("COMMIT"), DbActivity::Commit);
        } catch (...) {
            if (!sqlite3_get_autocommit(m_db)) control(QStringLiteral("ROLLBACK"), DbActivity::Write, true);
            throw;
        }
        return;
    }
    end();
}

void DbConnection::asOneWrite(const std::function<void()>& step) {
    if (inTransaction()) {
        step();
        return;
    }
    control(QStringLiteral("BEGIN IMMEDIATE"), DbActivity::Begin);
    try {
        step();
        control(QStringLiteral("COMMIT"), DbActivity::Commit);
    } catch (...) {
        if (!sqlite3_get_autocommit(m_db)) control(QStringLiteral("ROLLBACK"), DbActivity::Write, true);
        throw;
    }
}

void DbConnection::releaseTransactionLocks() {
    if (m_locks) m_locks->unlock(m_transactionLocks);
    m_transactionLocks.clear();
    m_tablesUsed.clear();
}

void StatementLease::bind(int index, const QVariant& value) const { bindValue(m_s->stmt, index, value); }

namespace {

void bindText(sqlite3_stmt* stmt, int index, QStringView text) {
    // The file stores UTF-8: handing SQLite UTF-8 spares it a conversion of its own.
    // (Never a null pointer: SQLite would bind Null for an empty text.)
    const QByteArray t = text.isEmpty() ? QByteArray("") : text.toUtf8();
    sqlite3_bind_text(stmt, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
}

// A single-precision number is stored as the double of its shortest decimal form (26.8,
// not 26.7999992370605): it reads back as the same single, and whatever else reads the
// file finds the number the program shows.
double storedSingle(float value) {
    char text[32];
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
    double stored = value;
    if (written.ec == std::errc()) std::from_chars(text, written.ptr, stored);
    return stored;
}

// The value of a variant known to hold a T.
template <typename T>
const T& held(const QVariant& value) {
    return *static_cast<const T*>(value.constData());
}

}  // namespace

void bindValue(sqlite3_stmt* stmt, int index, const QVariant& value) {
    // A variant without a value binds Null. Looked at here, without QVariant::isNull()'s call
    // for each value; a null pointer (which isNull() also counts) can only be of the last case.
    const QVariant::Private& d = value.data_ptr();
    const QtPrivate::QMetaTypeInterface* const type = d.typeInterface();
    if (d.is_null || !type) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    // The id of a type of Qt's own is there from the start; any other is looked up.
    const int typeId = type->typeId.loadRelaxed();
    switch (typeId ? typeId : d.type().id()) {
    case QMetaType::QString: bindText(stmt, index, held<QString>(value)); return;
    case QMetaType::Bool: sqlite3_bind_int(stmt, index, held<bool>(value) ? 1 : 0); return;
    case QMetaType::Int: sqlite3_bind_int64(stmt, index, held<int>(value)); return;
    case QMetaType::UInt: sqlite3_bind_int64(stmt, index, held<uint>(value)); return;
    case QMetaType::LongLong: sqlite3_bind_int64(stmt, index, held<qlonglong>(value)); return;
    case QMetaType::Short: sqlite3_bind_int64(stmt, index, held<short>(value)); return;
    case QMetaType::UShort: sqlite3_bind_int64(stmt, index, held<ushort>(value)); return;
    case QMetaType::Long: sqlite3_bind_int64(stmt, index, held<long>(value)); return;
    case QMetaType::ULongLong:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::SChar:
    case QMetaType::ULong: sqlite3_bind_int64(stmt, index, value.toLongLong()); return;
    case QMetaType::Double: sqlite3_bind_double(stmt, index, held<double>(value)); return;
    case QMetaType::Float: sqlite3_bind_double(stmt, index, storedSingle(held<float>(value))); return;
    case QMetaType::QDateTime: {
        QString t = value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        sqlite3_bind_text16(stmt, index, t.utf16(), int(t.size() * 2), SQLITE_TRANSIENT);
        return;
    }
    case QMetaType::QDate: {
        QString t = value.toDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
        sqlite3_bind_text16(stmt, index, t.utf16(), int(t.size() * 2), SQLITE_TRANSIENT);
        return;
    }
    case QMetaType::QByteArray: {
        const QByteArray& b = held<QByteArray>(value);
        sqlite3_bind_blob(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        return;
    }
    default:
        if (value.isNull()) sqlite3_bind_null(stmt, index);
        else bindText(stmt, index, value.toString());
    }
}

QVariant columnValue(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_NULL: return QVariant();
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT: return sqlite3_column_double(stmt, column);
    case SQLITE_BLOB: {
        const void* p = sqlite3_column_blob(stmt, column);
        return QByteArray(static_cast<const char*>(p), sqlite3_column_bytes(stmt, column));
    }
    default: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        const int n = sqlite3_column_bytes(stmt, column);
        return n == 0 ? QStringLiteral("") : QString::fromUtf8(p, n);  // an empty text is no Null
    }
    }
}
