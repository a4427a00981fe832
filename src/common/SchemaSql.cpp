#include "common/SchemaSql.h"

namespace schema {

QString quoteIdentifier(const QString& name) {
    QString inner = name;
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString declaredType(const Column& column) {
    switch (column.type) {
    case FieldType::Integer: return QStringLiteral("SMALLINT");
    case FieldType::Long: return QStringLiteral("INTEGER");
    case FieldType::Single: return QStringLiteral("FLOAT");
    case FieldType::Double: return QStringLiteral("DOUBLE");
    case FieldType::YesNo: return QStringLiteral("BOOLEAN");
    case FieldType::Text: return QStringLiteral("VARCHAR(%1)").arg(column.size);
    case FieldType::Memo: return QStringLiteral("TEXT");
    }
    return QStringLiteral("TEXT");
}

QString defaultLiteral(const Column& column) {
    const QVariant& v = column.defaultValue;
    if (v.isNull()) return {};
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::LongLong: return QString::number(v.toLongLong());
    case QMetaType::Double: return QString::number(v.toDouble());
    default: {
        QString s = v.toString();
        s.replace(QLatin1Char('\''), QLatin1String("''"));
        return QLatin1Char('\'') + s + QLatin1Char('\'');
    }
    }
}

QString physicalIndexName(const QString& tableName, const QString& indexName) {
    return tableName + QLatin1Char('.') + indexName;
}

int columnCount(const Table& table, Layout layout) {
    const int all = int(table.columns.size());
    if (layout == Layout::Ver46 && table.oldColumnCount > 0) return std::min(all, table.oldColumnCount);
    return all;
}

namespace {

bool isKeyColumn(const Table& table, const QString& columnName) {
    for (const Index& ix : table.indexes)
        if (ix.primary && ix.columns.contains(columnName)) return true;
    return false;
}

QString columnDefinition(const Table& table, const Column& c) {
    QString def = quoteIdentifier(c.name) + QLatin1Char(' ');
    if (c.autoNumber) return def + QStringLiteral("INTEGER PRIMARY KEY");
    def += declaredType(c);
    if (isKeyColumn(table, c.name)) def += QStringLiteral(" NOT NULL");
    const QString literal = defaultLiteral(c);
    if (!literal.isEmpty()) def += QStringLiteral(" DEFAULT ") + literal;
    if (c.collation == Collation::Japanese) def += QStringLiteral(" COLLATE ") + kJapaneseCollation;
    return def;
}

}  // namespace

QStringList createStatements(const Table& table, Layout layout, bool ifNotExists) {
    const int count = columnCount(table, layout);
    QStringList present;
    QStringList defs;
    for (int i = 0; i < count; ++i) {
        present << table.columns[size_t(i)].name;
        defs << columnDefinition(table, table.columns[size_t(i)]);
    }
    const QString ine = ifNotExists ? QStringLiteral("IF NOT EXISTS ") : QString();
    const bool temp = table.home == Home::Connection;
    QStringList sql;
    sql << QStringLiteral("CREATE %1TABLE %2%3 (%4)")
               .arg(temp ? QStringLiteral("TEMP ") : QString(), ine, quoteIdentifier(table.name),
                    defs.join(QStringLiteral(", ")));
    for (const Index& ix : table.indexes) {
        bool complete = true;
        for (const QString& c : ix.columns) complete = complete && present.contains(c);
        if (!complete) continue;
        QStringList cols;
        for (const QString& c : ix.columns) cols << quoteIdentifier(c);
        sql << QStringLiteral("CREATE %1INDEX %2%3%4 ON %5 (%6)")
                   .arg(ix.unique ? QStringLiteral("UNIQUE ") : QString(), ine,
                        temp ? QStringLiteral("temp.") : QString(),
                        quoteIdentifier(physicalIndexName(table.name, ix.name)),
                        quoteIdentifier(table.name), cols.join(QStringLiteral(", ")));
    }
    return sql;
}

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
