#pragma once
// The save and the delete of the single-swimmer editor: one swimmer and all its
// entries in one transaction, never over another terminal's change unseen.
// Inside its transaction the save reads the swimmer and its entries again and
// compares them with what the operator agreed to write over (what the screen
// showed, or what was stored when the operator was last asked); where they
// differ it rolls back and returns the question to ask, so that no lock is held
// while it is open. The screen asks, and on a Yes saves again over what was
// read.
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/db/DbError.h"
#include "swimmers/SwimmerStore.h"

// A stored swimmer and its entries, as SwimmerStore reads them (no row: not stored).
struct StoredSwimmer {
    std::optional<SwimmerRecord> row;
    std::vector<QStringList> entries;

    static StoredSwimmer read(qint32 number);
    // Whether `now` holds the swimmer or its entries otherwise than this: its columns
    // compared as stored, one by one (RowsAsLoaded), the entries as a whole.
    bool changedIn(const StoredSwimmer& now) const;
};

struct SwimmerSaveOutcome {
    enum Kind {
        Saved,           // committed; `stored` is what was written
        AskOverwrite,    // another terminal changed the swimmer or its entries: `stored` now
        AskStoreAgain,   // another terminal deleted the swimmer shown
        OtherTerminal,   // refused: a key or a lock another terminal holds
        Failed,          // `error`
    } kind = Saved;
    StoredSwimmer stored;
    std::optional<DbError> error;
};

// Writes `record` (under record.number) and replaces its entries by `entries`,
// when what is stored equals `agreed`.
SwimmerSaveOutcome saveSwimmer(const SwimmerRecord& record, const std::vector<EntryRecord>& entries,
                               const StoredSwimmer& agreed);

struct SwimmerDeleteOutcome {
    enum Kind { Deleted, NotStored, OtherTerminal, Failed } kind = Deleted;
    std::optional<DbError> error;
};

// A key another swimmer holds, or a row another terminal has locked.
bool refusedByOtherTerminal(const DbError& e);

// Deletes swimmer `number` and its entries; NotStored when no swimmer has the
// number (also when another terminal deleted it meanwhile).
SwimmerDeleteOutcome deleteSwimmer(qint32 number);
