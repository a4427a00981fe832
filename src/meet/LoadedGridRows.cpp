/*
 * Keeps, by row key, the cell texts and stored values of a grid row as loaded, and answers from
 * them what was edited and what collides. Cell texts decide whether the operator changed a column;
 * stored values decide whether another writer did. Columns count from 1, the lists from 0.
 */
#include "meet/LoadedGridRows.h"

#include <algorithm>

#include "platform/grid/SpreadGrid.h"

// Call it once the row is filled, as the cell texts are read back from the grid; a second call for
// a key replaces the first.
void LoadedGridRows::remember(qint32 key, const SpreadGrid& grid, int row, const Recordset& rs,
                              std::vector<int> defaults) {
    Row loaded;
    for (int c = 1; c <= m_fields.size(); ++c) loaded.cells << grid.text(c, row);
    loaded.defaults = std::move(defaults);
    loaded.values = storedValues(rs);
    m_rows[key] = std::move(loaded);
}

StoredRow LoadedGridRows::values(qint32 key) const {
    const auto loaded = m_rows.find(key);
    if (loaded == m_rows.end()) return std::nullopt;
    return loaded->second.values;
}

bool LoadedGridRows::cellChanged(qint32 key, const SpreadGrid& grid, int col, int row) const {
    const auto loaded = m_rows.find(key);
    if (loaded == m_rows.end()) return true;
    const Row& r = loaded->second;
    return r.cells.value(col - 1) != grid.text(col, row) ||
           std::find(r.defaults.begin(), r.defaults.end(), col) != r.defaults.end();
}

QStringList LoadedGridRows::changedFields(qint32 key, const SpreadGrid& grid, int row) const {
    QStringList fields;
    for (int c = 1; c <= m_fields.size(); ++c) {
        const QString& field = m_fields[c - 1];
        if (field.isEmpty()) continue;
        // Key 0 writes every stored field, whatever is remembered under it.
        if (key == 0 || cellChanged(key, grid, c, row)) fields << field;
    }
    return fields;
}

GridRowConflict LoadedGridRows::conflicts(qint32 key, const SpreadGrid& grid, int row, const StoredRow& now,
                                          const StoredRow& base) const {
    GridRowConflict out;
    // A row missing from the base as well is no conflict.
    if (!now) {
        out.deleted = base.has_value();
        return out;
    }
    const QVariantMap baseValues = base ? *base : QVariantMap();
    for (int c = 1; c <= m_fields.size(); ++c) {
        const QString& field = m_fields[c - 1];
        if (field.isEmpty() || !cellChanged(key, grid, c, row)) continue;
        if (storedFieldChanged(baseValues, *now, field)) out.cols.push_back(c);
    }
    return out;
}

// An agreed entry may itself be empty: once a deletion is accepted, base and current row are both
// none, and conflicts() does not report it again.
StoredRow LoadedGridRows::base(qint32 key, const std::map<qint32, StoredRow>& agreed) const {
    const auto accepted = agreed.find(key);
    return accepted != agreed.end() ? accepted->second : values(key);
}
