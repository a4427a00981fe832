/*
 * Saves the edited and deleted rows of the swimmer list, together with one swimmer's entries, as a
 * single transaction that is committed only if nothing another writer did stands in the way. An
 * attempt runs in a fixed order: stored swimmers are compared with their loaded state, rows are
 * deleted and written, and then the entries are compared and written under the number their
 * swimmer now has. An attempt stopped by other writes can be repeated on the same object after
 * agree(), with the same input, because the comparison state built at the first attempt refers to
 * the input's rows by index. The outcome of a failed attempt is finally turned into a message and
 * a cursor position.
 */
#include "swimmers/SwimmerGridSave.h"

#include <algorithm>
#include <utility>

#include "common/MeetSchema.h"
#include "common/VbText.h"
#include "meet/OtherWrites.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"
#include "swimmers/EntrySave.h"
#include "swimmers/SwimmerColumns.h"
#include "swimmers/SwimmerGridRows.h"

namespace {

// Past the largest stored number and past every number typed or given in this save.
qint32 freeNumber(const std::vector<qint32>& taken) {
    // Steps upward from the next stored number until nothing in `taken` matches: with 13 as the
    // start and 13 and 14 taken, the result is 15.
    qint32 number = SwimmerStore::nextNumber();
    while (std::find(taken.begin(), taken.end(), number) != taken.end()) ++number;
    return number;
}

// The swimmer of row `r` as the guarded save compares it (`loaded`: the grid's rows as
// loaded): every stored field of a swimmer deleted here; of one written here, the fields
// the operator changed (the others read all the same); a swimmer whose entries are
// written, read all the same, so that another writer's delete of it is asked about. The
// swimmer is written by writeSwimmerRows, not by the guarded save.
SavedRow swimmerRow(const SwimmerGridSaveRow& r, const BaselineRows& loaded) {
    SavedRow row;
    row.table = QStringLiteral("選手マスター");
    row.where = QStringLiteral("選手番号 = ?");
    row.whereValues = {r.stored};
    row.name = QString::number(r.row) + QStringLiteral("行目");
    // The changed fields come first and the remaining columns of the table are appended without
    // repeats, so each column is compared once; a deleted row starts from an empty list and takes
    // the schema's order.
    QStringList columns = r.deleted ? QStringList() : r.fields;
    for (const schema::Column& column : schema::findTable(row.table)->columns)
        if (!columns.contains(column.name)) columns << column.name;
    QVariantList values;
    for (const QString& column : std::as_const(columns)) {
        // Fields and values grow in the same pass, so position i in one belongs to position i in
        // the other.
        row.fields << SavedField{column, ShownAs::Stored, {}};
        values << loaded.valueOf(r.stored, column);
    }
    row.loaded = values;
    if (!r.deleted) {
        row.shown = values;
        row.changedHere = r.fields;
        row.goneIsAsked = true;
    }
    return row;
}

// Starts from a fresh outcome, so the lists of written and numbered rows stay empty: whatever was
// written before the error is rolled back and must not be reported as stored.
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
    // Begins with the typed numbers and gains each number given below, so a blank row above one
    // typed as 13 does not receive 13 first.
    std::vector<qint32> taken = in.typedNumbers;
    // Deletions get a loop of their own before any write: a row typed with the number of a swimmer
    // deleted further down would otherwise be refused as taken. A deleted row that was never
    // stored has nothing to remove.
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
        // A copy, since the number filled in below must not reach the input, which serves again at
        // the next attempt. It is declared outside the try so that the catch can report its
        // number.
        SwimmerRecord rec = r.record;
        bool newNumber = false;
        try {
            // A swimmer whose entries are written is stored again when another
            // terminal deleted it meanwhile (the operator agreed to it).
            const bool storedAgain = r.row == in.entryOwner && r.stored != 0 && !SwimmerStore::exists(r.stored);
            if (r.edited || storedAgain) {
                if (rec.number == 0) {
                    // A stored row whose number cell is blank keeps its stored number; only a row
                    // never stored gets a free one, and only that one is reported in `numbered`.
                    rec.number = r.stored != 0 ? r.stored : freeNumber(taken);
                    taken.push_back(rec.number);
                    newNumber = r.stored == 0;
                }
                // Only a number new to the row is looked up: a row stored as 12 and still 12 would
                // find itself, while one changed from 12 to 15 has 15 checked.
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
        // Also reached for an owner row that was not written, so entries can be saved for an
        // unedited swimmer. An unedited row with neither a number nor a stored one leaves 0, and
        // no entries are written.
        if (r.row == in.entryOwner) entriesNumber = rec.number != 0 ? rec.number : r.stored;
    }
    out.entriesNumber = entriesNumber;
    return out;
}

// Both arguments are kept as references, so the caller's baseline and entry map must outlive this
// object.
SwimmerGridSave::SwimmerGridSave(const BaselineRows& loaded, const std::map<qint32, StoredEntries>& loadedEntries)
    : m_loaded(loaded), m_loadedEntries(loadedEntries) {}

SwimmerGridSave::~SwimmerGridSave() = default;

QStringList SwimmerGridSave::writeEntries(const SwimmerGridSaveInput& in, qint32 number, bool storedAgain) {
    const SwimmerGridSaveRow* owner = nullptr;
    for (const SwimmerGridSaveRow& r : in.rows)
        if (r.row == in.entryOwner) owner = &r;
    // Reused while number and state are the same, because it holds what the operator agreed to. It
    // is rebuilt when they differ: a new swimmer given 13 in a rolled-back attempt may get 14 in
    // the next, and rows prepared for 13 would then be wrong.
    if (!m_entries || m_entriesNumber != number || m_entriesStoredAgain != storedAgain) {
        // The entries as the screen loaded them (none of a swimmer stored again: nothing
        // of it is stored).
        std::vector<EntryRecord> loaded;
        // Looked up by the number the row was loaded under, not by `number`, which differs when
        // the swimmer is renumbered in this save.
        const auto shown = owner ? m_loadedEntries.find(owner->stored) : m_loadedEntries.end();
        if (!storedAgain && shown != m_loadedEntries.end())
            for (const QStringList& cells : shown->second) loaded.push_back(entryRecordOf(cells, in.classShown));
        m_entries = std::make_unique<GuardedSave>();
        m_entriesNumber = number;
        m_entriesStoredAgain = storedAgain;
        addEntryRows(*m_entries, number, owner ? owner->record.sex : 0, loaded, in.entries);
    }
    m_entries->compare();
    if (m_entries->otherWrites().isEmpty()) {
        m_entries->write();
        return {};
    }
    QStringList names;
    for (const QString& name : m_entries->names()) names << otherWriteCell(in.entryOwner, name);
    return names;
}

SwimmerGridSaveOutcome SwimmerGridSave::save(const SwimmerGridSaveInput& in) {
    SwimmerGridSaveOutcome out;
    try {
        // Anything but a save is rolled back.
        Transaction tx(gwsMain);
        // Both must start at 0: otherWrites records a cell only while the row is still 0.
        int col = 0, row = 0;
        const QStringList names = otherWrites(in, col, row);
        if (!names.isEmpty()) {
            out.kind = SwimmerGridSaveOutcome::OtherWrites;
            out.names = names;
            out.col = col;
            out.row = row;
            return out;
        }
        // A swimmer whose entries are written, gone meanwhile, is stored again with them all.
        bool ownerGone = false;
        // Has to be read before writeSwimmerRows, which stores the missing swimmer again and would
        // make the check find it.
        for (const SwimmerGridSaveRow& r : in.rows)
            if (r.row == in.entryOwner && r.stored != 0) ownerGone = !SwimmerStore::exists(r.stored);
        out = writeSwimmerRows(in);
        if (out.kind != SwimmerGridSaveOutcome::Saved) return out;
        if (out.entriesNumber != 0) {
            QStringList entryWrites;
            // An inner try, so that a database error here is reported as EntriesFailed and puts
            // the cursor in the entry grid; the outer catch would report it as Failed.
            try {
                entryWrites = writeEntries(in, out.entriesNumber, ownerGone);
                out.entriesWritten = SwimmerStore::entryRows(out.entriesNumber);
            } catch (const DbError& e) {
                return failure(SwimmerGridSaveOutcome::EntriesFailed, 0, 0, e);
            }
            if (!entryWrites.isEmpty()) {
                // A fresh outcome drops the written rows and given numbers collected in `out`,
                // since leaving without a commit undoes them.
                SwimmerGridSaveOutcome others;
                others.kind = SwimmerGridSaveOutcome::OtherWrites;
                others.names = entryWrites;
                others.col = 1;
                others.row = in.entryOwner;
                return others;
            }
        }
        // An error raised by the commit itself lands in the catch below and replaces the Saved
        // outcome with Failed.
        tx.Commit();
    } catch (const DbError& e) {
        out = failure(SwimmerGridSaveOutcome::Failed, 0, 0, e);
    }
    return out;
}

// Moves the comparison base forward to what the last attempt read, so only changes made after that
// are asked about again. Agreements from earlier attempts on other deleted swimmers stay in place.
void SwimmerGridSave::agree() {
    if (m_entries) m_entries->agree();
    if (m_swimmers) m_swimmers->agree();
    for (const auto& [number, entries] : m_readEntries) m_agreedEntries[number] = entries;
}

QStringList SwimmerGridSave::otherWrites(const SwimmerGridSaveInput& in, int& firstCol, int& firstRow) {
    // Emptied at each attempt, so agree() takes over only what the latest one read.
    m_readEntries.clear();
    if (!m_swimmers) {
        // The input is the same at every attempt of one save.
        m_swimmers = std::make_unique<GuardedSave>();
        m_swimmerRows.clear();
        for (size_t i = 0; i < in.rows.size(); ++i) {
            const SwimmerGridSaveRow& r = in.rows[i];
            if (r.stored == 0 || !m_loaded.has(r.stored)) continue;
            const bool writing = !r.deleted && r.edited;
            const bool entriesWritten = !r.deleted && r.row == in.entryOwner;  // compared by writeEntries
            if (!r.deleted && !writing && !entriesWritten) continue;
            m_swimmers->add(swimmerRow(r, m_loaded));
            // Pushed in step with the add above: the k-th row of the guarded save is the input row
            // at m_swimmerRows[k], which is how its reported row numbers are matched below.
            m_swimmerRows.push_back(i);
        }
    }
    m_swimmers->compare();
    QStringList names;
    // Collects every name but only the first cell with a real column. Deleted rows pass column 0,
    // so a later visible cell can still take the cursor; if only deleted rows are named, column
    // and row remain 0.
    auto note = [&](const QString& name, int col, int row) {
        if (firstRow == 0 && col >= 1) {
            firstCol = col;
            firstRow = row;
        }
        names << name;
    };
    for (size_t k = 0; k < m_swimmerRows.size(); ++k) {
        const SwimmerGridSaveRow& r = in.rows[m_swimmerRows[k]];
        const qint32 stored = r.stored;
        const bool writing = !r.deleted && r.edited;
        const OtherWrite* other = nullptr;
        for (const OtherWrite& write : m_swimmers->otherWrites())
            if (write.row == int(k)) other = &write;
        // The entries of a swimmer deleted here: compared where the screen knows what they were.
        bool entriesChanged = false;
        if (r.deleted) {
            const auto agreedEntries = m_agreedEntries.find(stored);
            const auto shown = m_loadedEntries.find(stored);
            if (agreedEntries != m_agreedEntries.end() || shown != m_loadedEntries.end()) {
                const StoredEntries entriesNow = SwimmerStore::entryRows(stored);
                m_readEntries[stored] = entriesNow;
                // Compares against the agreed entries when there are any, otherwise against the
                // loaded ones. The vectors compare element by element, so a changed cell, an added
                // or missing entry or a different order counts as a change.
                entriesChanged = entriesNow != (agreedEntries != m_agreedEntries.end() ? agreedEntries->second : shown->second);
            }
        }
        if (r.deleted) {
            // A swimmer this save deletes that another writer changed meanwhile (one gone
            // meanwhile is no question).
            if (other || (entriesChanged && SwimmerStore::exists(stored)))
                note(QString::number(r.row) + QStringLiteral("行目（削除した選手 ") + QString::number(stored) +
                         QStringLiteral(" ") + vbRTrim(r.record.name) + QStringLiteral("）"),
                     0, r.row);
            continue;
        }
        if (!other) continue;
        if (other->deleted) {
            note(otherWriteDeletedRow(r.row), 1, r.row);
            continue;
        }
        // An entry owner that was not edited is named only if it was deleted elsewhere; its own
        // fields are not being written, so changes to them are no conflict.
        if (writing)
            for (const QString& field : other->fields) {
                // Grid columns count from 1 and captions from 0, so column 3 takes the caption at
                // index 2; an index outside the list yields an empty caption.
                const int col = m_loaded.columnOf(field);
                note(otherWriteCell(r.row, in.captions.value(col - 1)), col, r.row);
            }
    }
    return names;
}

// A taken number is a plain warning with its cell brought into view, while database errors name a
// procedure. Failed carries no message of its own and uses the caller's procedure; Saved and
// OtherWrites give an empty result.
SwimmerGridSaveTold toldOf(const SwimmerGridSaveOutcome& saved, const QString& procedure) {
    const QString writeError = QStringLiteral("この行でﾃﾞｰﾀﾍﾞｰｽ登録ｴﾗｰが発生しました。環境等、確認して下さい。");
    switch (saved.kind) {
    case SwimmerGridSaveOutcome::NumberTaken:
        return {QString(), swimmerNumberTakenText(saved.number), swimmercol::Number, saved.row, true, false};
    case SwimmerGridSaveOutcome::RowFailed:
        return {QStringLiteral("GetSensyuUpdate"), writeError, swimmercol::Number, saved.row, false, false};
    case SwimmerGridSaveOutcome::EntriesFailed: return {QStringLiteral("GetEntryUpdate"), writeError, 0, 0, false, true};
    case SwimmerGridSaveOutcome::Failed: return {procedure, QString(), 0, 0, false, true};
    case SwimmerGridSaveOutcome::Saved:
    case SwimmerGridSaveOutcome::OtherWrites: break;
    }
    return {};
}
