#pragma once
// The conversions that the upgrade and the export apply to a row on its way between
// the two layouts, as SQL functions of the connection that copies the rows:
//   miora_time4(t)                       funTimeConv mode 4 of a time text (Null stays Null)
//   miora_lap(mode, table, row, l1, l2, l3, pool, k)
//                                        part k (1-3, 180 characters each) of the lap text
//                                        l1 l2 l3 of that row of the table converted by
//                                        funLapPack: mode 1 spreads the packed older laps
//                                        over the 25-metre slots, mode 0 packs them for the
//                                        older layout ("" for no laps in mode 1)
//   miora_bytes(x, width)                funFieldValue mode 2: the text in exactly width
//                                        CP932 bytes
#include <QString>
#include <QVariant>

class Database;

void registerLayoutConversions(Database& db);

// The pool length that separates two recorded laps, from 大会設定.タッチ板 (Null: 25).
int poolLengthOf(const QVariant& touchPad);

// The whole lap text of a row from its three lap columns in the listed order: each
// column in 180 characters (a Null, given as an empty text, as blanks); "" when all three
// are Null or empty.
QString joinedLaps(QStringView first, QStringView second, QStringView third);

// The three lap columns after the conversion of mode 1 (older packed laps to the
// current slots; "" three times for an empty lap text) or mode 0 (current slots to the
// older packed laps, filled with blanks).
QString convertedLaps(int mode, const QString& joined, int poolLength);
