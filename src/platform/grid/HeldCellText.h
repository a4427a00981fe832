#pragma once
// A cell may hold a longer text than one may type there (an import's, an older meet's).
// Its editor shows that text whole and lets the operator change it within its length;
// what the operator typed there is taken as typed, never cut unseen: the column holds
// a text as long as the one it held.
#include <QString>

#include "platform/grid/CellType.h"

// The cell's type with room for `held`: a text cell's limits (bytes, characters) grown
// to those of the text it holds. Other kinds unchanged.
CellType typeHolding(const CellType& type, const QString& held);

// Whether a text cell of this type that holds `held` takes `text` whole: within its
// limits, or within the length of the longer text it holds. A text it does not take is
// refused, never cut to its room. Any other kind of cell takes it as far as this goes.
bool cellTakesText(const CellType& type, const QString& held, const QString& text);
