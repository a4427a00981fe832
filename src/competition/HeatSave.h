#pragma once
// The save of a heat from the heat editor into the record master, through the one guarded
// save: of each lane whose cells changed since the load, the columns its cells change
// (with the relay team's school categories), and of the event's alternates under heat 1,
// those changed, added or deleted here, each at the lane it is stored at. What another
// writer stored meanwhile in the other columns, lanes and alternates stays; where it
// changed what this save writes, the operator is asked first, the lanes and their
// columns named. A lane's result is one for the question (laneFields): a status without
// a time set here writes the emptied time, laps and record marks with it. The record
// marks of every lane of the heat are judged inside its write, against the records as
// stored then: of the lanes it writes, from their results as written; of the others, from
// their results as stored then, their marks written only where they change.
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "competition/Alternates.h"
#include "competition/HeatRows.h"
#include "competition/RecordMarks.h"
#include "meet/GuardedSave.h"
#include "meet/BaselineRows.h"
#include "meet/ProgSetting.h"

struct HeatSaveInput {
    HeatEvent event;
    int heat = 1;
    HeatRows lanes;
    // The lanes written; when not given, every lane whose cells store otherwise than as
    // loaded (lanesToSave).
    std::optional<std::vector<int>> lanesToWrite;
    // When set, the event's alternates are written from `alternates`, the rows of the
    // alternates grid in its order, cut rows left out: each row holding a number at the
    // lane it was loaded from (rows moved in the grid take each other's lanes, so that
    // lane order is grid order), a row typed here at the lane after the last stored one
    // as it is written; an alternate as loaded that no row holds now is deleted, and
    // moves no other. Otherwise the stored alternates are not touched.
    bool writeAlternates = false;
    std::vector<AlternateRow> alternates;
    // The event's programme row, as the screen read it. When given, the save reads the
    // event's records (subNewRecSet) inside its write, once, and stores the record marks
    // of each lane it writes as judged against them (judgeHeatLane), whatever marks the
    // lane's cells hold: those were judged against the records as they were when the
    // screen read them. Every other lane of the heat that is stored has its marks judged
    // so from its result as stored then, and the marks that change are written alone (no
    // question about another writer's change is asked for them). None: the marks are
    // stored as the cells hold them, and no other lane is touched.
    std::optional<ProgSetting> markedEvent;
};

// What the heat editor loaded of the heat it saves, and after each save what it stored:
// the lanes' cells and their stored rows, and the alternates' grid rows and their stored
// rows (by lane, 50 and up), read when the alternates were shown. After a save that
// wrote the alternates, `alternates` is the input's rows with the lanes they are stored
// at now (0 for a row deleted or holding no number); `lanes` hold the record marks the
// save stored (of every lane it judged), and `records` the records it judged them against.
struct HeatAsLoaded {
    HeatRows lanes;
    std::optional<std::vector<NewRecLine>> records;
    BaselineRows storedLanes;
    std::vector<AlternateRow> alternates;
    BaselineRows storedAlternates;
    bool alternatesRead = false;  // the alternates were read: a save may write them
};

// Reads the lanes of heat `heat` of the event as the heat editor loads them: the stored
// rows first, so that a save in between is compared, never missed. A database error
// reaches the caller as DbError.
HeatAsLoaded loadHeatAsLoaded(const HeatEvent& event, int heat);
// Reads the event's alternates into `loaded` as the alternates grid shows them. A
// database error reaches the caller as DbError.
void loadAlternatesAsLoaded(const HeatEvent& event, HeatAsLoaded& loaded);

// The status columns a status cell ("2:失格" ...) is stored as.
struct StatusColumns {
    int status = 0;     // 事由入力ステータス
    QString printMark;  // 棄権印刷マーク
    QString boardMark;  // 棄権電光マーク
    int show = 0;       // 事由表示
};
StatusColumns statusColumnsOf(const QString& cell);

// The 180-character lap text of laps first..first+19 (lap columns), a 9-character slot
// per lap: the time and one blank, or 9 blanks. Laps beyond `lapColumns` are blank.
QString lapText(const HeatLane& lane, int firstCol, int lapColumns);

// The lanes of `in` whose stored form differs from that of the same lanes as the
// screen loaded them (`loaded`): the lanes a save writes. A lane left as loaded is not
// written, whether or not it has a stored row (a lane without one shows empty).
std::vector<int> lanesToSave(const HeatSaveInput& in, const HeatRows& loaded);

// Saves the heat (GuardedSave::run; its write marks are the screen's own, taken before).
// First, inside the transaction, the event's 競技番号 is read as stored now, and every
// row written stores it; an event no longer in the programme is told and nothing is
// written. Then, with `markedEvent`, the event's records are read and the marks of every
// lane of the heat judged against them. After Saved, `loaded` holds the heat as stored now.
// A database error rolls back and reaches the caller as DbError.
GuardedSave::Result saveHeat(const HeatSaveInput& in, HeatAsLoaded& loaded);
