/*
 * Keeps a query's text and parameter values in a shared state and turns them into SQL with
 * positional values when the query runs. Values are stored under folded names, so spellings that
 * differ in case or width reach the same entry. The public calls that need the state go through
 * state(), which refuses an unset, closed or disconnected query first. Execute runs the statement
 * itself, while OpenRecordset hands the shared state to Recordset.
 */
#include "platform/db/QueryDef.h"

#include "platform/db/DbConnection.h"
#include "platform/db/DbError.h"
#include "platform/db/IdentifierFold.h"
#include "platform/db/SqlText.h"

QStringList QueryDefState::parameterNames() const {
    return sqltext::parameterNames(sql, [this](const QString& q, const QString& n) { return conn->canonicalName(q, n); });
}

RecordsetSource QueryDefState::source() {
    conn->requireOpen();
    QStringList known = parameterNames();
    // Names that have a value but were not found by parameterNames() are added, so that rewrite()
    // treats them as parameters too.
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        if (!known.contains(it.key())) known.append(it.key());
    QStringList order;
    RecordsetSource s;
    s.sql = conn->rewrite(sql, known, &order);
    // The values follow the order rewrite() reports; a name never set yields an invalid QVariant,
    // which is Null.
    for (const QString& name : order) s.params.append(values.value(name));
    return s;
}

QueryDefState& QueryDef::state() const {
    if (!d) throw DbError::make(dberr::ObjectNotSet);
    if (!d->open) throw DbError::make(dberr::ObjectClosed);
    d->conn->requireOpen();
    return *d;
}

bool QueryDef::isOpen() const { return d && d->open && d->conn->isOpen(); }
QString QueryDef::Name() const { return state().name; }
QString QueryDef::SQL() const { return state().sql; }

void QueryDef::setSQL(const QString& sql) {
    QueryDefState& s = state();
    s.sql = sql;
    // A named query is also stored in the connection, so its saved text and view must change with
    // it; an unnamed one lives only in this state.
    if (!s.name.isEmpty()) {
        s.conn->savedQueries[foldIdentifier(s.name)].sql = sql;
        s.conn->refreshSavedView(s.name, sql);
    }
}

QStringList QueryDef::ParameterNames() const {
    QueryDefState& s = state();
    QStringList names;
    QString body;
    for (const auto& decl : sqltext::splitParameters(s.sql, &body)) names.append(decl.name);
    // Compared folded, so a declared wUID that the text uses as [WUID] is listed once, in its
    // declared spelling.
    QStringList folded;
    for (const QString& n : names) folded.append(foldIdentifier(n));
    for (const QString& f : s.parameterNames())
        if (!folded.contains(f)) names.append(f);
    return names;
}

QVariant QueryDef::Parameter(const QString& name) const {
    QueryDefState& s = state();
    QString f = foldIdentifier(name);
    if (!s.parameterNames().contains(f) && !s.values.contains(f)) throw DbError::make(dberr::ItemNotFound, name);
    return s.values.value(f);
}

void QueryDef::setParameter(const QString& name, const QVariant& value) {
    QueryDefState& s = state();
    QString f = foldIdentifier(name);
    QString body;
    FieldType type = dbUnknownType;
    bool declared = false;
    for (const auto& decl : sqltext::splitParameters(s.sql, &body)) {
        if (foldIdentifier(decl.name) == f) {
            type = decl.type;
            declared = true;
        }
    }
    if (!declared) {
        // An undeclared parameter: any bracketed or :named name of the text that is no column.
        QList<sqltext::Token> tokens = sqltext::tokenize(body);
        bool used = false;
        for (const auto& t : tokens) {
            QString n;
            // Strips the delimiters: "[wUID]" has 6 characters, so mid(1, 4) gives "wUID"; a lone
            // marker such as "?" has no name and is skipped.
            if (t.kind == sqltext::Token::BracketName) n = t.text.mid(1, t.text.size() - 2);
            else if (t.kind == sqltext::Token::Parameter && t.text.size() > 1) n = t.text.mid(1);
            else if (t.kind == sqltext::Token::Word) n = t.text;
            if (!n.isEmpty() && foldIdentifier(n) == f) used = true;
        }
        if (!used) throw DbError::make(dberr::ItemNotFound, name);
    }
    // Conversion comes before the insert, so a value that coerceToType refuses leaves the earlier
    // one in place. Size 0 sets no length limit.
    s.values.insert(f, type == dbUnknownType ? value : coerceToType(value, type, 0));
}

Recordset QueryDef::OpenRecordset(RecordsetTypeEnum type, int options, int lockEdits) {
    QueryDefState& s = state();
    RecordsetSource src;
    src.query = d;
    if (type == dbOpenTable) throw DbError::make(dberr::InvalidOperation);
    return Recordset::open(s.conn, src, type, options, lockEdits);
}

void QueryDef::Execute(int) {
    QueryDefState& s = state();
    RecordsetSource src = s.source();
    StatementTables tables;
    Statement st = s.conn->prepare(src.sql, &tables, DbActivity::Write);
    if (!st) throw DbError::make(dberr::InvalidSqlStatement);
    // Needs the tables that prepare() filled in, and must come before run() so that a refused lock
    // leaves the data untouched.
    s.conn->checkTableLocks(tables, dberr::TableLockedRead);
    // SQLite numbers parameters from 1, so params[0] is bound at 1.
    for (int i = 0; i < src.params.size(); ++i) bindValue(st.get(), i + 1, src.params[i]);
    s.recordsAffected = s.conn->run(st.get(), DbActivity::Write);
    s.conn->recordsAffected = s.recordsAffected;
}

qint64 QueryDef::RecordsAffected() const { return state().recordsAffected; }

void QueryDef::Close() {
    // Copies of this QueryDef share the state, so they are closed as well.
    if (d) d->open = false;
}
