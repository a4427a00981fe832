#pragma once
// Numbers as the imports read them: strictly. A field holds digits with blanks around
// them, or nothing but blanks; anything else (a letter, a sign, a point, a blank
// between digits, a number beyond 18 digits) is no number and gives an error line,
// never a silent 0 or a number cut to its field.
#include <QStringView>
#include <optional>

// The number of the field; `blank` for a field of nothing but blanks (no number when
// `blank` is empty); no number for anything else.
std::optional<qint64> importNumber(QStringView field, std::optional<qint64> blank = 0);

// The same, and only when it lies from `min` to `max`.
std::optional<qint64> importNumberIn(QStringView field, qint64 min, qint64 max, std::optional<qint64> blank = 0);

// The number a refused record's field is listed with in the error list: its number with
// a sign ("-1" gives -1); 0 for a blank field or one that holds no number.
qint64 importListedNumber(QStringView field);
