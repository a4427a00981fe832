#pragma once
// What the swimmer list editor loaded, by stored number: each row as read and as
// shown, and each swimmer's entries as shown (or as stored when its row was
// deleted). A save compares with it (SwimmerGridSave); after a commit it follows
// the written rows to their numbers now and forgets the deleted swimmers.
#include <QStringList>
#include <map>

#include "meet/BaselineRows.h"
#include "swimmers/SwimmerGridRows.h"
#include "swimmers/SwimmerGridSave.h"

class SwimmerGridLoaded {
public:
    using StoredEntries = SwimmerGridSave::StoredEntries;

    const BaselineRows& rows() const { return m_rows; }
    const std::map<qint32, StoredEntries>& entries() const { return m_entries; }

    void clear();
    // A row as just filled from the record `rs`, showing `cells` (columns 1..n).
    void rememberRow(qint32 number, const Recordset& rs, const QStringList& cells);
    // The entries shown of swimmer `number`.
    void rememberEntries(qint32 number, const StoredEntries& entries);
    // The entries of a deleted swimmer whose entries were never shown, as stored now.
    void rememberEntriesOfDeleted(qint32 number);
    // The 選手マスター columns a row showing `cells` writes: the ones whose cells the
    // operator changed; every column for a row that was not loaded.
    QStringList changedFields(qint32 stored, const QStringList& cells) const;
    // After a commit: what a save stored (the entries it wrote).
    void takeSaved(const SwimmerGridSaveOutcome& saved);
    // After a commit: the row loaded as `previous` is stored as `number` now.
    void renumber(qint32 previous, qint32 number);
    // After a commit: swimmer `number` deleted.
    void forget(qint32 number);

private:
    BaselineRows m_rows{swimmerGridFields()};
    std::map<qint32, StoredEntries> m_entries;
};
