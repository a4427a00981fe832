#pragma once
// An open database file: the old engine's Database object on SQLite.
// A handle: copies share one connection; a default-constructed handle is not
// open and every call on it throws DbError 91. Open one through a Workspace.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QByteArrayView>
#include <QStringView>
#include <functional>
#include <memory>

#include "platform/db/DaoConstants.h"
#include "platform/db/DbWork.h"
#include "platform/db/PreparedAction.h"
#include "platform/db/Recordset.h"
#include "platform/db/QueryDef.h"
#include "platform/db/TableDef.h"

class DbConnection;
struct WorkspaceState;

class Database {
public:
    Database() = default;

    bool isOpen() const;
    QString Name() const;  // the file's absolute path
    bool isReadOnly() const;
    bool isExclusive() const;
    // Whether another connection (another terminal, or another connection of this
    // program) has the file open now, so that an exclusive open would be refused; this
    // connection's own hold does not count.
    bool openElsewhere() const;
    // True when the file at Name() is no longer the file this connection has open (it was
    // deleted, or another file was renamed over it).
    bool fileMoved() const;
    void Close();

    // Runs one action query. Values travel as bound parameters (?1, ?2 ... or ?,
    // in order). The statement takes effect wholly or not at all, and every
    // failure throws, dbFailOnError or not. Text after the statement (a second
    // statement) is refused with 3142 before anything runs. With dbSQLPassThrough the
    // text goes to the engine as written (SQLite's own SQL, names as the file spells them).
    void Execute(const QString& sql, RecordsetOptionEnum options);
    void Execute(const QString& sql, const QVariantList& params = {}, int options = dbFailOnError);
    // The action query prepared for many runs (see PreparedAction): refused here as Execute
    // refuses the text (91, read-only, the engine's errors of the text, 3142), before
    // anything runs.
    PreparedAction PrepareAction(const QString& sql, int options = dbFailOnError);
    // Runs a script of statements separated by ";" in turn, without values (the
    // definitions of a new file). A failing statement stops the script; what ran
    // before it stays unless a transaction is rolled back.
    void ExecuteScript(const QString& script);
    qint64 RecordsAffected() const;
    // The work of this connection's statements so far.
    DbWork Work() const;
    // Runs step as one read of the file: what it reads is one state of the file, and the
    // file's locks are taken once for all of it rather than at every statement. Inside a
    // transaction the step runs as it is. The step must not begin a transaction.
    void asOneRead(const std::function<void()>& step);

    // A recordset on a table name, a saved query's name or an SQL text.
    // options: dbDenyRead / dbDenyWrite (held until Close, or until the
    // transaction ends when opened inside one), dbReadOnly, dbAppendOnly.
    Recordset OpenRecordset(const QString& source, RecordsetTypeEnum type = dbOpenDynaset, int options = 0,
                            int lockEdits = dbPessimistic);
    Recordset OpenRecordset(const QString& source, const QVariantList& params,
                            RecordsetTypeEnum type = dbOpenDynaset, int options = 0, int lockEdits = dbPessimistic);

    // A query definition. With a name it is saved on this connection (a
    // connection-private query, never written into the file) and found again
    // by QueryDefs(name); without one it is temporary.
    QueryDef CreateQueryDef(const QString& name = QString(), const QString& sql = QString());
    QueryDef QueryDefs(const QString& name);  // 3265 when there is none
    QStringList QueryDefNames() const;
    void DeleteQueryDef(const QString& name);

    // Structure: the tables of the file (no system tables), their definitions.
    QStringList TableNames() const;
    bool TableExists(const QString& name) const;
    TableDef TableDefs(const QString& name) const;  // 3265 when there is none
    // The names of a table's fields in stored order, from the schema, without reading
    // its rows: only the table's first page is read, so that a damaged table fails
    // here as opening it would. 3078 when there is none; refused like a recordset
    // while another terminal holds the table with dbDenyRead.
    QStringList FieldNames(const QString& table) const;
    void CreateTable(const TableDef& table);       // 3010 when it exists
    void AppendField(const QString& table, const FieldDef& field);
    void CreateIndex(const QString& table, const IndexDef& index);
    void DeleteTable(const QString& name);         // 3265 when there is none
    void DeleteIndex(const QString& table, const QString& index);

    // Another database file reachable in this connection's SQL as alias.table
    // (copying between files in the upgrade and the export). Its tables take no
    // table or row locks.
    void Attach(const QString& path, const QString& alias);
    void Detach(const QString& alias);

    // A scalar function of this connection's SQL (a conversion of the program's own
    // that the copies between files apply row by row). The function reads its arguments
    // as it needs them and gives its result through `result`; an exception thrown by it
    // fails the statement. Registering a name again replaces the function.
    class FunctionArguments {
    public:
        FunctionArguments(int count, void* values) : m_count(count), m_values(values) {}
        int count() const { return m_count; }
        bool isNull(int i) const;
        qint64 integer(int i) const;
        // The value as Null, a whole number (qint64), a double, a text or bytes.
        QVariant value(int i) const;
        // A text's UTF-8 bytes as the engine holds them (valid during the call).
        QByteArrayView utf8(int i) const;

    private:
        int m_count;
        void* m_values;  // the engine's values
    };
    class FunctionResult {
    public:
        explicit FunctionResult(void* context) : m_context(context) {}
        void setNull();
        void setValue(const QVariant& value);  // by its type; an invalid QVariant is Null
        void setText(QStringView text);
        void setUtf8(QByteArrayView text);  // a text already in UTF-8

    private:
        void* m_context;  // the engine's context of the call
    };
    using ScalarFunction = std::function<void(const FunctionArguments& args, FunctionResult& result)>;
    void CreateFunction(const QString& name, int argCount, ScalarFunction function);

    // The DDL of one field: name, type, NOT NULL, DEFAULT, COLLATE.
    static QString fieldDdl(const FieldDef& field);

    bool operator==(const Database& o) const { return d == o.d; }

private:
    friend class Workspace;
    friend class QueryDef;
    friend class PreparedAction;
    explicit Database(std::shared_ptr<DbConnection> c, std::shared_ptr<WorkspaceState> ws)
        : d(std::move(c)), m_ws(std::move(ws)) {}
    DbConnection& conn() const;
    Recordset openRecordset(const QString& source, const QVariantList& params, RecordsetTypeEnum type, int options,
                            int lockEdits);

    std::shared_ptr<DbConnection> d;
    std::shared_ptr<WorkspaceState> m_ws;
};
