/*
 * Turns the schema's table descriptions into the database layer's definitions and from those into
 * SQLite statements. createStatements works from the result of tableDef, and tableDef takes its
 * columns and indexes through columnCount and indexesOf, so a definition and its statements agree
 * on the layout. Nothing is kept between calls.
 */
#include "common/SchemaSql.h"

#include "platform/db/Database.h"
#include "platform/db/IdentifierFold.h"

namespace schema {
namespace {

const QString kPrimaryKeyName = QStringLiteral("PrimaryKey");

::FieldType layerType(ColumnType type) {
    switch (type) {
    case ColumnType::Integer: return dbInteger;
    case ColumnType::Long: return dbLong;
    case ColumnType::Single: return dbSingle;
    case ColumnType::Double: return dbDouble;
    case ColumnType::YesNo: return dbBoolean;
    case ColumnType::Text: return dbText;
    case ColumnType::Memo: return dbMemo;
    }
    return dbText;
}

// Looks at primary indexes of any name, so the columns of a primary key that is created as an
// ordinary index are required as well.
bool isKeyColumn(const Table& table, const QString& columnName, Layout layout) {
    for (const Index& ix : indexesOf(table, layout))
        if (ix.primary && ix.columns.contains(columnName)) return true;
    return false;
}

// True when the index is created as the table's PRIMARY KEY.
bool isTablePrimaryKey(const Index& ix) {
    return ix.primary && ix.name == kPrimaryKeyName;
}

}  // namespace

int columnCount(const Table& table, Layout layout) {
    const int all = int(table.columns.size());
    // An oldColumnCount of 0 gives the full count here, so a caller that reads 0 as "not in that
    // layout" has to test it first.
    if (layout == Layout::Ver46 && table.oldColumnCount > 0) return std::min(all, table.oldColumnCount);
    return all;
}

const std::vector<Index>& indexesOf(const Table& table, Layout layout) {
    // Returns a reference, not a copy, so the table must outlive its use. A table without an index
    // list of its own for Ver46 uses the current one.
    return layout == Layout::Ver46 && table.oldIndexes ? *table.oldIndexes : table.indexes;
}

FieldDef fieldDef(const Table& table, const Column& column, Layout layout) {
    FieldDef f;
    f.Name = column.name;
    f.Type = layerType(column.type);
    f.Size = column.type == ColumnType::Text ? column.size : 0;
    f.Required = isKeyColumn(table, column.name, layout);
    f.DefaultValue = column.defaultValue;
    if (column.collation == Collation::Binary) f.Collation = QStringLiteral("BINARY");
    return f;
}

TableDef tableDef(const Table& table, Layout layout) {
    TableDef def;
    def.Name = table.name;
    const int count = columnCount(table, layout);
    for (int i = 0; i < count; ++i) def.Fields.append(fieldDef(table, table.columns[size_t(i)], layout));
    for (const Index& ix : indexesOf(table, layout)) {
        bool complete = true;
        // An index is left out whole as soon as one of its columns is not among the fields, which
        // therefore have to be appended before this loop.
        for (const QString& c : ix.columns) complete = complete && def.field(c);
        if (!complete) continue;
        IndexDef idx;
        idx.Name = ix.name;
        idx.Fields = ix.columns;
        idx.Primary = isTablePrimaryKey(ix);
        idx.Unique = ix.unique;
        def.Indexes.append(idx);
    }
    return def;
}

QStringList createStatements(const Table& table, Layout layout, bool ifNotExists) {
    const TableDef def = tableDef(table, layout);
    const bool temp = table.home == Home::Connection;
    const QString ine = ifNotExists ? QStringLiteral("IF NOT EXISTS ") : QString();

    QStringList parts;
    bool autoNumberKey = false;
    for (const FieldDef& f : def.Fields) {
        // Not tested for null: each field of def was built from a column of this same table.
        const Column* c = table.column(f.Name);
        if (c->autoNumber) {
            // SQLite allows one PRIMARY KEY per table and numbers an INTEGER PRIMARY KEY column
            // itself. autoNumberKey therefore suppresses the separate key clause below.
            parts << quoteIdentifier(f.Name) + QStringLiteral(" INTEGER PRIMARY KEY");
            autoNumberKey = true;
        } else {
            parts << Database::fieldDdl(f);
        }
    }
    for (const IndexDef& ix : def.Indexes) {
        if (!ix.Primary || autoNumberKey) continue;
        QStringList cols;
        for (const QString& c : ix.Fields) cols << quoteIdentifier(c);
        parts << QStringLiteral("PRIMARY KEY (%1)").arg(cols.join(QStringLiteral(", ")));
    }
    QStringList sql;
    sql << QStringLiteral("CREATE %1TABLE %2%3 (%4)")
               .arg(temp ? QStringLiteral("TEMP ") : QString(), ine, quoteIdentifier(table.name),
                    parts.join(QStringLiteral(", ")));
    for (const IndexDef& ix : def.Indexes) {
        if (ix.Primary) continue;
        QStringList cols;
        for (const QString& c : ix.Fields) cols << quoteIdentifier(c);
        // SQLite takes the schema prefix on the index name, not on the table after ON, so "temp."
        // stands before the index only.
        sql << QStringLiteral("CREATE %1INDEX %2%3%4 ON %5 (%6)")
                   .arg(ix.Unique ? QStringLiteral("UNIQUE ") : QString(), ine,
                        temp ? QStringLiteral("temp.") : QString(),
                        quoteIdentifier(sqlIndexName(table.name, ix.Name)), quoteIdentifier(table.name),
                        cols.join(QStringLiteral(", ")));
    }
    return sql;
}

// Placeholders follow the order of `columns`, so values must be bound in that order.
QString insertStatement(const QString& tableName, const QStringList& columns) {
    QStringList cols;
    QStringList marks;
    for (const QString& c : columns) {
        cols << quoteIdentifier(c);
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(quoteIdentifier(tableName), cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

}  // namespace schema
