#pragma once
// What a grid screen showed of the stored rows it loaded, by the row's key: the
// cells as shown, the cells that showed a default in place of a stored value the
// grid cannot show, and the stored values as read. A save asks it which fields
// of a row the operator changed (the fields it writes) and, with the row read
// again inside its transaction, which of those another writer changed since
// (the conflicts it names in its question, before it writes over them). What
// another writer changed in a field the operator left alone is no conflict: the
// save does not write that field.
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <map>
#include <vector>

#include "meet/OtherWrites.h"

class Recordset;
class SpreadGrid;

// The fields of a loaded row that another writer changed under the operator's
// edits: the grid columns, or the whole row deleted meanwhile.
struct GridRowConflict {
    bool deleted = false;
    std::vector<int> cols;
    bool any() const { return deleted || !cols.empty(); }
};

class LoadedGridRows {
public:
    // `fields`: the stored field of grid columns 1..n ("" for a column not stored).
    explicit LoadedGridRows(QStringList fields = {}) : m_fields(std::move(fields)) {}

    // Row `row` of `grid` as just filled from the record `rs`, under `key`;
    // `defaults` are the columns that show a default (written with the row as if typed).
    void remember(qint32 key, const SpreadGrid& grid, int row, const Recordset& rs, std::vector<int> defaults = {});
    void forget(qint32 key) { m_rows.erase(key); }
    void clear() { m_rows.clear(); }
    bool has(qint32 key) const { return m_rows.count(key) != 0; }
    // The stored values as loaded; nothing for a row not loaded.
    StoredRow values(qint32 key) const;

    // Whether the operator's cell differs from what it showed at the load (a
    // default shown counts as changed).
    bool cellChanged(qint32 key, const SpreadGrid& grid, int col, int row) const;
    // The fields a marked row writes: those whose cells the operator changed;
    // every field of a row that was not loaded.
    QStringList changedFields(qint32 key, const SpreadGrid& grid, int row) const;
    // The conflicts of a row the operator changed, with the row as stored now
    // and `base` (what the operator agreed to write over, else the values as loaded).
    GridRowConflict conflicts(qint32 key, const SpreadGrid& grid, int row, const StoredRow& now,
                              const StoredRow& base) const;
    // The base of conflicts(): the row the operator agreed to write over, if any, else as loaded.
    StoredRow base(qint32 key, const std::map<qint32, StoredRow>& agreed) const;

private:
    struct Row {
        QStringList cells;
        std::vector<int> defaults;
        QVariantMap values;
    };
    QStringList m_fields;
    std::map<qint32, Row> m_rows;
};
