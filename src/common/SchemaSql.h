#pragma once
// The schema definition as the database layer takes it: field and table
// definitions, and the CREATE TABLE / CREATE INDEX statements for SQLite that
// build a table of the schema (in the layer's spelling of types, collations and
// index names, so that the layer lists the table back as the schema defines it).
#include <QString>
#include <QStringList>

#include "common/MeetSchema.h"
#include "platform/db/TableDef.h"

namespace schema {

// Which layout a table is created in: the current one, or the Ver4.6 layout
// (the table's first oldColumnCount columns, and the indexes over them).
enum class Layout { Current, Ver46 };

// The columns a table has in a layout.
int columnCount(const Table& table, Layout layout);

// The table's indexes in a layout.
const std::vector<Index>& indexesOf(const Table& table, Layout layout = Layout::Current);

// The layer's definition of a column: its type, width, default and collation;
// key columns (of the layout's primary key) are required.
FieldDef fieldDef(const Table& table, const Column& column, Layout layout = Layout::Current);

// The layer's definition of a table in a layout.
TableDef tableDef(const Table& table, Layout layout = Layout::Current);

// CREATE TABLE followed by one CREATE INDEX per index that is not the primary key.
// - A primary key named PrimaryKey is the table's PRIMARY KEY; over an autonumber
//   column it is that column's INTEGER PRIMARY KEY.
// - A primary key of another name (メインキー) is a unique index of that name.
// Tables of Home::Connection are TEMP tables. With ifNotExists every statement
// leaves existing objects alone.
QStringList createStatements(const Table& table, Layout layout = Layout::Current, bool ifNotExists = false);

// INSERT INTO "table" ("c1", ...) VALUES (?, ...), one placeholder per column.
QString insertStatement(const QString& tableName, const QStringList& columns);

}  // namespace schema
