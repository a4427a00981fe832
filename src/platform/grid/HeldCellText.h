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
