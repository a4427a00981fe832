#pragma once
// The entry grid (vasData2) both swimmer editors share: its columns, the
// caption of its picker buttons, the loading of a swimmer's entries, the time
// check as a time is typed and the copy of a picked event into a row.
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/grid/CellAnswer.h"

class SpreadGrid;

// Headers, cell types and the hidden cut-mark column; one blank row.
void setUpEntryGrid(SpreadGrid& grid);
// Writes the caption of the picker button into every row.
void labelPickButtons(SpreadGrid& grid);
// Replaces the rows by the given entries (SwimmerStore::entryRows) and one
// blank row; each loaded row gets the row data 1.
void showEntryRows(SpreadGrid& grid, const std::vector<QStringList>& rows);
// A blank row below when `row` is the last one.
void growEntryGrid(SpreadGrid& grid, int row);
// The user's edit of cell (col, row), as both screens answer it: a typed time is
// rewritten in the time form, or refused with "入力範囲外です。" (the grid then puts the
// row back); a cell filled in the last row adds a blank row below.
CellAnswer entryCellChanged(SpreadGrid& grid, int col, int row);
// A picked event copied into the active row (a blank row added below the last).
void putPickedEvent(SpreadGrid& grid, const QString& stroke, const QString& distance, const QString& klass);
