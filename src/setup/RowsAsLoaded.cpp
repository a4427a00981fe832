/*
 * Keeps a copy of table rows by whole-number key and compares it with a later reading to find the
 * rows that changed in between. Both readings are built by the same function, so their field names
 * are folded alike and can be compared as lists. Once a save has gone through, the copy is brought
 * up to date either from a fresh reading or value by value with what was written. The second way
 * works only on a row already held.
 */
#include "setup/RowsAsLoaded.h"

#include "platform/db/IdentifierFold.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "setup/OtherWrites.h"

RowsAsLoaded RowsAsLoaded::of(Recordset& rs, const QString& keyColumn) {
    RowsAsLoaded rows;
    const int fields = rs.FieldCount();
    for (int i = 0; i < fields; ++i) rows.m_fields << foldIdentifier(rs.Fields(i).Name());
    // A key column that is not among the fields gives -1: the rows then all count as key 0 and
    // only the first is kept.
    const qsizetype keyIndex = rows.m_fields.indexOf(foldIdentifier(keyColumn));
    // Bof and Eof are both true only for an empty recordset, which has no first row to move to.
    if (!rs.Bof() || !rs.Eof()) rs.MoveFirst();
    for (; !rs.Eof(); rs.MoveNext()) {
        const QVariantList values = rs.rowValues();
        // Two rows of one key: the first is the one the screens show and write.
        const int k = keyIndex >= 0 ? values.at(keyIndex).toInt() : 0;
        if (!rows.m_rows.contains(k)) rows.m_rows.insert(k, values);
    }
    if (!rs.Bof() || !rs.Eof()) rs.MoveFirst();
    return rows;
}

RowsAsLoaded RowsAsLoaded::readLanes(qint32 uid, int heat, const QList<int>& lanes) {
    QVariantList params{uid, heat};
    QStringList marks;
    for (int lane : lanes) {
        params << lane;
        marks << QStringLiteral("?");
    }
    Recordset rs = gdbMain.OpenRecordset(
        QStringLiteral("SELECT * FROM 記録マスター WHERE UID = ? AND 組 = ? AND 水路 IN (%1)").arg(marks.join(QLatin1Char(','))),
        params, dbOpenSnapshot);
    return of(rs, QStringLiteral("水路"));
}

namespace {

// Whether any value differs, as OtherWrites compares stored values.
bool valuesDiffer(const QVariantList& a, const QVariantList& b) {
    if (a.size() != b.size()) return true;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!sameStoredValue(a.at(i), b.at(i))) return true;
    return false;
}

}  // namespace

QList<int> RowsAsLoaded::changedIn(const RowsAsLoaded& now, const QList<int>& keys) const {
    QList<int> changed;
    // Rows read with other columns (the table was changed meanwhile) are all changed.
    const bool sameColumns = m_rows.isEmpty() || now.m_rows.isEmpty() || m_fields == now.m_fields;
    for (int key : keys) {
        const auto before = m_rows.constFind(key);
        const auto after = now.m_rows.constFind(key);
        const bool hadRow = before != m_rows.constEnd();
        const bool hasRow = after != now.m_rows.constEnd();
        // A row present on one side only counts as changed, a row absent on both does not. With 1
        // and 2 loaded and 2 and 3 there now, keys 1 to 4 give 1 and 3, and also 2 if one of its
        // values differs.
        if (hadRow != hasRow || (hadRow && (!sameColumns || valuesDiffer(*before, *after)))) changed << key;
    }
    return changed;
}

// A key that `now` does not hold is dropped here as well, so a row found deleted is not reported
// again by the next comparison.
void RowsAsLoaded::take(const RowsAsLoaded& now, const QList<int>& keys) {
    if (m_fields.isEmpty()) {
        m_fields = now.m_fields;
        // The kept look-up belongs to the old field list; clearing it makes fieldIndexes look the
        // columns up again.
        m_indexedColumns.clear();
    }
    for (int key : keys) {
        const auto after = now.m_rows.constFind(key);
        if (after == now.m_rows.constEnd())
            m_rows.remove(key);
        else
            m_rows.insert(key, *after);
    }
}

const QList<qsizetype>& RowsAsLoaded::fieldIndexes(const QStringList& columns) {
    if (columns != m_indexedColumns || m_columnIndexes.size() != columns.size()) {
        // Rows read by one query share their fields: the last look-up serves them all.
        thread_local QStringList lastFields, lastColumns;
        thread_local QList<qsizetype> lastIndexes;
        // The thread's look-up is shared by all objects of this class, so the fields must match as
        // well as the columns: the same column can stand elsewhere in another query's rows.
        if (columns != lastColumns || m_fields != lastFields) {
            lastFields = m_fields;
            lastColumns = columns;
            lastIndexes.clear();
            for (const QString& column : columns) lastIndexes << m_fields.indexOf(foldIdentifier(column));
        }
        m_indexedColumns = columns;
        m_columnIndexes = lastIndexes;
    }
    return m_columnIndexes;
}

bool RowsAsLoaded::setWritten(int key, const QStringList& columns, const QVariantList& values) {
    const auto row = m_rows.find(key);
    if (row == m_rows.end() || values.size() != columns.size()) return false;
    const QList<qsizetype>& indexes = fieldIndexes(columns);
    for (qsizetype c = 0; c < columns.size(); ++c) {
        if (values.at(c).isNull()) continue;
        const qsizetype i = indexes.at(c);
        // Columns before this one may already have been set, so after false the row held is not
        // reliable until it is read again.
        if (i < 0 || i >= row->size()) return false;
        (*row)[i] = values.at(c);
    }
    return true;
}

QStringList laneNames(const QList<int>& lanes, const RowsAsLoaded& now) {
    QStringList names;
    for (int lane : lanes)
        names << QStringLiteral("%1水路").arg(lane) + (now.has(lane) ? QString() : QStringLiteral("（削除されています）"));
    return names;
}
