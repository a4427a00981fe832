#pragma once
// The write of the swimmer list editor's rows, inside the caller's transaction
// (which it never commits): the deleted swimmers first, so that their numbers
// are free for the rows typed; then each edited row, a new row left without a
// number under a free one. A number new to a row that another swimmer holds by now
// (stored by another terminal since the check) is refused, never overwritten. The
// entries of the row whose entries are shown follow in the save (SwimmerGridSave),
// through the one guarded save: only the entries added, deleted or changed here are
// written. The outcome says what happened and where; the screen turns it into the
// cursor and the messages, and on anything but Saved rolls back.
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "meet/GuardedSave.h"
#include "meet/BaselineRows.h"
#include "swimmers/SwimmerStore.h"

struct SwimmerGridSaveRow {
    int row = 0;           // the grid row
    qint32 stored = 0;     // the number the row was loaded or saved under; 0: never stored
    bool deleted = false;  // hidden: its stored swimmer is deleted
    bool edited = false;   // marked as edited
    SwimmerRecord record;  // the row's cells (number 0 when the № cell is blank)
    QStringList fields;    // the columns the operator changed (every one for a row not loaded)
};

struct SwimmerGridSaveInput {
    std::vector<SwimmerGridSaveRow> rows;
    // The numbers typed into the grid's visible rows: a free number is past them
    // all, so that a row typed with the next number keeps it.
    std::vector<qint32> typedNumbers;
    // The grid row whose entries are written (one of `rows`, not deleted); 0: none.
    int entryOwner = 0;
    std::vector<EntryRecord> entries;
    bool classShown = true;  // the entry grid shows the class: the entries loaded are read with it
    // The grid's column captions (columns 1..n), naming a cell another writer changed.
    QStringList captions;
};

struct SwimmerGridSaveOutcome {
    enum Kind {
        Saved,          // written; the caller commits
        NumberTaken,    // `row`'s number `number` is another swimmer's by now
        RowFailed,      // the write of `row` failed with `error`
        EntriesFailed,  // the write of the entries failed with `error`
        OtherWrites,    // nothing written: another writer changed what the save writes (`names`),
                        // the first of it in the cell (`col`, `row`; col 0: none to show)
        Failed,         // the save failed with `error` outside a row's write
    } kind = Saved;
    int row = 0;
    int col = 0;
    QStringList names;
    qint32 number = 0;
    int error = 0;
    QString description;
    // Saved: the rows whose swimmer was written, the rows given a free number
    // (row, number), and the swimmer whose entries were written with the entries as
    // stored now (number 0: none written). writeSwimmerRows leaves the entries to the
    // save and names the swimmer whose entries it is to write.
    std::vector<int> written;
    std::vector<std::pair<int, qint32>> numbered;
    qint32 entriesNumber = 0;
    std::vector<QStringList> entriesWritten;
};

// What the screen does with an outcome other than Saved and OtherWrites: the error
// shown as trapped in `procedure` ("" none), the warning to show ("" none), and the
// cursor: on the list's cell (`col`, `row`) when row >= 1 (brought into view with
// showCell), then in the entry grid or the list.
struct SwimmerGridSaveTold {
    QString procedure;
    QString message;
    int col = 0;
    int row = 0;
    bool showCell = false;
    bool entries = false;
};
SwimmerGridSaveTold toldOf(const SwimmerGridSaveOutcome& saved, const QString& procedure);

SwimmerGridSaveOutcome writeSwimmerRows(const SwimmerGridSaveInput& in);

// The save of the swimmer list editor, one attempt at a time, each in its own
// transaction (the caller holds the write marks and asks the questions): it reads
// again what the attempt writes or deletes and compares it with the rows as loaded,
// or as they were when the operator agreed to write over them. What another writer
// changed there (a field changed here, a swimmer deleted here, an entry changed here,
// a swimmer gone) comes back as OtherWrites with nothing written; else the rows are
// written (writeSwimmerRows, then the entries through the guarded save) and, when
// saved, committed.
class SwimmerGridSave {
public:
    using StoredEntries = std::vector<QStringList>;  // as SwimmerStore::entryRows gives them

    // `loaded`: the grid's rows as loaded, by stored number; `loadedEntries`: the
    // entries as shown (or as stored when their row was deleted), by stored number.
    SwimmerGridSave(const BaselineRows& loaded, const std::map<qint32, StoredEntries>& loadedEntries);
    ~SwimmerGridSave();

    SwimmerGridSaveOutcome save(const SwimmerGridSaveInput& in);
    // The operator agreed to write over what the last attempt found: the next one
    // compares with what it read.
    void agree();

private:
    // What another writer changed of what `in` writes or deletes, with the first cell.
    QStringList otherWrites(const SwimmerGridSaveInput& in, int& col, int& row);
    // The entries of `in`'s owner, stored now as `number`, through the guarded save:
    // what another writer changed of them (named), or nothing after writing them.
    // `storedAgain`: the swimmer was gone and is stored again, so every entry shown is.
    QStringList writeEntries(const SwimmerGridSaveInput& in, qint32 number, bool storedAgain);

    const BaselineRows& m_loaded;
    const std::map<qint32, StoredEntries>& m_loadedEntries;
    // The swimmers the save writes or deletes, compared through the guarded save (which
    // keeps what the operator agreed to write over), built at the first attempt; the
    // index in the input's rows of each of its rows.
    std::unique_ptr<GuardedSave> m_swimmers;
    std::vector<size_t> m_swimmerRows;
    // The entries of a swimmer deleted here: what the operator agreed to write over, and
    // what the last attempt read.
    std::map<qint32, StoredEntries> m_agreedEntries;
    std::map<qint32, StoredEntries> m_readEntries;
    // The owner's entries, kept from attempt to attempt for what the operator agreed to.
    std::unique_ptr<GuardedSave> m_entries;
    qint32 m_entriesNumber = 0;
    bool m_entriesStoredAgain = false;
};
