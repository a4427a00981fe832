/*
 * Copies one table at a time with SQL that runs on the target's connection, where the source must
 * already be attached as old. A plan becomes an INSERT or an UPDATE, the source's rowids give the
 * range to cover, and the range is worked through in blocks with a progress report and a cancel
 * check after each. Names are matched in folded form and the lookups are cached, so neither file's
 * tables or columns may change while the object is in use.
 */
#include "maintenance/LayoutCopy.h"

#include "platform/db/DaoConstants.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/IdentifierFold.h"
#include "platform/db/Recordset.h"

namespace {

// Rows per block: the window repaints and the cancel button is seen after each.
constexpr int kBlockRows = 4000;

const QString kSourceAlias = QStringLiteral("old");

// The target's statements are the engine's own SQL with every name as the files spell it.
constexpr int kAsWritten = dbFailOnError | dbSQLPassThrough;

QString expressionList(const QList<CopyColumn>& columns) {
    QStringList values;
    for (const CopyColumn& c : columns) values << c.expression;
    return values.join(QStringLiteral(", "));
}

}  // namespace

LayoutCopy::LayoutCopy(Database& source, Database& target, Report report)
    : m_source(source), m_target(target), m_report(std::move(report)) {}

// The optional separates a list not yet read from a file without tables, so an empty file is not
// asked again. An unknown name gives an empty string, which the callers take as "no such table".
QString LayoutCopy::storedTable(Database& db, std::optional<Names>& tables, const QString& table) {
    if (!tables) {
        tables.emplace();
        for (const QString& name : db.TableNames()) tables->insert(foldIdentifier(name), name);
    }
    return tables->value(foldIdentifier(table));
}

QString LayoutCopy::targetTable(const QString& table) {
    const QString stored = storedTable(m_target, m_targetTables, table);
    return stored.isEmpty() ? table : stored;
}

// The columns of a table are read at its first question and kept under its folded name. A column
// the target lacks keeps its listed spelling, so the statement fails in the engine instead of
// silently dropping the column.
QString LayoutCopy::targetColumn(const QString& table, const QString& column) {
    const QString key = foldIdentifier(table);
    auto known = m_targetColumns.constFind(key);
    if (known == m_targetColumns.constEnd()) {
        Names columns;
        for (const QString& name : targetColumns(table)) columns.insert(foldIdentifier(name), name);
        known = m_targetColumns.insert(key, columns);
    }
    const QString stored = known->value(foldIdentifier(column));
    return stored.isEmpty() ? column : stored;
}

QString LayoutCopy::sourceTable(const QString& table) {
    return kSourceAlias + QLatin1Char('.') + quoteIdentifier(table);
}

std::optional<QHash<QString, QString>> LayoutCopy::sourceColumns(const QString& table) {
    const QString key = foldIdentifier(table);
    auto known = m_sourceColumns.constFind(key);
    if (known != m_sourceColumns.constEnd()) return *known;
    std::optional<QHash<QString, QString>> columns;
    if (!storedTable(m_source, m_sourceTables, table).isEmpty()) {
        columns.emplace();
        for (const QString& name : m_source.FieldNames(table)) columns->insert(foldIdentifier(name), name);
    }
    // A missing table is cached as well, as an empty optional, so it is not looked up again and
    // stays distinct from a table that exists.
    m_sourceColumns.insert(key, columns);
    return columns;
}

QStringList LayoutCopy::targetColumns(const QString& table) {
    return storedTable(m_target, m_targetTables, table).isEmpty() ? QStringList() : m_target.FieldNames(table);
}

// Gives "" both for a missing table and for a missing column; a caller that must tell them apart
// has to ask sourceColumns.
QString LayoutCopy::sourceValue(const QString& table, const QString& column) {
    const auto columns = sourceColumns(table);
    if (!columns) return QString();
    const QString stored = columns->value(foldIdentifier(column));
    return stored.isEmpty() ? QString() : QStringLiteral("s.") + quoteIdentifier(stored);
}

void LayoutCopy::empty(const QString& table) {
    m_target.Execute(QStringLiteral("DELETE FROM main.") + quoteIdentifier(targetTable(table)), {}, kAsWritten);
}

LayoutCopy::RowKeys LayoutCopy::sourceRowKeys(const QString& table) {
    // Each by itself, so that the engine finds the first and the last key without reading
    // the rows, and counts them without reading them.
    const QString name = quoteIdentifier(table);
    Recordset rs = m_source.OpenRecordset(
        QStringLiteral("SELECT (SELECT MIN(rowid) FROM %1), (SELECT MAX(rowid) FROM %1), (SELECT COUNT(*) FROM %1)").arg(name),
        dbOpenSnapshot);
    // MIN and MAX of an empty table are Null and read here as 0, which is also a possible rowid,
    // so only count tells whether there are rows.
    RowKeys keys;
    keys.first = rs.Fields(0).Value().toLongLong();
    keys.last = rs.Fields(1).Value().toLongLong();
    keys.count = rs.Fields(2).Value().toLongLong();
    return keys;
}

QString LayoutCopy::targetColumnList(const CopyPlan& plan) {
    QStringList names;
    for (const CopyColumn& c : plan.columns) names << quoteIdentifier(targetColumn(plan.table, c.target));
    return names.join(QStringLiteral(", "));
}

QString LayoutCopy::storedSourceTable(const QString& table) {
    return kSourceAlias + QLatin1Char('.') + quoteIdentifier(storedTable(m_source, m_sourceTables, table));
}

QString LayoutCopy::insertSql(const CopyPlan& plan, bool oneRow) {
    // One arg call with all the values replaces the markers in a single pass, so a percent sign
    // inside a name or an expression is not taken for a marker.
    QString sql = QStringLiteral("INSERT %1INTO main.%2 (%3) SELECT %4 FROM %5 AS s")
                      .arg(plan.into == CopyPlan::Into::KeptRows ? QStringLiteral("OR REPLACE ") : QString(),
                           quoteIdentifier(targetTable(plan.table)), targetColumnList(plan),
                           expressionList(plan.columns), storedSourceTable(plan.table));
    if (oneRow) return sql + QStringLiteral(" ORDER BY s.rowid LIMIT 1");
    sql += QStringLiteral(" WHERE s.rowid BETWEEN ?1 AND ?2");
    // Tested values s."a" and s."b" add AND (s."a" IS NOT NULL OR s."b" IS NOT NULL). The brackets
    // matter: AND binds tighter than OR, so without them rows outside the block's keys would match
    // too.
    if (!plan.tested.isEmpty()) {
        QStringList present;
        for (const QString& value : plan.tested) present << value + QStringLiteral(" IS NOT NULL");
        sql += QStringLiteral(" AND (") + present.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    return sql + QStringLiteral(" ORDER BY s.rowid");
}

std::optional<qint64> LayoutCopy::copy(const CopyPlan& plan, const QString& statusText) {
    if (!sourceColumns(plan.table)) return 0;
    const RowKeys keys = sourceRowKeys(plan.table);
    if (keys.count == 0) return 0;
    if (m_report.status) m_report.status(statusText);
    if (m_report.added)
        for (const QString& column : plan.missing) m_report.added(plan.table + QLatin1Char(',') + column + QStringLiteral("を追加"));
    if (m_report.range) m_report.range(1, int(keys.count));
    // The missing columns have been reported by now; with no column to write there is no valid
    // INSERT to build.
    if (plan.columns.isEmpty()) return 0;

    if (plan.into == CopyPlan::Into::FirstRow) {
        // An aggregate gives one row even for an empty table, so the field can be read without an
        // end test; Null then means that the target has no row to fill.
        Recordset rows = m_target.OpenRecordset(
            QStringLiteral("SELECT MIN(rowid) FROM main.") + quoteIdentifier(plan.table), dbOpenSnapshot);
        const QVariant first = rows.Fields(0).Value();
        rows.Close();
        if (first.isNull()) {
            m_target.Execute(insertSql(plan, true), {}, kAsWritten);
        } else {
            // One subquery row fills all the planned columns together, and the others keep the
            // target's values. The source is known to have a row here; an empty subquery would set
            // every planned column to Null.
            m_target.Execute(QStringLiteral("UPDATE main.%1 SET (%2) = (SELECT %3 FROM %4 AS s ORDER BY s.rowid LIMIT 1)"
                                            " WHERE rowid = ?1")
                                 .arg(quoteIdentifier(targetTable(plan.table)), targetColumnList(plan),
                                      expressionList(plan.columns), storedSourceTable(plan.table)),
                             {first}, kAsWritten);
        }
        if (m_report.value) m_report.value(int(keys.count));
        if (m_report.goOn && !m_report.goOn()) return std::nullopt;
        return 1;
    }

    // Blocks of keys in stored order; the progress is the share of the keys passed.
    const QString sql = insertSql(plan, false);
    // Rowids may have gaps, so a block can hold fewer rows than keys. With keys 1 to 10000 and
    // 5000 rows, the blocks are 1-4000, 4001-8000 and 8001-10000, and the progress reads 2000,
    // 4000 and 5000.
    const double span = double(keys.last - keys.first + 1);
    qint64 stored = 0;
    for (qint64 from = keys.first; from <= keys.last; from += kBlockRows) {
        const qint64 to = std::min(keys.last, from + kBlockRows - 1);
        try {
            // stored is bound as ?3 before this block adds its rows, so a numbering expression
            // carries on: after 4000 stored rows the next block starts at 4001. Adding
            // RecordsAffected before the call would break that sequence.
            m_target.Execute(sql, {from, to, stored}, kAsWritten);
        } catch (const DbError& e) {
            // The operator learns which table could not be copied.
            throw DbError(e.number(), plan.table + QStringLiteral(": ") + e.description());
        }
        stored += m_target.RecordsAffected();
        if (m_report.value) m_report.value(std::max(1, int(double(keys.count) * double(to - keys.first + 1) / span)));
        // A cancel leaves the finished blocks in the target, and it counts even after the last
        // block, so an empty result means the target is to be treated as incomplete.
        if (m_report.goOn && !m_report.goOn()) return std::nullopt;
    }
    return stored;
}
