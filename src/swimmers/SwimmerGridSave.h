#pragma once
// The write of the swimmer list editor's rows, inside the caller's transaction
// (which it never commits): the deleted swimmers first, so that their numbers
// are free for the rows typed; then each edited row, a new row left without a
// number under a free one; then the entries of the row whose entries are shown,
// under the sex the swimmer has as stored now. A number new to a row that
// another swimmer holds by now (stored by another terminal since the check) is
// refused, never overwritten. The outcome says what happened and where; the
// screen turns it into the cursor and the messages, and on anything but Saved
// rolls back.
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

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
};

struct SwimmerGridSaveOutcome {
    enum Kind {
        Saved,          // written; the caller commits
        NumberTaken,    // `row`'s number `number` is another swimmer's by now
        RowFailed,      // the write of `row` failed with `error`
        EntriesFailed,  // the write of the entries failed with `error`
    } kind = Saved;
    int row = 0;
    qint32 number = 0;
    int error = 0;
    QString description;
    // Saved: the rows whose swimmer was written, the rows given a free number
    // (row, number), and the swimmer whose entries were written with the entries as
    // stored now (number 0: none written).
    std::vector<int> written;
    std::vector<std::pair<int, qint32>> numbered;
    qint32 entriesNumber = 0;
    std::vector<QStringList> entriesWritten;
};

SwimmerGridSaveOutcome writeSwimmerRows(const SwimmerGridSaveInput& in);
