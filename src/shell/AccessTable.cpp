#include "shell/AccessTable.h"

#include <QCursor>
#include <QGuiApplication>

#include "common/DbErrors.h"
#include "common/MeetSchema.h"
#include "common/MsgBox.h"
#include "common/SchemaSql.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"

namespace {

// The hourglass while the table is made.
class WaitCursor {
public:
    WaitCursor() {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            m_set = true;
        }
    }
    ~WaitCursor() {
        if (m_set) QGuiApplication::restoreOverrideCursor();
    }

private:
    bool m_set = false;
};

// Errors that only say the work is done already: the table (3010) or the
// database (3204) exists, an item is not in the collection (3265).
bool isSkipped(int number) {
    return number == dberr::TableExists || number == dberr::DatabaseExists || number == dberr::ItemNotFound;
}

const QString kMarkKey = QStringLiteral("メインキー");

// An older meet's table whose key allows copies of a row: the copies go (the first row
// of a key is the mark, the others were never read) and the key becomes unique, in one
// transaction. Another terminal at work on the table leaves it for a later opening; the
// marks work meanwhile, only without the guarantee of one row per mark.
void makeMarkKeyUnique(const schema::Table& table) {
    const TableDef stored = gdbMain.TableDefs(table.name);
    const IndexDef* key = stored.index(kMarkKey);
    if ((key && key->Unique) || gdbMain.isReadOnly()) return;
    try {
        Transaction tx(gwsMain);
        gdbMain.Execute(QStringLiteral("DELETE FROM ACCESS_TABLE WHERE rowid NOT IN"
                                       " (SELECT MIN(rowid) FROM ACCESS_TABLE GROUP BY 番号, lUID, 組)"));
        if (key) gdbMain.DeleteIndex(table.name, kMarkKey);
        for (const IndexDef& index : schema::tableDef(table).Indexes)
            if (schema::foldName(index.Name) == schema::foldName(kMarkKey)) gdbMain.CreateIndex(table.name, index);
        tx.Commit();
    } catch (const DbError& e) {
        if (!isBusyError(e.number())) throw;
    }
}

// What the file has of the table: nothing, or the table with its key unique (as every
// meet opened here once has it), or the table without a unique key. A unique key is
// found among the indexes of the schema the connection has read; otherwise one look at
// the file's list of tables and indexes, which reads no table, tells the rest. (The
// engine writes every index's definition there beginning "CREATE UNIQUE INDEX" or
// "CREATE INDEX".)
enum class MarkTable { Missing, KeyUnique, KeyNotUnique };

MarkTable lookAtMarkTable(const schema::Table& table) {
    // An index belongs to a table: a unique key found means the table is there too.
    Recordset key = gdbMain.OpenRecordset(
        QStringLiteral("SELECT MAX(\"unique\") FROM pragma_index_list(?1, 'main')"
                       " WHERE name = ?2 OR lower(name) = lower(?1 || '_' || ?2)"),
        {table.name, kMarkKey}, dbOpenForwardOnly, dbSQLPassThrough);
    if (key.Fields(0).Value().toLongLong() == 1) return MarkTable::KeyUnique;
    key.Close();
    Recordset rs = gdbMain.OpenRecordset(
        QStringLiteral("SELECT (SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE),"
                       " (SELECT MAX(sql LIKE 'CREATE UNIQUE INDEX %') FROM sqlite_master WHERE type = 'index'"
                       " AND tbl_name = ?1 COLLATE NOCASE AND (name = ?2 OR lower(name) = lower(?1 || '_' || ?2)))"),
        {table.name, kMarkKey}, dbOpenForwardOnly, dbSQLPassThrough);
    if (rs.Fields(0).Value().toLongLong() == 0) return MarkTable::Missing;
    return rs.Fields(1).Value().toLongLong() == 1 ? MarkTable::KeyUnique : MarkTable::KeyNotUnique;
}

}  // namespace

void subAccessTableCreate() {
    WaitCursor wait;
    const schema::Table& table = *schema::findTable(schema::kAccessTable);
    try {
        switch (lookAtMarkTable(table)) {
        case MarkTable::Missing: gdbMain.CreateTable(schema::tableDef(table)); break;
        case MarkTable::KeyNotUnique: makeMarkKeyUnique(table); break;
        case MarkTable::KeyUnique: break;
        }
    } catch (const DbError& e) {
        if (!isSkipped(e.number())) MsgBox(QStringLiteral("%1(%2)").arg(e.description()).arg(e.number()));
    }
}
