#pragma once
// A save of rows of a heat that overwrites no other writer's work unseen, run over the
// rows its screen loaded (RowsAsLoaded): inside its write transaction it reads the rows
// it is about to write again and compares them with what the screen loaded. When
// another writer (another terminal, or another screen of this program) has changed one
// of them meanwhile, the transaction is rolled back and the operator is asked, the
// lanes and their fields named (askToWriteOverOtherWrites): Yes writes again over what is stored now, No
// writes nothing. The question is asked with no transaction open.
//
//   LaneSaveScope lanes{{3, 5}, &m_rows, [=] { return RowsAsLoaded::readLanes(uid, heat, {3, 5}); },
//                       false, {}, laneFields(writtenColumns)};
//   switch (saveLanesGuarded({lanes}, [&] { return writeMyLanes(); })) { ... }
//
// After a save, the stored rows of the lanes written replace those the screen loaded;
// the other rows keep what the screen loaded (it still shows them so). A scope that
// knows what its write put into the rows (`setWritten`) takes them from the rows read
// before the write and those values; others read their rows again before the commit.
#include <QList>

#include <functional>
#include <vector>

#include "meet/RowsAsLoaded.h"

// The rows a save writes, what the screen loaded of them, and how they are read as
// stored now. Empty `lanes` with `wholeRange`: every row that either the screen's rows
// or the stored rows hold (a save that replaces them all, as the alternates are
// replaced).
struct LaneSaveScope {
    QList<int> lanes;
    RowsAsLoaded* loaded = nullptr;
    std::function<RowsAsLoaded()> readNow;
    bool wholeRange = false;
    // After the write, inside its transaction: sets the values written into the rows as
    // read before it (RowsAsLoaded::setWritten). False when that cannot tell a written
    // row (one the write added): the rows are then read again.
    std::function<bool(RowsAsLoaded&)> setWritten;
    // The fields the save writes, compared with what the screen loaded.
    QList<ComparedField> fields;
};

enum class LaneSaveResult {
    Saved,     // written and committed
    Declined,  // the operator answered No: nothing written
    Failed,    // `write` answered false: rolled back (it has shown why)
};

// Runs `write` in one transaction of gwsMain after comparing the scopes' rows with what
// is stored. A database error rolls back and reaches the caller as DbError.
LaneSaveResult saveLanesGuarded(const std::vector<LaneSaveScope>& scopes, const std::function<bool()>& write);

// The rows of a heat of 記録マスター in lanes first..last, as a screen loads them.
RowsAsLoaded readHeatRows(qint32 uid, int heat, int firstLane, int lastLane);
