#pragma once
// The write of a heat from the heat editor into the record master: one row per lane
// written (rows of other lanes are left alone), the relay teams' school
// categories, and the event's alternates under heat 1. Runs inside the caller's
// transaction and opens none: the caller commits or rolls back the whole heat.
#include <QString>
#include <QStringList>

#include <QVariantList>

#include <map>
#include <optional>
#include <vector>

#include "competition/HeatRows.h"
#include "competition/LaneSaveGuard.h"

struct HeatSaveInput {
    HeatEvent event;
    int heat = 1;
    qint32 competitionNo = 0;  // the event's 競技番号
    HeatRows lanes;
    // The lanes written; every lane when not given.
    std::optional<std::vector<int>> lanesToWrite;
    // When set, the event's alternates are rewritten from `alternates` (index = column
    // of the alternates grid), cut and deleted rows left out; otherwise the stored
    // alternates are not touched.
    bool writeAlternates = false;
    std::vector<QStringList> alternates;
};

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

// The values a save wrote into the lane rows that existed, by lane, in the order of
// heatLaneColumns (a Null value: the column kept as stored).
using HeatWrites = std::map<int, QVariantList>;
const QStringList& heatLaneColumns();

// GetUpdate's writes. False when a relay team's category could not be written
// (funTeamAssign has shown its message); a database error reaches the caller as
// DbError. Either way the caller rolls back. `written`, when given, receives the
// values written (HeatWrites).
bool writeHeat(const HeatSaveInput& in, HeatWrites* written = nullptr);

// The event's 競技番号 as stored now (another terminal may have renumbered it); none when
// the event is no longer in the programme. A database error reaches the caller as DbError.
std::optional<qint32> storedCompetitionNo(qint32 uid);

// The stored rows of the event's alternates (heat 1, lanes 50 and up), as a screen loads
// them. A database error reaches the caller as DbError.
RowsAsLoaded readStoredAlternates(qint32 uid);

// What a save of lanes `lanes` of heat `heat` of event `uid` compares before it writes
// (saveLanesGuarded): those lanes, loaded as `storedLanes`, their rows as written taken
// from the values the write left in `written`; with `storedAlternates`, the event's
// alternates too, replaced whole.
std::vector<LaneSaveScope> heatSaveScopes(qint32 uid, int heat, const QList<int>& lanes, RowsAsLoaded* storedLanes,
                                          const HeatWrites* written, RowsAsLoaded* storedAlternates);
