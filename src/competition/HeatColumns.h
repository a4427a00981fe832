#pragma once
// The columns of the heat editor's lane grid and the arithmetic of its lap columns.
// Row r of the grid is lane r; every cell is text (combo cells hold their item).
#include <QString>
#include <QStringList>

namespace heatcol {
inline constexpr int Number = 1;       // 登録№: swimmer number, team number in relays
inline constexpr int Name = 2;         // 氏名
inline constexpr int Affiliation = 3;  // 所属
inline constexpr int Body = 4;         // 加盟 / 団体
inline constexpr int School = 5;       // 学年 / 年齢
inline constexpr int Class = 6;        // ｸﾗｽ
inline constexpr int EntryTime = 7;    // ｴﾝﾄﾘｰﾀｲﾑ
inline constexpr int Goal = 8;         // ﾀｲﾑ
inline constexpr int TieMark = 9;      // 同ﾀｲﾑ
inline constexpr int PrintMark = 10;   // 新記録
inline constexpr int Status = 11;      // 事由
inline constexpr int DqLeg = 12;       // 失格泳者
inline constexpr int FirstLap = 13;    // lap k in column 12 + k
inline constexpr int LastLap = 72;
inline constexpr int Leg1 = 73;        // 選手1..選手4 in 73..76
inline constexpr int SplitMark = 77;   // 中間新記録マーク
inline constexpr int Hikitsugi2 = 78;  // 引継タイム２
inline constexpr int Hikitsugi3 = 79;  // 引継タイム３
inline constexpr int Yobi = 80;        // 予備
inline constexpr int Reaction = 81;    // リアクション
inline constexpr int Takeover1 = 82;   // 引継ぎ１..３ in 82..84
inline constexpr int LapCount = 85;
inline constexpr int StatusShow = 86;  // 事由表示
inline constexpr int StatusSpare = 87; // 事由予備
inline constexpr int Grade = 88;       // 資格級
inline constexpr int Standard1 = 89;   // 標準１..５ in 89..93
inline constexpr int SplitStandard1 = 94;  // 中間標準１..５ in 94..98
inline constexpr int BoardMark = 99;   // 新記録電光マーク
inline constexpr int EntrantSchool = 100;  // school-kind code of the entrant
inline constexpr int SwimmerSchool = 101;  // of the swimmer (relays: leg 1)
inline constexpr int SwimmerSex = 102;     // sex name and code digit of the swimmer (relays: leg 1)
inline constexpr int TeamSex = 104;        // relays: of the team
inline constexpr int Count = 104;
}  // namespace heatcol

// The lap length of the lane grid's lap columns, in metres.
inline constexpr int kLapUnit = 25;

// Lap columns of an event: distance / 25 + 1.
int lapColumnCount(int distanceMetres);
// The lap column at the full distance: lap column count + 11.
int fullDistanceLapColumn(int lapColumnCount);
// The caption of lap column c (13..72): "25m" .. "1500m".
QString lapCaption(int col);
// The lap column whose time the split record marks judge: the end of the first leg of a
// relay, the 800 m lap of an event longer than 800 m; 0 for none.
int splitLapColumn(bool relay, int distanceMetres);

// The items of the status combo (index = status) and of the disqualified-leg combo.
QStringList statusItems();
QStringList dqLegItems();
// The status of a status cell: the number before ":"; 0 for an empty cell.
int statusOfCell(const QString& cell);
// The sex cell form of columns 102 and 104: the 4-byte sex name and the code digit.
QString sexCellText(int sex);
// The code a sex cell ends with; 0 for an empty cell or a non-digit.
int sexOfCell(const QString& cell);
// A stored time shown in a cell: blank for "99:99.99", every "#" as "0".
QString shownTime(const QString& stored);
