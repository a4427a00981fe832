#pragma once
// Rows written to one table in batches: many rows to a statement
// ("INSERT INTO t (a, b) VALUES (?, ?), (?, ?) ..."), so that a job writing thousands of
// rows runs a few hundred statements instead of one per row. The rows go in the order
// they were added; the caller's transaction keeps them whole or not at all. The last
// rows are written by flush(), which the caller calls when done. The full batches run one
// statement prepared once; a failing batch reports its error and leaves nothing held.
#include <QString>
#include <QVariantList>

#include <utility>

#include "platform/db/PreparedAction.h"

class Database;

class RowBatch {
public:
    // `head` is "INSERT INTO t (a, b, ...)"; every row has `columns` values.
    RowBatch(Database& db, const QString& head, int columns);
    RowBatch(const RowBatch&) = delete;
    RowBatch& operator=(const RowBatch&) = delete;

    // Adds a row; a full batch is written at once. DbError on failure.
    void add(const QVariantList& row);
    void add(QVariantList&& row);
    // The same with the row's values given one by one: each value is made in its place in
    // the batch, without a list of its own.
    template <typename... Values>
    void addRow(Values&&... values) {
        startRow();
        (m_values.emplaceBack(std::forward<Values>(values)), ...);
        endRow(int(sizeof...(Values)));
    }
    // Writes the rows held. DbError on failure.
    void flush();

private:
    QString statement(int rows) const;
    void startRow();
    // Pads a short row with Nulls, drops values beyond the columns, and writes a full batch.
    void endRow(int given);

    Database& m_db;
    QString m_head;
    int m_columns;
    int m_rowsPerStatement;
    QString m_fullStatement;
    PreparedAction m_full;  // the full statement, prepared at the first full batch
    QVariantList m_values;
};
