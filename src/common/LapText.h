#pragma once
// Lap texts. The laps of a result row are one text of 540 characters: 60 slots of 9,
// slot i holding the lap at 25 x i metres as a time text and one blank (9 blanks when
// there is none). Only the slots whose distance is a multiple of the lap length (25,
// 50 or 100 metres) hold laps. The text is stored as ラップ１..ラップ３, 180 characters each.
//
// Two older layouts are converted to and from it, every lap passing through
// funTimeConv (so a slot that is no valid time, or under one second, comes out blank):
// - the old-system diskette layout: 240 characters, 30 slots of 8, the laps in order
//   (every second lap with a 25-metre lap length), marks spelled "+" and "-";
// - the packed layout of the older database: like the lap text, with the laps moved to
//   the front in order, marks spelled "+" and "-".
// The lap text itself spells the marks "#" and "&".
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>

// lapArray[1..60] = the 9 characters of each slot (fewer or none when the text is
// shorter); a lap known to tenths (blank eighth character) gets a "0" hundredths digit.
void subLapSplit(const QString& laps, QStringList& lapArray);
// One slot's characters as subLapSplit gives them: a lap known to tenths gets its "0".
QString lapSlotText(QString slot);

// direction 0: lap text (540) -> old-system layout (240); 1: the reverse.
// everyOther -1 makes the 30 old slots hold every second lap (25-metre lap length).
// "" when laps is empty, the direction is not 0 or 1, laps has the wrong length (540 for
// direction 0, 240 for 1) or the lap length is not positive.
QString funLapConvert(int direction, QStringView laps, int everyOther, int lapLength);
// The lap text of funLapConvert(1, laps, everyOther, lapLength) as the three columns it
// is stored in (ラップ１..ラップ３, 180 characters each), made without the whole text;
// 180 blanks each where funLapConvert gives "".
std::array<QString, 3> oldLapColumns(QStringView laps, int everyOther, int lapLength);

// mode 0: lap text -> packed layout; 1: packed layout -> lap text (every mark and blank
// hundredths become "0", "99:99.99" becomes blank). Always 540 characters; "" when laps
// is empty, the mode is not 0 or 1 or the lap length is not positive.
QString funLapPack(int mode, const QString& laps, int lapLength);
