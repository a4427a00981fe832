#pragma once
// Code tables and labels: the conversions between the texts an event, entry or record
// stores (stroke, distance, school type, round) and their small code numbers, the fixed
// labels of sex, pool side and morning/afternoon, the "code:label" form of grid and
// combo items, and the fixed-width names of the exchange files.
//
// Kinds of the code tables (funGet_CtoS, funGet_StoC):
//   1 strokes mt1100.sKind, 2 distances mt1200.sDis, 3 school types mt1300.sGaku,
//   4 rounds mt1400.sYoketu; the code is the table's iSort.
//
// The code-text cache is program-wide: an entry is filled by the first lookup that
// finds it and never cleared, also not when another meet is opened (every meet file
// carries the same code tables).
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <optional>

// The trimmed text of `code` in the table of `kind`; "" when the table has no such
// code, or the kind is not 1 to 4, or the code is not 0 to 10. A database error shows
// "[funGet_CtoS:n]description" and gives nothing: the caller stops there.
std::optional<QString> funGet_CtoS(qint16 kind, qint16 code);

// The code of `text` (trimmed) in the table of `kind`: 99 when the text is blank or not
// found, -1 when the kind is 0 or 5 to 10. Kind 3: "学童" gives 1 when mt1300 lacks it.
// A kind outside 0 to 10 (the subscript error) or a database error is shown as
// "[funGet_StoC:n]description" and gives nothing.
std::optional<qint16> funGet_StoC(qint16 kind, const QString& text);

// The label of a code: kind "性別" (1 男子, 2 女子, 3 混合), "競技面" (0 なし, 1 A面,
// 2 B面) or "午前午後" (0 なし, 1 午前, 2 午後). "" for a Null or blank code, a code the
// kind lacks, or another kind.
QString funMojiOut(const QString& kind, const QVariant& code);

// The code of a label, or a part of a "code:label" item:
//   blank or Null text: 1 for "性別", "種目", "距離"; 0 for "ComboSplit", "競技面",
//     "午前午後"; "" otherwise;
//   "性別", "競技面", "午前午後": the code of the label (compared untrimmed), else "";
//   "種目", "距離": iSort of the mt1100 / mt1200 row whose right-trimmed text equals the
//     text, or Null when there is none;
//   "ComboSplit": the part before the first colon as a 32-bit integer;
//   "ComboSplit2": everything after the first colon; "" when there is no colon;
//   any other kind: "".
// A code part that is not a number, or a database error, is shown as
// "[funMojiCov:n]description" and gives nothing: the caller stops there.
std::optional<QVariant> funMojiCov(const QString& kind, const QVariant& text);

// The label part of a "code:label" item: everything after the first colon, "" when
// there is no colon (funMojiCov's "ComboSplit2", which cannot fail).
QString comboLabelPart(const QString& item);

// The fixed-width name of the exchange files (1 round 10 bytes, 2 stroke 14, 3 sex 4,
// 4 distance "  50m", 5 and 6 school type 4). A code out of range gives blanks of the
// width (kind 4: four blanks and "m"); another kind gives "".
QString funCodeName(qint16 kind, qint16 code);

// The mt1300.sGaku text of a school-type code as stored; "一般" when the code is blank
// or not in mt1300. A database error reaches the caller as DbError.
QString funGakuName(const QVariant& code);

// Empties the code-text cache. The program never does (the cache lasts the whole run);
// tests do, to start from a known state.
void clearCodeTextCache();
