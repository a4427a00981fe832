#pragma once
// What a screen loaded of the rows it may later write, kept by key (a heat's lanes by
// 水路), so that its save can tell what another writer (another terminal, another
// screen) changed meanwhile: the save reads the rows again inside its write
// transaction, after its marks, and compares them with what it loaded (changesIn).
//
// The comparison is field by field, over the fields the save writes, as the screen
// shows and writes them: Null, blanks and a number's 0 alike, texts without their
// padding, and a time as the time it is, in whatever form its writer stored it (one
// blank after it or none, "99:99.99" or nothing for no time). A row that is not stored
// shows as an empty row: a row added with nothing in it, or deleted with nothing in
// it, is no change. What differs is named to the operator (laneNames,
// askToWriteOverOtherWrites), who decides whether the save writes over it. After the
// save the rows as written become the rows as loaded (take, setWritten).
//
//   RowsAsLoaded loaded = RowsAsLoaded::of(rs, "水路");            // at load, from the rows shown
//   ... the save, inside its transaction:
//   const RowsAsLoaded now = RowsAsLoaded::readLanes(uid, heat, lanesToWrite);
//   const QList<RowChange> changes = loaded.changesIn(now, lanesToWrite, fields);
//   if (!changes.isEmpty()) { roll back; askToWriteOverOtherWrites(laneNames(changes)) ... }
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

class Recordset;

// How a screen shows a stored field.
enum class ShownAs {
    Value,  // a text, trimmed, or a number; Null, blanks and 0 show as nothing
    Time,   // a time text (funTimeCompare); blanks and "99:99.99" show as no time
    Laps,   // lap texts: a time in each 9-character slot
};

// A field a save writes, and how its screen shows it.
struct ComparedField {
    QString column;
    ShownAs shown = ShownAs::Value;
};

// The fields of a row another writer changed.
struct RowChange {
    int key = 0;
    bool deleted = false;  // the row is no longer stored
    QStringList fields;    // the columns that show otherwise now
    bool operator==(const RowChange&) const = default;
};

class RowsAsLoaded {
public:
    // Every row of an open snapshot the screen loads from (the same reading, so that
    // nothing can change between what is shown and what is kept), by the whole number
    // in `keyColumn`; the snapshot is left on its first row.
    static RowsAsLoaded of(Recordset& rs, const QString& keyColumn);
    // The given lanes of a heat of 記録マスター, read now. A database error reaches the
    // caller as DbError.
    static RowsAsLoaded readLanes(qint32 uid, int heat, const QList<int>& lanes);

    // The rows among `keys` whose `fields` show otherwise in `now` than as loaded, in the
    // order of `keys`.
    QList<RowChange> changesIn(const RowsAsLoaded& now, const QList<int>& keys,
                               const QList<ComparedField>& fields) const;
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
    // The value of `folded` in the row of `key`; Null when the row or the field is not read.
    QVariant value(int key, const QString& folded) const;
    // Where each of `columns` stands among the fields (-1: not read), kept for the
    // list given last.
    const QList<qsizetype>& fieldIndexes(const QStringList& columns);

    QStringList m_fields;             // their folded names, in the order of the rows' values
    QHash<int, QVariantList> m_rows;  // by key
    QStringList m_indexedColumns;     // the columns of m_columnIndexes
    QList<qsizetype> m_columnIndexes;
};

// Whether two stored values of a field show alike on a screen (see above).
bool showsAlike(const QVariant& a, const QVariant& b, ShownAs shown);

// The fields of a lane of 記録マスター among `columns`, each shown as its screens show it;
// all of them, for a save that replaces whole rows. The lane's key (UID, 組, 水路) and
// the event's number (競技番号), which every save writes as stored at the save, are
// left out.
QList<ComparedField> laneFields(const QStringList& columns);
QList<ComparedField> allLaneFields();

// How the question names what another writer changed in lanes: "3水路（ゴール・標準１）",
// and "3水路（削除されています）" for a lane whose row another writer deleted.
QStringList laneNames(const QList<RowChange>& changes);
// The keys of the changes, in their order.
QList<int> changedKeys(const QList<RowChange>& changes);
