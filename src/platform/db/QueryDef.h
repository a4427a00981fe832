#pragma once
// A query definition with named parameters. The text may start with the old
// engine's declaration "PARAMETERS wUID Long, wKumi Long; SELECT ..."; the
// parameters are written [wUID], :wUID or @wUID (a name in brackets that is no
// table or column). Parameters not declared may be set all the same; declared
// ones are converted to their type. Unset parameters are Null.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

#include "platform/db/DaoConstants.h"
#include "platform/db/Recordset.h"

struct QueryDefState;
class DbConnection;

class QueryDef {
public:
    QueryDef() = default;
    bool isOpen() const;
    QString Name() const;
    QString SQL() const;
    void setSQL(const QString& sql);

    QStringList ParameterNames() const;  // as spelled in the text
    QVariant Parameter(const QString& name) const;
    // Sets a parameter (case and width folded); 3265 when the text has no such parameter.
    void setParameter(const QString& name, const QVariant& value);

    Recordset OpenRecordset(RecordsetTypeEnum type = dbOpenDynaset, int options = 0, int lockEdits = dbPessimistic);
    void Execute(int options = dbFailOnError);
    qint64 RecordsAffected() const;
    void Close();

private:
    friend class Database;
    explicit QueryDef(std::shared_ptr<QueryDefState> s) : d(std::move(s)) {}
    QueryDefState& state() const;
    std::shared_ptr<QueryDefState> d;
};
