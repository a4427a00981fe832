#pragma once
// SQL texts generated from the schema definition: CREATE TABLE and CREATE INDEX
// statements for SQLite, and the INSERT statement of a row with bound values.
#include <QString>
#include <QStringList>
#include <QVariant>

#include "common/MeetSchema.h"

namespace schema {

// Which layout a table is created in: the current one, or the Ver4.6 layout
// (the table's first oldColumnCount columns, and the indexes over them).
enum class Layout { Current, Ver46 };

// The collation the database layer registers for names and readings.
inline const QString kJapaneseCollation = QStringLiteral("JAPANESE");

// "name" with inner quotes doubled.
QString quoteIdentifier(const QString& name);

// The declared type of a column: SMALLINT, INTEGER, FLOAT, DOUBLE, BOOLEAN,
// VARCHAR(n), TEXT. The database layer tells the field types apart by it.
QString declaredType(const Column& column);

// The column's default as an SQL literal; empty when it has none.
QString defaultLiteral(const Column& column);

// SQLite names indexes per database, so two tables' "PrimaryKey" need different
// names in the file: the table's name, a dot, the index's name.
QString physicalIndexName(const QString& tableName, const QString& indexName);

// The columns a table has in a layout.
int columnCount(const Table& table, Layout layout);

// CREATE TABLE followed by one CREATE INDEX per index. Tables of Home::Connection
// are TEMP tables. With ifNotExists every statement leaves existing objects alone.
QStringList createStatements(const Table& table, Layout layout = Layout::Current,
                             bool ifNotExists = false);

// INSERT INTO "table" ("c1", ...) VALUES (?, ...), one placeholder per column.
QString insertStatement(const QString& tableName, const QStringList& columns);

}  // namespace schema
