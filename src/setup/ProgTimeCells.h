#pragma once
// The texts of the programme time settings grids: the five-character cell form of
// a heat time or a half-day start, the captions and row headers, and the number of
// meet days the start grid has rows for.
#include <QString>

// A typed cell entry in the cell form: the first five characters of the time text
// (" 3:30", "12:05", "   45"). A comma is read as part of the number (3,30 is 330).
// False when the entry is empty or no time; the cell is then emptied.
bool progTimeCellText(const QString& typed, QString& cell);

// The caption of distance column 1..7: "２５ｍ" ... "１５００ｍ".
QString progTimeDistanceCaption(int col);
inline constexpr int kProgTimeDistanceCols = 7;

// The row header of start grid row 1..: "１日目　　午前", "  　　　　　午後",
// "10日目　 午前".
QString progTimeStartRowHeader(int row);

// The meet days from the first to the last day ("yyyy/mm/dd"), both counted, at most
// 99; -1 when the first day is empty or no date, or the last day is empty, no date
// or before the first.
int progTimeMeetDays(const QString& firstDay, const QString& lastDay);
inline constexpr int kProgTimeMaxDays = 99;
