#include "swimmers/SwimmerSave.h"

#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"
#include "meet/RowsAsLoaded.h"

bool refusedByOtherTerminal(const DbError& e) {
    return e.number() == dberr::DuplicateKey || e.number() == dberr::RowLocked;
}

StoredSwimmer StoredSwimmer::read(qint32 number) { return {SwimmerStore::read(number), SwimmerStore::entryRows(number)}; }

namespace {

// The swimmer's row, under key 0; none when not stored.
RowsAsLoaded rowOf(const StoredSwimmer& swimmer) {
    RowsAsLoaded rows;
    if (swimmer.row) rows.put(0, SwimmerStore::recordColumns(), SwimmerStore::recordValues(*swimmer.row));
    return rows;
}

}  // namespace

bool StoredSwimmer::changedIn(const StoredSwimmer& now) const {
    return rowOf(*this).rowChangedIn(rowOf(now), 0) || entries != now.entries;
}

SwimmerSaveOutcome saveSwimmer(const SwimmerRecord& record, const std::vector<EntryRecord>& entries,
                               const StoredSwimmer& agreed) {
    SwimmerSaveOutcome out;
    try {
        Transaction tx(gwsMain);
        const StoredSwimmer now = StoredSwimmer::read(record.number);
        if (agreed.changedIn(now)) {
            out.kind = agreed.row && !now.row ? SwimmerSaveOutcome::AskStoreAgain : SwimmerSaveOutcome::AskOverwrite;
            out.stored = now;
            return out;
        }
        if (now.row) SwimmerStore::update(record.number, record);
        else SwimmerStore::add(record);
        SwimmerStore::rewriteEntries(record.number, record.sex, entries);
        out.stored = StoredSwimmer::read(record.number);
        tx.Commit();
    } catch (const DbError& e) {
        out.kind = refusedByOtherTerminal(e) ? SwimmerSaveOutcome::OtherTerminal : SwimmerSaveOutcome::Failed;
        out.error = e;
    }
    return out;
}

SwimmerDeleteOutcome deleteSwimmer(qint32 number) {
    SwimmerDeleteOutcome out;
    try {
        Transaction tx(gwsMain);
        if (!SwimmerStore::exists(number)) {
            out.kind = SwimmerDeleteOutcome::NotStored;
            return out;
        }
        SwimmerStore::remove(number);
        tx.Commit();
    } catch (const DbError& e) {
        out.kind = refusedByOtherTerminal(e) ? SwimmerDeleteOutcome::OtherTerminal : SwimmerDeleteOutcome::Failed;
        out.error = e;
    }
    return out;
}
