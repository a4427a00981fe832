/*
 * Runs the work on one open SQLite file for its callers: SQL statements and scripts, recordsets,
 * saved queries, the shape of tables and indexes, attached files and functions callable from SQL.
 * The connection is shared state behind `d`, handed on to the recordsets and query definitions
 * made here. A text normally passes through the connection's rewrite before it is prepared, and
 * table locks are checked before a statement runs. Table definitions go both ways: TableDefs reads
 * them out of the file's schema, and CreateTable, AppendField and CreateIndex write them as DDL.
 */
#include "platform/db/Database.h"

#include <QFileInfo>

#include "platform/db/BoundValues.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbError.h"
#include "platform/db/IdentifierFold.h"
#include "platform/db/SqlText.h"
#include "platform/db/WorkspaceState.h"

// The gate to the connection: an object without one fails with ObjectNotSet, and a closed one
// fails in requireOpen. isOpen and Close look at `d` themselves instead.
DbConnection& Database::conn() const {
    if (!d) throw DbError::make(dberr::ObjectNotSet);
    d->requireOpen();
    return *d;
}

// Answers without throwing, also for an object that has no connection or whose connection was
// closed.
bool Database::isOpen() const { return d && d->isOpen(); }
QString Database::Name() const { return conn().path(); }
bool Database::isReadOnly() const { return conn().readOnly(); }
bool Database::isExclusive() const { return conn().exclusive(); }

bool Database::openElsewhere() const {
    // A lock of this connection's own never stands in its way.
    const LockFile::Result r = conn().locks().probe(LockFile::kOpenByte, true);
    // Two answers count as open elsewhere: a lock held by another process and one held by another
    // connection of this process. Whatever else the probe answers reads as not open.
    return r == LockFile::Result::HeldByOther || r == LockFile::Result::HeldInThisProcess;
}

bool Database::fileMoved() const {
    int moved = 0;
    // SQLite is asked whether the file was renamed, moved or deleted since it was opened.
    const int rc = sqlite3_file_control(conn().handle(), "main", SQLITE_FCNTL_HAS_MOVED, &moved);
    // A failure to find out counts as moved, so false means SQLite positively said the file is
    // still in its place.
    return rc != SQLITE_OK || moved != 0;
}

// Does not ask for an open connection, as conn() would. `d` is kept, so isOpen() can still answer
// afterwards.
void Database::Close() {
    if (!d) throw DbError::make(dberr::ObjectNotSet);
    d->close();
}

void Database::Execute(const QString& sql, RecordsetOptionEnum options) { Execute(sql, QVariantList(), options); }

// Runs one statement. Its text is rewritten before the read-only test, so on a read-only file a
// rewriting error is the one reported.
void Database::Execute(const QString& sql, const QVariantList& params, int options) {
    DbConnection& c = conn();
    QString text = (options & dbSQLPassThrough) ? sql : c.rewrite(sql, QStringList(), nullptr);
    if (c.readOnly()) throw DbError::make(dberr::ReadOnly);
    StatementLease st = c.cached(text, DbActivity::Write);
    // Refused before anything is bound or run, so the first statement of a longer text takes no
    // effect. Several statements belong in ExecuteScript.
    if (st.textAfter()) throw DbError::make(dberr::TextAfterStatement);
    c.checkTableLocks(st.tables(), dberr::TableLockedRead);
    // The smaller count wins: with three parameters and two values the third stays unbound, which
    // SQLite reads as Null, and with two parameters and three values the last value is ignored.
    // Declared after `st`, it is destroyed first, so the bindings are cleared while the statement
    // is still leased.
    const BoundValues bound(st.get(), params, qMin<qsizetype>(sqlite3_bind_parameter_count(st.get()), params.size()));
    c.recordsAffected = c.run(st.get(), DbActivity::Write);
    // Only after the run has succeeded: a statement that threw does not get here.
    if (st.tables().changesSchema) c.schemaChanged();
}

void Database::ExecuteScript(const QString& script) {
    DbConnection& c = conn();
    QString text = c.rewrite(script, QStringList(), nullptr);
    if (c.readOnly()) throw DbError::make(dberr::ReadOnly);
    // A savepoint of its own: the script takes effect wholly or not at all.
    c.exec(QStringLiteral("SAVEPOINT miora_script"));
    // From here a failure must undo the script's savepoint before it leaves, or the savepoint
    // would stay open on the connection.
    try {
        qsizetype offset = 0;
        while (offset < text.size()) {
            StatementTables tables;
            // A statement is prepared only once the one before it has run, so a script may create
            // a table and fill it further on. `offset` carries the place reached in the text from
            // one turn to the next.
            Statement st = c.prepareNext(text, &offset, &tables, DbActivity::Write);
            // No statement comes back when only blanks or comments are left.
            if (!st) break;
            c.checkTableLocks(tables, dberr::TableLockedRead);
            c.run(st.get(), DbActivity::Write);
        }
    } catch (...) {
        try {
            // ROLLBACK TO undoes the changes but leaves the savepoint on the stack; the RELEASE
            // after it takes it off.
            c.exec(QStringLiteral("ROLLBACK TO miora_script"));
            c.exec(QStringLiteral("RELEASE miora_script"));
        } catch (const DbError&) {
            // The first failure is the one to report.
        }
        // Throws the script's own failure again: the inner handler is over by now, so the
        // exception in hand is the outer one.
        throw;
    }
    // With no transaction around it this commits the script; inside one, the changes join it and
    // stand or fall with it.
    c.exec(QStringLiteral("RELEASE miora_script"));
    // RecordsAffected gives 0 after a script, whatever its statements changed.
    c.recordsAffected = 0;
}

qint64 Database::RecordsAffected() const { return conn().recordsAffected; }

DbWork Database::Work() const { return *conn().work(); }

void Database::asOneRead(const std::function<void()>& step) { conn().asOneRead(step); }

Recordset Database::OpenRecordset(const QString& source, RecordsetTypeEnum type, int options, int lockEdits) {
    return OpenRecordset(source, QVariantList(), type, options, lockEdits);
}

Recordset Database::OpenRecordset(const QString& source, const QVariantList& params, RecordsetTypeEnum type,
                                  int options, int lockEdits) {
    Recordset rs;
    // Looking up the name and opening the recordset happen within one read step. The step returns
    // nothing, so the recordset comes out through the captured `rs`.
    conn().asOneRead([&] { rs = openRecordset(source, params, type, options, lockEdits); });
    return rs;
}

// Finds out what the source is, in this order: SQL passed through as written, a table, a saved
// query, then SQL to rewrite. A table therefore wins over a saved query of the same name.
Recordset Database::openRecordset(const QString& source, const QVariantList& params, RecordsetTypeEnum type,
                                  int options, int lockEdits) {
    DbConnection& c = conn();
    RecordsetSource src;
    if (options & dbSQLPassThrough) {
        // A table recordset needs a table's name, and a passed-through text is not looked at for
        // one.
        if (type == dbOpenTable) throw DbError::make(dberr::InvalidOperation);
        src.sql = source;
        src.params = params;
        return Recordset::open(d, src, type, options | dbReadOnly, lockEdits);
    }
    QString trimmed = source.trimmed();
    if (trimmed.isEmpty()) throw DbError::make(dberr::ObjectNotFound, trimmed);
    // A source that is one name alone names a table or a saved query; anything else is SQL.
    const QString name = sqltext::loneName(trimmed);
    QString table = name.isEmpty() ? QString() : c.canonicalTable(name);
    // With no saved queries the folding is spared. A source that is not one lone name is still
    // looked up whole, trimmed and folded, so a query saved under such a name is found before the
    // text is taken as SQL.
    auto saved = c.savedQueries.isEmpty() ? c.savedQueries.constEnd()
                                          : c.savedQueries.constFind(foldIdentifier(name.isEmpty() ? trimmed : name));
    if (type == dbOpenTable) {
        if (table.isEmpty()) {
            // A saved query or an SQL text cannot be opened as a table, which is InvalidOperation;
            // a lone name that is neither table nor query is ObjectNotFound.
            if (saved != c.savedQueries.constEnd() || name.isEmpty()) throw DbError::make(dberr::InvalidOperation);
            throw DbError::make(dberr::ObjectNotFound, name);
        }
        src.table = table;
    } else if (!table.isEmpty()) {
        // Both are set: the SQL reads the rows, and the table's name tells the recordset where
        // they come from.
        src.table = table;
        src.sql = QStringLiteral("SELECT * FROM ") + quoteIdentifier(table);
    } else if (saved != c.savedQueries.constEnd()) {
        // The query opens its own recordset, so this branch does not go through Recordset::open
        // below.
        QueryDef q = QueryDefs(saved->name);
        Recordset rs = q.OpenRecordset(type, options, lockEdits);
        return rs;
    } else if (!name.isEmpty()) {
        // A lone name that matches nothing is reported by that name and not sent to the engine as
        // SQL.
        throw DbError::make(dberr::ObjectNotFound, name);
    } else {
        src.sql = c.rewrite(source, QStringList(), nullptr);
        src.params = params;
    }
    return Recordset::open(d, src, type, options, lockEdits);
}

// Without a name the definition lives only in the object returned. With one it is also entered
// among the saved queries and given its view.
QueryDef Database::CreateQueryDef(const QString& name, const QString& sql) {
    DbConnection& c = conn();
    auto s = std::make_shared<QueryDefState>();
    s->conn = d;
    s->name = name;
    s->sql = sql;
    if (!name.isEmpty()) {
        QString f = foldIdentifier(name);
        // Tables and saved queries share one set of names, because openRecordset tells them apart
        // by name alone.
        if (c.savedQueries.contains(f) || !c.canonicalTable(name).isEmpty())
            throw DbError::make(dberr::TableExists, name);
        // The key is the folded name, as in the lookups; the value keeps the spelling given, which
        // QueryDefs and QueryDefNames return.
        c.savedQueries.insert(f, SavedQuery{name, sql});
        c.refreshSavedView(name, sql);
    }
    return QueryDef(s);
}

QueryDef Database::QueryDefs(const QString& name) {
    DbConnection& c = conn();
    auto it = c.savedQueries.constFind(foldIdentifier(name));
    if (it == c.savedQueries.constEnd()) throw DbError::make(dberr::ItemNotFound, name);
    // The definition returned holds a copy of the name and SQL, so deleting the saved query later
    // does not change it.
    auto s = std::make_shared<QueryDefState>();
    s->conn = d;
    s->name = it->name;
    s->sql = it->sql;
    return QueryDef(s);
}

QStringList Database::QueryDefNames() const {
    QStringList names;
    for (const SavedQuery& q : conn().savedQueries) names.append(q.name);
    names.sort();
    return names;
}

void Database::DeleteQueryDef(const QString& name) {
    DbConnection& c = conn();
    auto it = c.savedQueries.find(foldIdentifier(name));
    if (it == c.savedQueries.end()) throw DbError::make(dberr::ItemNotFound, name);
    // Copied before the erase, which ends the iterator; the view is then dropped under the stored
    // spelling, not the caller's.
    QString stored = it->name;
    c.savedQueries.erase(it);
    c.dropSavedView(stored);
}

QStringList Database::TableNames() const {
    DbConnection& c = conn();
    // The underscore is escaped because LIKE takes a bare one for any character: without that, a
    // table named "sqliteXdata" would be left out along with SQLite's own. Views are not listed.
    Statement s = c.prepare(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"));
    QStringList names;
    while (sqlite3_step(s.get()) == SQLITE_ROW) names.append(toQString(sqlite3_column_text16(s.get(), 0)));
    return names;
}

// Sees what TableNames lists: no views, no temporary tables and no tables of attached files.
bool Database::TableExists(const QString& name) const {
    for (const QString& t : TableNames())
        if (sameIdentifier(t, name)) return true;
    return false;
}

QStringList Database::FieldNames(const QString& table) const {
    DbConnection& c = conn();
    auto info = c.tableInfo(table, true, false);
    if (!info) throw DbError::make(dberr::ObjectNotFound, table);
    // The first row up to its last column: the table's first pages and its first row's
    // whole record are read, as a recordset on the table would, and the statement
    // names one column only, so that it is prepared quickly.
    const QString lastColumn = info->columns.isEmpty() ? QStringLiteral("*") : quoteIdentifier(info->columns.last().name);
    StatementLease probe =
        c.cached(QStringLiteral("SELECT %1 FROM %2 LIMIT 1").arg(lastColumn, quoteIdentifier(info->name)));
    // A temporary table belongs to this connection alone, so no other can hold a lock on it.
    if (!info->temp) c.checkTableLocks(StatementTables{{info->name}, {}}, dberr::TableExclusive);
    const int rc = sqlite3_step(probe.get());
    // A row and no row are both good: an empty table has field names too.
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) c.fail(sqlite3_extended_errcode(c.handle()), DbActivity::Read);
    // The row's value is not used; the names come from the table information read above.
    probe.release();
    QStringList names;
    for (const TableColumnInfo& col : info->columns) names.append(col.name);
    return names;
}

namespace {

// Reads a column's default as the schema spells it: 'O''Neil' gives the text O'Neil, 10 an
// integer, 1.5 a double, and another expression stays as its text. No default and NULL both give a
// variant without a value, for which fieldDdl writes no DEFAULT.
QVariant defaultFromSql(const QString& text) {
    if (text.isEmpty() || text.compare(u"NULL", Qt::CaseInsensitive) == 0) return QVariant();
    if (text.startsWith(QLatin1Char('\'')) && text.endsWith(QLatin1Char('\'')))
        return text.mid(1, text.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    bool ok = false;
    // Whole numbers are tried first, since 10 would also read as a double.
    qint64 i = text.toLongLong(&ok);
    if (ok) return i;
    double dd = text.toDouble(&ok);
    if (ok) return dd;
    return text;
}

// Numbers go bare and anything else in quotes, inner quotes doubled. The text 5 becomes '5', which
// defaultFromSql reads back as text and not as a number.
QString defaultToSql(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::Float: return v.toString();
    default: {
        QString t = v.toString();
        t.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QLatin1Char('\'') + t + QLatin1Char('\'');
    }
    }
}

}  // namespace

// Puts a table's definition together from three places: the columns with their key positions, the
// collation of each column, and the index list.
TableDef Database::TableDefs(const QString& name) const {
    DbConnection& c = conn();
    QString table = c.canonicalTable(name);
    if (table.isEmpty()) throw DbError::make(dberr::ItemNotFound, name);
    TableDef def;
    def.Name = table;
    QStringList pkFields;
    {
        Statement s = c.prepare(QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?1) ORDER BY cid"));
        bindValue(s.get(), 1, table);
        QList<QPair<int, QString>> pk;
        while (sqlite3_step(s.get()) == SQLITE_ROW) {
            FieldDef f;
            f.Name = toQString(sqlite3_column_text16(s.get(), 0));
            f.Type = fieldTypeFromDeclared(toQString(sqlite3_column_text16(s.get(), 1)), &f.Size);
            f.Required = sqlite3_column_int(s.get(), 2) != 0;
            f.DefaultValue = defaultFromSql(toQString(sqlite3_column_text16(s.get(), 3)));
            // The column's place in the primary key counted from 1, or 0 outside it.
            int pkPos = sqlite3_column_int(s.get(), 4);
            if (pkPos > 0) pk.append({pkPos, f.Name});
            const char* decl = nullptr;
            const char* coll = nullptr;
            int nn = 0, isPk = 0, autoinc = 0;
            // The column list does not give the collation, so it is asked for column by column.
            // The name is copied at once, as the memory is SQLite's; on a failure the field keeps
            // the collation it started with.
            if (sqlite3_table_column_metadata(c.handle(), nullptr, table.toUtf8().constData(), f.Name.toUtf8().constData(),
                                              &decl, &coll, &nn, &isPk, &autoinc) == SQLITE_OK && coll)
                f.Collation = QString::fromUtf8(coll);
            def.Fields.append(f);
        }
        // Key order can differ from column order: with columns A, B and the key (B, A), A comes
        // with 2 and B with 1, and sorting gives B, A.
        std::sort(pk.begin(), pk.end());
        for (const auto& p : pk) pkFields.append(p.second);
    }
    bool havePrimary = false;
    Statement list = c.prepare(QStringLiteral("SELECT name, \"unique\", origin FROM pragma_index_list(?1) ORDER BY seq DESC"));
    bindValue(list.get(), 1, table);
    while (sqlite3_step(list.get()) == SQLITE_ROW) {
        IndexDef idx;
        QString sqlName = toQString(sqlite3_column_text16(list.get(), 0));
        idx.Unique = sqlite3_column_int(list.get(), 1) != 0;
        QString origin = toQString(sqlite3_column_text16(list.get(), 2));
        if (origin == u"u") continue;  // a UNIQUE column constraint, no index of its own
        // The index SQLite makes for a primary key has a name generated by the engine, so it is
        // shown as PrimaryKey.
        if (origin == u"pk") {
            idx.Name = QStringLiteral("PrimaryKey");
            idx.Primary = true;
            havePrimary = true;
        } else {
            // Indexes are stored with their table's name in front: for the table Heat,
            // "Heat_ByLane" is shown as "ByLane". A name without that prefix is shown as it is.
            QString prefix = table + QLatin1Char('_');
            idx.Name = sqlName.startsWith(prefix, Qt::CaseInsensitive) ? sqlName.mid(prefix.size()) : sqlName;
        }
        Statement cols = c.prepare(QStringLiteral("SELECT name FROM pragma_index_info(?1) ORDER BY seqno"));
        // The name as stored, not the shortened one: the engine knows no other.
        bindValue(cols.get(), 1, sqlName);
        while (sqlite3_step(cols.get()) == SQLITE_ROW) idx.Fields.append(toQString(sqlite3_column_text16(cols.get(), 0)));
        def.Indexes.append(idx);
    }
    // A single INTEGER PRIMARY KEY column is the rowid itself and has no index in the list, so its
    // entry is made from the key columns and put first.
    if (!havePrimary && !pkFields.isEmpty()) {
        IndexDef idx;
        idx.Name = QStringLiteral("PrimaryKey");
        idx.Primary = true;
        idx.Unique = true;
        idx.Fields = pkFields;
        def.Indexes.prepend(idx);
    }
    return def;
}

// Writes one column for CREATE TABLE or ADD COLUMN. A required field with the default 4 ends in
// NOT NULL DEFAULT 4.
QString Database::fieldDdl(const FieldDef& f) {
    QString ddl = quoteIdentifier(f.Name) + QLatin1Char(' ') + declaredTypeName(f.Type, f.Size);
    if (f.Required) ddl += QStringLiteral(" NOT NULL");
    if (f.DefaultValue.isValid() && !f.DefaultValue.isNull()) ddl += QStringLiteral(" DEFAULT ") + defaultToSql(f.DefaultValue);
    // Only text has a collation. JAPANESE stands in for an empty one and is no collation built
    // into SQLite, so a connection must have it registered to compare or index such a column.
    if (f.Type == dbText || f.Type == dbMemo)
        ddl += QStringLiteral(" COLLATE ") + (f.Collation.isEmpty() ? QStringLiteral("JAPANESE") : f.Collation);
    return ddl;
}

void Database::CreateTable(const TableDef& table) {
    DbConnection& c = conn();
    if (!c.canonicalTable(table.Name).isEmpty()) throw DbError::make(dberr::TableExists, table.Name);
    QStringList parts;
    QStringList keyFields;
    for (const IndexDef& i : table.Indexes)
        if (i.Primary) keyFields += i.Fields;
    // Taken by value: Required may be set below without changing the caller's definition.
    for (FieldDef f : table.Fields) {
        // A primary key holds no Null, as the old engine's did not.
        for (const QString& k : keyFields)
            if (sameIdentifier(k, f.Name)) f.Required = true;
        parts.append(fieldDdl(f));
    }
    // The key has to go into CREATE TABLE itself, as SQLite cannot add a primary key to a table
    // later. The other indexes follow once the table exists.
    for (const IndexDef& i : table.Indexes) {
        if (!i.Primary) continue;
        QStringList cols;
        for (const QString& f : i.Fields) cols.append(quoteIdentifier(f));
        parts.append(QStringLiteral("PRIMARY KEY (%1)").arg(cols.join(u',')));
    }
    c.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteIdentifier(table.Name), parts.join(QStringLiteral(", "))));
    for (const IndexDef& i : table.Indexes)
        if (!i.Primary) CreateIndex(table.Name, i);
}

void Database::AppendField(const QString& table, const FieldDef& field) {
    DbConnection& c = conn();
    QString t = c.canonicalTable(table);
    if (t.isEmpty()) throw DbError::make(dberr::ObjectNotFound, table);
    // On a table with rows SQLite refuses a NOT NULL column without a default, so a required field
    // needs a DefaultValue there.
    c.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(quoteIdentifier(t), fieldDdl(field)));
}

void Database::CreateIndex(const QString& table, const IndexDef& index) {
    DbConnection& c = conn();
    QString t = c.canonicalTable(table);
    if (t.isEmpty()) throw DbError::make(dberr::ObjectNotFound, table);
    QStringList cols;
    for (const QString& f : index.Fields) {
        QString col = c.canonicalName(t, f);
        // A field the table does not know is passed on as given, leaving the engine to judge it.
        cols.append(quoteIdentifier(col.isEmpty() ? f : col));
    }
    // SQLite has one set of index names for the whole file, while an IndexDef's name belongs to
    // its table; sqlIndexName makes the stored name from both. An index marked Primary is made as
    // a UNIQUE one here.
    c.exec(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
               .arg(index.Unique || index.Primary ? QStringLiteral("UNIQUE ") : QString(),
                    quoteIdentifier(sqlIndexName(t, index.Name)), quoteIdentifier(t), cols.join(u',')));
}

void Database::DeleteTable(const QString& name) {
    DbConnection& c = conn();
    QString t = c.canonicalTable(name);
    if (t.isEmpty()) throw DbError::make(dberr::ItemNotFound, name);
    // SQLite drops the table's indexes along with it.
    c.exec(QStringLiteral("DROP TABLE %1").arg(quoteIdentifier(t)));
}

void Database::DeleteIndex(const QString& table, const QString& index) {
    DbConnection& c = conn();
    QString t = c.canonicalTable(table);
    if (t.isEmpty()) throw DbError::make(dberr::ObjectNotFound, table);
    TableDef def = TableDefs(t);
    // Points into `def`, which must stay alive until the DROP is written. It gives the index's
    // name in its own spelling, from which the stored name is built again.
    const IndexDef* i = def.index(index);
    if (!i) throw DbError::make(dberr::ItemNotFound, index);
    c.exec(QStringLiteral("DROP INDEX %1").arg(quoteIdentifier(sqlIndexName(t, i->Name))));
}

void Database::Attach(const QString& path, const QString& alias) {
    DbConnection& c = conn();
    // ATTACH would create a new, empty database for a path where no file is, so a mistyped path is
    // caught here.
    if (!QFileInfo(path).isFile()) throw DbError::make(dberr::FileNotFound, path);
    // The path is bound as a value, so quotes in it need no escaping; the alias is quoted into the
    // text.
    Statement st = c.prepare(QStringLiteral("ATTACH DATABASE ?1 AS %1").arg(quoteIdentifier(alias)), nullptr,
                             DbActivity::Write);
    bindValue(st.get(), 1, QFileInfo(path).absoluteFilePath());
    c.run(st.get(), DbActivity::Write);
}

void Database::Detach(const QString& alias) {
    // SQLite refuses this while a transaction is using the attached file.
    conn().exec(QStringLiteral("DETACH DATABASE %1").arg(quoteIdentifier(alias)));
}

namespace {

QVariant argumentValue(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return QVariant();
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: return sqlite3_value_double(v);
    case SQLITE_BLOB: {
        const void* p = sqlite3_value_blob(v);
        return QByteArray(static_cast<const char*>(p), sqlite3_value_bytes(v));
    }
    default: {
        // The text is fetched before its length: fetching may convert the value to UTF-8, and the
        // byte count must be that of the converted text.
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        const int n = sqlite3_value_bytes(v);
        // A text of no bytes stays a text, so that a function can tell it from Null.
        return n == 0 ? QStringLiteral("") : QString::fromUtf8(p, n);
    }
    }
}

void setTextResult(sqlite3_context* ctx, QStringView text) {
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT has SQLite copy the bytes, which go away when this function returns.
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void setResult(sqlite3_context* ctx, const QVariant& value) {
    if (!value.isValid() || value.isNull()) {
        sqlite3_result_null(ctx);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool: sqlite3_result_int(ctx, value.toBool() ? 1 : 0); return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long: sqlite3_result_int64(ctx, value.toLongLong()); return;
    case QMetaType::Double:
    case QMetaType::Float: sqlite3_result_double(ctx, value.toDouble()); return;
    case QMetaType::QByteArray: {
        const QByteArray b = value.toByteArray();
        sqlite3_result_blob(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        return;
    }
    // Types not listed above, such as dates, go back as their text.
    default: setTextResult(ctx, value.toString());
    }
}

// SQLite calls this from C code, which an exception must not pass through: a failure of the
// function becomes an error of the statement that called it.
void callScalarFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    auto* function = static_cast<Database::ScalarFunction*>(sqlite3_user_data(ctx));
    try {
        Database::FunctionResult result(ctx);
        (*function)(Database::FunctionArguments(argc, argv), result);
    } catch (const DbError& e) {
        const QString text = e.description();
        // The length is in bytes, two for each UTF-16 unit: a message of 5 units passes 10. SQLite
        // keeps its own copy.
        sqlite3_result_error16(ctx, text.utf16(), int(text.size() * 2));
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

void deleteScalarFunction(void* function) { delete static_cast<Database::ScalarFunction*>(function); }

}  // namespace

// Arguments count from 0, and `i` is not checked against their number.
bool Database::FunctionArguments::isNull(int i) const {
    return sqlite3_value_type(static_cast<sqlite3_value**>(m_values)[i]) == SQLITE_NULL;
}

// SQLite converts where it must: Null gives 0 and the text "12" gives 12.
qint64 Database::FunctionArguments::integer(int i) const {
    return sqlite3_value_int64(static_cast<sqlite3_value**>(m_values)[i]);
}

QVariant Database::FunctionArguments::value(int i) const {
    return argumentValue(static_cast<sqlite3_value**>(m_values)[i]);
}

// A view into SQLite's own memory, good only during the call; a caller that keeps the text must
// copy it. Null gives an empty view without data.
QByteArrayView Database::FunctionArguments::utf8(int i) const {
    sqlite3_value* v = static_cast<sqlite3_value**>(m_values)[i];
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return QByteArrayView(p, p ? sqlite3_value_bytes(v) : 0);
}

void Database::FunctionResult::setNull() { sqlite3_result_null(static_cast<sqlite3_context*>(m_context)); }

void Database::FunctionResult::setValue(const QVariant& value) {
    setResult(static_cast<sqlite3_context*>(m_context), value);
}

void Database::FunctionResult::setText(QStringView text) {
    setTextResult(static_cast<sqlite3_context*>(m_context), text);
}

void Database::FunctionResult::setUtf8(QByteArrayView text) {
    // An empty view may have no data: the engine would take that for Null.
    sqlite3_result_text(static_cast<sqlite3_context*>(m_context), text.data() ? text.data() : "", int(text.size()),
                        SQLITE_TRANSIENT);
}

void Database::CreateFunction(const QString& name, int argCount, ScalarFunction function) {
    DbConnection& c = conn();
    // On the heap because it must outlive this call: SQLite hands it to callScalarFunction at each
    // use and frees it through deleteScalarFunction when the function is replaced or the
    // connection closes. It also does so when registering fails, so deleting it here would free it
    // twice.
    auto* held = new ScalarFunction(std::move(function));
    const QByteArray utf8 = name.toUtf8();
    // Registered as deterministic: the function must give the same result for the same arguments,
    // since SQLite may call it once and use the result again. An argCount of -1 takes any number
    // of arguments.
    const int rc = sqlite3_create_function_v2(c.handle(), utf8.constData(), argCount, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                              held, callScalarFunction, nullptr, nullptr, deleteScalarFunction);
    // Statements prepared before are prepared again by the engine at their next use.
    if (rc != SQLITE_OK) c.fail(rc, DbActivity::Write);
}
