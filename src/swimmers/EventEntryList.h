#pragma once
// The entries of one event as the entry list of an event shows them: the swimmers
// entered in an individual event (エントリー with 選手マスター) or the relay teams of
// a relay event (チームマスター), in entry-time order, with their withdrawn (不参加)
// and open (オープン) flags; and the flags of one entry, read and written by the
// entry's number within the event. Reads and writes the open meet; writes run in the
// caller's transaction; a failure reaches the caller as DbError.
#include <QString>
#include <optional>
#include <vector>

struct SavedRow;

// The event, as the programme row gives it.
struct EntryListEvent {
    qint32 uid = 0;
    int sex = 0;          // 1 男子, 2 女子, 3 混合: a mixed event lists every sex
    QString stroke;       // 種目 without trailing blanks
    QString distance;     // 距離 as stored
    QString round;        // 予決 without blanks at its ends
    int classNo = 0;
    bool relay = false;   // mt1100.iTable 2
    bool classes = false; // the meet uses classes: only the event's class is listed

    // Entries are listed and set only for 予選 and タイム決勝.
    bool listsEntries() const;
};

struct EntryFlags {
    bool withdrawn = false;  // 不参加
    bool open = false;       // オープン
    bool operator==(const EntryFlags& o) const { return withdrawn == o.withdrawn && open == o.open; }
};

struct EntryListRow {
    qint32 number = 0;  // 選手番号, or the team's チーム番号
    QString name;       // 氏名, or チーム名
    QString time;       // the entry time as shown: empty for none, "#" as "0", trimmed
    EntryFlags flags;
};

// The event of the programme row `uid`: nothing when there is no such row. `strokeKnown`
// is false when mt1100 does not hold the event's stroke.
std::optional<EntryListEvent> readEntryListEvent(qint32 uid, bool classes, bool* strokeKnown);

// The entries of the event, fastest entry time first, then by number; the stored
// flags of each. Withdrawn entries are listed too.
std::vector<EntryListRow> entryListRows(const EntryListEvent& event);

// The flags stored for the entry of `number` in the event; nothing unless the event
// holds exactly one entry of that number (of a swimmer who exists).
std::optional<EntryFlags> storedEntryFlags(const EntryListEvent& event, qint32 number);
// Writes the given flags of the entry of `number` in the event (a flag not given is
// left as stored).
void writeEntryFlags(const EntryListEvent& event, qint32 number, std::optional<bool> withdrawn, std::optional<bool> open);
// The entry of `number` in the event as a guarded save reads, compares and writes its
// flags (不参加, オープン), shown as `shown`: the flags it writes go through
// writeEntryFlags. The caller gives what it compares with and what it changed.
SavedRow entryFlagsRow(const EntryListEvent& event, qint32 number, const EntryFlags& shown);
