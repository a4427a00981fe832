#include "meet/StoredMeetIdentity.h"

#include <QFileInfo>
#include <QUuid>

#include "common/MeetSchema.h"
#include "common/SchemaSql.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/IdentifierFold.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"

namespace {

const QString& table() { return schema::kMeetIdentityTable; }

QString nameOr(const Database& db, const QString& fileName) {
    return fileName.isEmpty() ? QFileInfo(db.Name()).fileName() : fileName;
}

struct Stored {
    QString identity;
    QString fileName;
};

// One read, without listing the file's tables: a meet of an earlier layout has no table
// of its identity, and so none.
Stored stored(Database& db) {
    try {
        Recordset rs = db.OpenRecordset(
            QStringLiteral("SELECT 識別, ファイル名 FROM %1 ORDER BY 識別").arg(quoteIdentifier(table())), dbOpenSnapshot);
        if (rs.Eof()) return {};
        return {rs.Fields(0).Value().toString(), rs.Fields(1).Value().toString()};
    } catch (const DbError& e) {
        if (e.number() == dberr::ObjectNotFound) return {};
        throw;
    }
}

QString identityFor(const Stored& s, const QString& fileName) {
    return s.fileName.compare(fileName, Qt::CaseInsensitive) == 0 ? s.identity : QString();
}

void makeTable(Database& db) {
    for (const QString& sql : schema::createStatements(*schema::findTable(table()), schema::Layout::Current, true))
        db.Execute(sql);
}

// The identity row as given, in place of what stood; the table made where it is missing.
void write(Database& db, const Stored& s) {
    makeTable(db);
    db.Execute(QStringLiteral("DELETE FROM ") + quoteIdentifier(table()));
    db.Execute(schema::insertStatement(table(), {QStringLiteral("識別"), QStringLiteral("ファイル名")}),
               {s.identity, s.fileName});
}

Stored made(const QString& fileName) { return {QUuid::createUuid().toString(QUuid::WithBraces), fileName}; }

}  // namespace

QString storedMeetIdentity(Database& db, const QString& fileName) {
    return identityFor(stored(db), nameOr(db, fileName));
}

QString settleMeetIdentity(Workspace& ws, Database& db, const QString& fileName) {
    const QString name = nameOr(db, fileName);
    const QString found = storedMeetIdentity(db, name);
    if (!found.isEmpty() || ws.transactionLevel() > 0) return found;
    {
        // The write transaction takes the file before it reads: another terminal making
        // one at the same moment has made it before, or makes it after and finds this one.
        Transaction tx(ws);
        makeTable(db);
        if (storedMeetIdentity(db, name).isEmpty()) write(db, made(name));
        tx.Commit();
    }
    return storedMeetIdentity(db, name);
}

void renewMeetIdentity(Database& db, const QString& fileName) { write(db, made(nameOr(db, fileName))); }

void dropMeetIdentity(Database& db) {
    if (db.TableExists(table())) db.Execute(QStringLiteral("DELETE FROM ") + quoteIdentifier(table()));
}

void carryMeetIdentity(Database& from, Database& to) {
    const Stored s = stored(from);
    if (!s.identity.isEmpty()) write(to, s);
}
