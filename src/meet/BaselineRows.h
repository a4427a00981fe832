#pragma once
// The rows a screen's next save compares with, kept by key (a heat's lanes by 水路, a
// master grid's rows by their number, a swimmer by 選手番号, an entry list's rows by grid
// row): what it loaded, and after each save what it saved (take). The guarded save
// (GuardedSave) reads the rows again inside its write transaction, after its marks, and
// compares them with these, so that it can tell what another writer (another terminal,
// another screen) changed meanwhile.
//
// A grid screen also keeps the cells it showed of each row (putShown), so that it
// can tell the fields the operator changed here (fieldsChangedHere): those are the
// fields it writes, and the only ones in which another writer's change is a
// conflict.
//
// Values compare field by field as the screen shows and writes them (showsAlike): Null,
// blanks and a number's 0 alike, texts without their padding, and a time as the time it
// is, in whatever form its writer stored it (one blank after it or none, "99:99.99" or
// nothing for no time).
#include <QHash>
#include <utility>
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
    // As stored (sameStoredValue): the master grids and the swimmer editors show Null
    // apart from 0 and "" and write a changed field back whole, so any other stored value
    // is another writer's.
    Stored,
};

// A field a save writes, and how its screen shows it.
struct ComparedField {
    QString column;
    ShownAs shown = ShownAs::Value;
    // The fields of one group are one for a save's question (SavedField::group); empty:
    // the field stands alone.
    QString group = {};
};

class BaselineRows {
public:
    // `shownFields`: for a grid screen, the stored field of its columns 1..n ("" for a
    // column not stored).
    BaselineRows() = default;
    explicit BaselineRows(QStringList shownFields) : m_shownFields(std::move(shownFields)) {}

    // Every row of an open snapshot the screen loads from (the same reading, so that
    // nothing can change between what is shown and what is kept), by the whole number
    // in `keyColumn`; the snapshot is left on its first row.
    static BaselineRows of(Recordset& rs, const QString& keyColumn);
    // The row of `table` whose `keyColumn` is `key`, read now under `key` (none when not
    // stored). A database error reaches the caller as DbError.
    static BaselineRows readRow(const QString& table, const QString& keyColumn, qint32 key);

    // One row: the current row of `rs`, or `values` of `fields`, under `key` (replacing
    // what was held under it).
    void put(int key, const Recordset& rs);
    void put(int key, const QStringList& fields, const QVariantList& values);
    // The cells a grid showed of the row of `key` as loaded (columns 1..n), and the
    // columns that showed a default in place of a stored value the grid cannot show.
    void putShown(int key, QStringList cells, QList<int> defaults = {});
    void forget(int key);
    void clear();

    // Whether the cell of column `col` differs from what it showed at the load (a
    // default shown counts as changed; every cell of a row not loaded).
    bool cellChanged(int key, int col, const QString& cell) const;
    // The stored fields whose cells (`cells`, columns 1..n) the operator changed: the
    // fields a save writes; every stored field of a row that was not loaded.
    QStringList fieldsChangedHere(int key, const QStringList& cells) const;
    // The grid column (1..n) that shows `field`; 0 for none.
    int columnOf(const QString& field) const;

    // After a save: the rows of `keys` as `now` holds them become the rows as loaded.
    void take(const BaselineRows& now, const QList<int>& keys);
    // One field of the row of `key` becomes `value`, the others as they were (a row not
    // held yet is held, reading Null in its other fields): the screen shows another
    // writer's value of that field from now on.
    void setValue(int key, const QString& field, const QVariant& value);
    bool has(int key) const { return m_rows.contains(key); }
    // The value of `field` in the row of `key`; Null when the row or the field is not held.
    QVariant valueOf(int key, const QString& field) const;
    // The keys of the rows held.
    QList<int> keys() const { return m_rows.keys(); }

private:
    // The value of `folded` in the row of `key`; Null when the row or the field is not read.
    QVariant value(int key, const QString& folded) const;

    struct Shown {
        QStringList cells;
        QList<int> defaults;
    };
    // A row of values in the order of `fields` (folded), realigned to m_fields.
    void insertRow(int key, const QStringList& fields, const QVariantList& values);

    QStringList m_shownFields;        // the stored field of a grid's columns 1..n
    QHash<int, Shown> m_shown;        // by key: the cells as loaded
    QStringList m_fields;             // their folded names, in the order of the rows' values
    QHash<int, QVariantList> m_rows;  // by key
};

// Whether two stored values of a field show alike on a screen (see above).
bool showsAlike(const QVariant& a, const QVariant& b, ShownAs shown);

// The fields of a lane of 記録マスター among `columns`, each shown as its screens show
// it. The lane's key (UID, 組, 水路) and the event's number (競技番号), which every save
// writes as stored at the save, are left out. The lane's result is one group
// (kLaneResultGroup): its final time, split and laps, its status with its texts and its
// disqualified leg, its record marks, its reaction and its take-overs; a save that changes
// any of it asks when another writer changed any of it, whichever screen wrote it.
QList<ComparedField> laneFields(const QStringList& columns);
inline const QString kLaneResultGroup = QStringLiteral("結果");

