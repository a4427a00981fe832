/*
 * Keeps the baseline a save compares with, rows and entries separately, both keyed by the stored
 * swimmer number. Loading fills them; after a commit they are brought in line with what was
 * written.
 */
#include "swimmers/SwimmerGridLoaded.h"

#include "swimmers/SwimmerStore.h"

void SwimmerGridLoaded::clear() {
    m_rows.clear();
    m_entries.clear();
}

void SwimmerGridLoaded::rememberRow(qint32 number, const Recordset& rs, const QStringList& cells) {
    m_rows.put(number, rs);
    const std::vector<int> defaults = swimmerDefaultCells(rs);
    m_rows.putShown(number, cells, QList<int>(defaults.begin(), defaults.end()));
}

void SwimmerGridLoaded::rememberEntries(qint32 number, const StoredEntries& entries) { m_entries[number] = entries; }

void SwimmerGridLoaded::rememberEntriesOfDeleted(qint32 number) {
    // Entries already remembered stay, since they are what was shown; 0 is no stored number.
    if (number != 0 && !m_entries.count(number)) m_entries[number] = SwimmerStore::entryRows(number);
}

QStringList SwimmerGridLoaded::changedFields(qint32 stored, const QStringList& cells) const {
    return m_rows.fieldsChangedHere(stored, cells);
}

void SwimmerGridLoaded::takeSaved(const SwimmerGridSaveOutcome& saved) {
    // A number of 0 leaves the remembered entries alone.
    if (saved.entriesNumber != 0) m_entries[saved.entriesNumber] = saved.entriesWritten;
}

void SwimmerGridLoaded::renumber(qint32 previous, qint32 number) {
    if (previous == 0 || previous == number) return;
    // Only the entries move to the new number; the row's baseline is dropped and has to be
    // remembered again under it.
    m_rows.forget(previous);
    if (const auto entries = m_entries.find(previous); entries != m_entries.end()) {
        m_entries[number] = entries->second;
        m_entries.erase(previous);
    }
}

void SwimmerGridLoaded::forget(qint32 number) {
    m_rows.forget(number);
    m_entries.erase(number);
}
