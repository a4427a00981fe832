#include "swimmers/SwimmerGridSave.h"

#include <algorithm>
#include <utility>

#include "common/VbText.h"
#include "meet/OtherWrites.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"

namespace {

// Past the largest stored number and past every number typed or given in this save.
qint32 freeNumber(const std::vector<qint32>& taken) {
    qint32 number = SwimmerStore::nextNumber();
    while (std::find(taken.begin(), taken.end(), number) != taken.end()) ++number;
    return number;
}

SwimmerGridSaveOutcome failure(SwimmerGridSaveOutcome::Kind kind, int row, qint32 number, const DbError& e) {
    SwimmerGridSaveOutcome out;
    out.kind = kind;
    out.row = row;
    out.number = number;
    out.error = e.number();
    out.description = e.description();
    return out;
}

}  // namespace

SwimmerGridSaveOutcome writeSwimmerRows(const SwimmerGridSaveInput& in) {
    SwimmerGridSaveOutcome out;
    std::vector<qint32> taken = in.typedNumbers;
    for (const SwimmerGridSaveRow& r : in.rows)
        if (r.deleted && r.stored != 0) {
            try {
                SwimmerStore::remove(r.stored);
            } catch (const DbError& e) {
                return failure(SwimmerGridSaveOutcome::RowFailed, r.row, 0, e);
            }
        }
    qint32 entriesNumber = 0;
    for (const SwimmerGridSaveRow& r : in.rows) {
        if (r.deleted) continue;
        SwimmerRecord rec = r.record;
        bool newNumber = false;
        try {
            // A swimmer whose entries are written is stored again when another
            // terminal deleted it meanwhile (the operator agreed to it).
            const bool storedAgain = r.row == in.entryOwner && r.stored != 0 && !SwimmerStore::exists(r.stored);
            if (r.edited || storedAgain) {
                if (rec.number == 0) {
                    rec.number = r.stored != 0 ? r.stored : freeNumber(taken);
                    taken.push_back(rec.number);
                    newNumber = r.stored == 0;
                }
                if (rec.number != r.stored && SwimmerStore::exists(rec.number)) {
                    SwimmerGridSaveOutcome refused;
                    refused.kind = SwimmerGridSaveOutcome::NumberTaken;
                    refused.row = r.row;
                    refused.number = rec.number;
                    return refused;
                }
                if (r.stored != 0) SwimmerStore::update(r.stored, rec, r.fields);
                else SwimmerStore::add(rec);
                out.written.push_back(r.row);
                if (newNumber) out.numbered.emplace_back(r.row, rec.number);
            }
        } catch (const DbError& e) {
            // A new swimmer's number stored meanwhile is a number taken, not a fault.
            const bool takenMeanwhile = e.number() == dberr::DuplicateKey && r.stored == 0;
            return failure(takenMeanwhile ? SwimmerGridSaveOutcome::NumberTaken : SwimmerGridSaveOutcome::RowFailed,
                           r.row, rec.number, e);
        }
        if (r.row == in.entryOwner) entriesNumber = rec.number != 0 ? rec.number : r.stored;
    }
    if (entriesNumber != 0) {
        try {
            // The entries take the sex the swimmer has as stored now.
            const auto swimmer = SwimmerStore::read(entriesNumber);
            qint16 sex = 0;
            for (const SwimmerGridSaveRow& r : in.rows)
                if (r.row == in.entryOwner) sex = r.record.sex;
            SwimmerStore::rewriteEntries(entriesNumber, swimmer ? swimmer->sex : sex, in.entries);
            out.entriesNumber = entriesNumber;
            out.entriesWritten = SwimmerStore::entryRows(entriesNumber);
        } catch (const DbError& e) {
            return failure(SwimmerGridSaveOutcome::EntriesFailed, 0, 0, e);
        }
    }
    return out;
}

SwimmerGridSaveOutcome SwimmerGridSave::save(const SwimmerGridSaveInput& in) {
    SwimmerGridSaveOutcome out;
    try {
        // Anything but a save is rolled back.
        Transaction tx(gwsMain);
        int col = 0, row = 0;
        const QStringList names = otherWrites(in, col, row);
        if (!names.isEmpty()) {
            out.kind = SwimmerGridSaveOutcome::OtherWrites;
            out.names = names;
            out.col = col;
            out.row = row;
            return out;
        }
        out = writeSwimmerRows(in);
        if (out.kind == SwimmerGridSaveOutcome::Saved) tx.Commit();
    } catch (const DbError& e) {
        out = failure(SwimmerGridSaveOutcome::Failed, 0, 0, e);
    }
    return out;
}

void SwimmerGridSave::agree() {
    m_agreed.take(m_read, m_readNumbers);
    for (int number : std::as_const(m_readNumbers))
        if (!m_agreedNumbers.contains(number)) m_agreedNumbers << number;
    for (const auto& [number, entries] : m_readEntries) m_agreedEntries[number] = entries;
}

QStringList SwimmerGridSave::otherWrites(const SwimmerGridSaveInput& in, int& firstCol, int& firstRow) {
    m_read = RowsAsLoaded();
    m_readNumbers.clear();
    m_readEntries.clear();
    QStringList names;
    auto note = [&](const QString& name, int col, int row) {
        if (firstRow == 0 && col >= 1) {
            firstCol = col;
            firstRow = row;
        }
        names << name;
    };
    for (const SwimmerGridSaveRow& r : in.rows) {
        const qint32 stored = r.stored;
        if (stored == 0 || !m_loaded.has(stored)) continue;
        const bool writing = !r.deleted && r.edited;
        const bool entriesWritten = !r.deleted && r.row == in.entryOwner;
        if (!r.deleted && !writing && !entriesWritten) continue;

        const RowsAsLoaded now = RowsAsLoaded::readRow(QStringLiteral("選手マスター"), QStringLiteral("選手番号"), stored);
        m_read.take(now, {stored});
        m_readNumbers << stored;
        const RowsAsLoaded& base = m_agreedNumbers.contains(stored) ? m_agreed : m_loaded;
        // The entries: compared where the screen knows what they were.
        bool entriesChanged = false;
        if (r.deleted || entriesWritten) {
            const auto agreedEntries = m_agreedEntries.find(stored);
            const auto shown = m_loadedEntries.find(stored);
            if (agreedEntries != m_agreedEntries.end() || shown != m_loadedEntries.end()) {
                const StoredEntries entriesNow = SwimmerStore::entryRows(stored);
                m_readEntries[stored] = entriesNow;
                entriesChanged = entriesNow != (agreedEntries != m_agreedEntries.end() ? agreedEntries->second : shown->second);
            }
        }
        if (r.deleted) {
            // A swimmer this save deletes that another writer changed meanwhile.
            if (now.has(stored) && (base.rowChangedIn(now, stored) || entriesChanged))
                note(QString::number(r.row) + QStringLiteral("行目（削除した選手 ") + QString::number(stored) +
                         QStringLiteral(" ") + vbRTrim(r.record.name) + QStringLiteral("）"),
                     0, r.row);
            continue;
        }
        const QList<RowChange> conflicts = base.changesIn(now, {stored}, comparedFields(r.fields, ShownAs::Stored),
                                                          RowsAsLoaded::GoneRow::IsAChange);
        if (!conflicts.isEmpty() && conflicts.front().deleted) {
            note(otherWriteDeletedRow(r.row), 1, r.row);
            continue;
        }
        if (!now.has(stored)) continue;
        if (writing && !conflicts.isEmpty())
            for (const QString& field : conflicts.front().fields) {
                const int col = m_loaded.columnOf(field);
                note(otherWriteCell(r.row, in.captions.value(col - 1)), col, r.row);
            }
        if (entriesChanged) note(otherWriteCell(r.row, QStringLiteral("ｴﾝﾄﾘｰ")), 1, r.row);
    }
    return names;
}
