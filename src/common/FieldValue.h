#pragma once
// funFieldValue: a database field value made usable by a mode. The value counts as
// empty when it is Null or a text of nothing but single-byte spaces; a value that
// cannot be converted gives the result of an empty one.
//
//   mode 1: a 16-bit integer (a fraction rounded, a half to the even neighbour; True is
//           -1); empty: `width` (the caller's default)
//   mode 2: the text cut or padded on the right to exactly `width` bytes (at most 512), a
//           double-byte character straddling the end becoming one space; empty: width spaces
//   mode 3: False; empty: True
//   mode 4: the text right-aligned in `width` bytes; empty or too long: width spaces
//   mode 5: a 16-bit integer as in mode 1; empty: Null
//   mode 6: the value unchanged (a text is not trimmed); empty: ""
//   other modes: no value
#include <QString>
#include <QVariant>

class Recordset;

QVariant funFieldValue(const QVariant& value, int mode, int width);

// A column of the recordset's current row read by the same rule: its text, "" when empty
// (mode 6), and its number, rounded as mode 1 but to the full 32 bits (a relay team's
// number runs past 32767), 0 when empty or not such a number.
QString fieldText(const Recordset& rs, const QString& column);
int fieldInt(const Recordset& rs, const QString& column);
