/*
 * Gathers rows into one flat list of values and writes them as multi-row INSERTs. Every row passes
 * through startRow and endRow, which keep the list a whole number of rows long, so flush can get
 * the row count by division.
 */
#include "exchange/oldset/RowBatch.h"

#include <QStringList>

#include <utility>

#include "platform/db/Database.h"

namespace {
// SQLite takes at most 32766 values a statement; a batch stays well below.
constexpr int kValuesPerStatement = 1000;
}  // namespace

// Three columns give 333 rows (999 values) a statement; above 1000 columns each row gets its own.
// m_columns must stay declared before m_rowsPerStatement, which is computed from it.
RowBatch::RowBatch(Database& db, const QString& head, int columns)
    : m_db(db), m_head(head), m_columns(qMax(1, columns)), m_rowsPerStatement(qMax(1, kValuesPerStatement / m_columns)) {
    m_fullStatement = statement(m_rowsPerStatement);
}

QString RowBatch::statement(int rows) const {
    QStringList marks;
    for (int i = 0; i < m_columns; ++i) marks << QStringLiteral("?");
    const QString row = QStringLiteral("(") + marks.join(QStringLiteral(", ")) + QStringLiteral(")");
    QStringList all;
    for (int i = 0; i < rows; ++i) all << row;
    return m_head + QStringLiteral(" VALUES ") + all.join(QStringLiteral(", "));
}

void RowBatch::add(const QVariantList& row) { add(QVariantList(row)); }

void RowBatch::add(QVariantList&& row) {
    startRow();
    if (row.size() == m_columns) {
        m_values.append(std::move(row));
    } else {
        for (int i = 0; i < m_columns; ++i) m_values.append(i < row.size() ? std::move(row[i]) : QVariant());
    }
    // The row is already evened out here, so endRow only checks for a full batch.
    endRow(m_columns);
}

void RowBatch::startRow() {
    if (m_values.capacity() == 0) m_values.reserve(qsizetype(m_columns) * m_rowsPerStatement);
}

void RowBatch::endRow(int given) {
    for (int i = given; i < m_columns; ++i) m_values.append(QVariant());
    // The surplus is at the tail: 5 values for 3 columns lose the last 2.
    if (given > m_columns) m_values.resize(m_values.size() - (given - m_columns));
    if (m_values.size() >= m_columns * m_rowsPerStatement) flush();
}

void RowBatch::flush() {
    if (m_values.isEmpty()) return;
    const int rows = int(m_values.size() / m_columns);
    // The rows go, written or not; the list keeps its room for the next batch.
    struct Clear {
        QVariantList& values;
        // Runs on a throw too, so a failed batch is not sent again by the next flush.
        ~Clear() { values.clear(); }
    } clear{m_values};
    // A partial batch needs fewer marks than the prepared statement has.
    if (rows != m_rowsPerStatement) {
        m_db.Execute(statement(rows), m_values);
        return;
    }
    if (!m_full.isFor(m_db)) m_full = m_db.PrepareAction(m_fullStatement);
    m_full.Execute(m_values);
}
