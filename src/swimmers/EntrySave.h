#pragma once
// A swimmer's entries as the one guarded save writes them, from the swimmer list and
// from the single-swimmer editor alike. An entry is its event: stroke, distance and
// class. An entry shown that was not loaded is added; one loaded and no longer shown is
// deleted; of one in both, the time, 不参加 and オープン the operator changed are written.
// An entry another writer added, changed or deleted that this screen left alone stays as
// that writer left it; where both changed the same entry, the question names it
// ("ｴﾝﾄﾘｰ 自由形 100m（ｴﾝﾄﾘｰﾀｲﾑ）").
#include <QtGlobal>

#include <vector>

#include "swimmers/SwimmerStore.h"

class GuardedSave;

// Adds the rows of swimmer `number`'s entries to `save`: `loaded` as the screen loaded
// them, `shown` as it holds them now. An entry added takes the sex the swimmer has as
// stored when it is written (`sex` when no swimmer is stored): add the swimmer's own row
// to the save before these.
void addEntryRows(GuardedSave& save, qint32 number, qint16 sex, const std::vector<EntryRecord>& loaded,
                  const std::vector<EntryRecord>& shown);

// An entry of swimmer `number` stored now whose event is none of those the screen loaded:
// another writer stored it since. Where an entry the screen loaded of the same stroke and
// distance is no longer stored, it is that entry with its class changed.
struct EntryStoredSince {
    qint64 rowid = 0;
    EntryRecord entry;  // its event (stroke and distance right-trimmed, class) as stored
    bool classChanged = false;
};
std::vector<EntryStoredSince> entriesStoredSince(qint32 number, const std::vector<EntryRecord>& loaded);
// Adds to a save that deletes swimmer `number` with its entries the rows of `since`, to be
// deleted too: one still stored is asked about first, named as added
// ("ｴﾝﾄﾘｰ 平泳ぎ 50m（追加されています）"), as the screen never showed it, or as an entry
// whose class the other writer changed ("ｴﾝﾄﾘｰ 平泳ぎ 50m（ｸﾗｽ）").
void addEntryRowsStoredSince(GuardedSave& save, qint32 number, const std::vector<EntryStoredSince>& since);
