#pragma once
// What a screen loaded of the rows it may later write, kept by key (a heat's lanes by
// 水路), so that its save can tell which of them another writer (another terminal,
// another screen) changed meanwhile: the save reads the rows again inside its write
// transaction, after its marks, and compares (OtherWrites.h). A row that differs from
// what was loaded (changed, added or deleted) is not written over unless the operator,
// shown the rows (askToWriteOverOtherWrites), says so. After the save the rows as
// written become the rows as loaded.
//
//   RowsAsLoaded loaded = RowsAsLoaded::of(rs, "水路");            // at load, from the rows shown
//   ... the save, inside its transaction:
//   const RowsAsLoaded now = RowsAsLoaded::readLanes(uid, heat, lanesToWrite);
//   const QList<int> changed = loaded.changedIn(now, lanesToWrite);
//   if (!changed.isEmpty()) { roll back; askToWriteOverOtherWrites(laneNames(changed)) ... }
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

class Recordset;

class RowsAsLoaded {
public:
    // Every row of an open snapshot the screen loads from (the same reading, so that
    // nothing can change between what is shown and what is kept), by the whole number
    // in `keyColumn`; the snapshot is left on its first row.
    static RowsAsLoaded of(Recordset& rs, const QString& keyColumn);
    // The given lanes of a heat of 記録マスター, read now. A database error reaches the
    // caller as DbError.
    static RowsAsLoaded readLanes(qint32 uid, int heat, const QList<int>& lanes);

    // The keys among `keys` whose row differs in `now` from the row as loaded.
    QList<int> changedIn(const RowsAsLoaded& now, const QList<int>& keys) const;
    // After a save: the rows of `keys` as `now` holds them become the rows as loaded.
    void take(const RowsAsLoaded& now, const QList<int>& keys);
    // After a save that read the row (`take`) and then wrote `values` into `columns`, in
    // their order (a Null value: the column kept as stored): the row as it is stored
    // now. False when the row or a column is not known (read it again). Saves that
    // write the same columns row after row pass the same list: it is looked up once.
    bool setWritten(int key, const QStringList& columns, const QVariantList& values);
    bool has(int key) const { return m_rows.contains(key); }
    // The keys of the rows held.
    QList<int> keys() const { return m_rows.keys(); }

private:
    // Where each of `columns` stands among the fields (-1: not read), kept for the
    // list given last.
    const QList<qsizetype>& fieldIndexes(const QStringList& columns);

    QStringList m_fields;             // folded names, in the order of the rows' values
    QHash<int, QVariantList> m_rows;  // by key
    QStringList m_indexedColumns;     // the columns of m_columnIndexes
    QList<qsizetype> m_columnIndexes;
};

// How the question names lanes another writer changed: "3水路", and "3水路（削除されています）"
// for a lane whose row another writer deleted.
QStringList laneNames(const QList<int>& lanes, const RowsAsLoaded& now);
