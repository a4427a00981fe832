#pragma once
// The alternates (補欠) of an event: rows of the record master under heat 1 at lanes
// 50 and up, in lane order, shown and edited in the heat editor's alternates grid.
// Which rounds and heats show them, and their grid rows as loaded. Reads only.
//
// An alternate keeps the lane it is stored at: deleting one leaves a gap and moves no
// other, and one added takes the lane after the last when it is written (HeatSave), so
// that two terminals editing the alternates never move or bring back each other's.
// Whatever reads them reads them in lane order and passes over the gaps.
#include <QString>
#include <QStringList>

#include <vector>

#include "competition/HeatRows.h"

namespace altcol {
inline constexpr int Number = 1;     // 登録№
inline constexpr int Name = 2;       // 氏名
inline constexpr int Affiliation = 3;
inline constexpr int Body = 4;       // 加盟Or団体
inline constexpr int School = 5;     // 学年
inline constexpr int Class = 6;      // ｸﾗｽ
inline constexpr int EntryTime = 7;  // ｴﾝﾄﾘｰﾀｲﾑ
inline constexpr int TieMark = 8;    // 同ﾀｲﾑ: 引継タイム１
inline constexpr int Count = 8;
}  // namespace altcol

// The first lane of the alternates, under heat 1.
inline constexpr int kFirstAlternateLane = 50;

// Whether the alternates grid is shown on heat `heat` of the event: never in a
// preliminary, timed final or swim-off; on heat 1 of a semi-final; always in a B final;
// in a final or A final unless the event has a B final. Other round words keep the
// grid as it is (`shownNow`). A database error reaches the caller as DbError.
bool alternatesShown(const HeatEvent& event, int heat, bool shownNow);

// A row of the alternates grid: its cells (index = column, 0 unused) and the lane the
// alternate is stored at (the grid row's hidden key); 0 for one typed here and not
// stored yet.
struct AlternateRow {
    int lane = 0;
    QStringList cells = QStringList(altcol::Count + 1);
};

// subHoketu: the alternates of the event, in lane order. A database error reaches the
// caller as DbError.
std::vector<AlternateRow> loadAlternates(const HeatEvent& event);
