/*
 * Sets up the entry grid, fills it and answers edits in it. The functions together keep one blank
 * row at the end for the next entry: the set-up starts with one, loading adds one below the
 * entries, and growEntryGrid adds one once the last row is filled. Whenever the number of rows
 * changes, the picker captions are written again, as new rows come without them.
 */
#include "swimmers/EntryGrid.h"

#include "common/MsgBox.h"
#include "common/TimeText.h"
#include "common/WidestTexts.h"
#include "platform/grid/SpreadGrid.h"
#include "swimmers/SwimmerColumns.h"

namespace {
const QString kPickCaption = QStringLiteral("選択");
}

void setUpEntryGrid(SpreadGrid& grid) {
    using namespace entrycol;
    grid.setMaxCols(Count);
    const QStringList headers{QStringLiteral("種目"),   QStringLiteral("距離"),  QStringLiteral("ｸﾗｽ"),
                              QStringLiteral("ｴﾝﾄﾘｰﾀｲﾑ"), QStringLiteral("不参加"), kPickCaption,
                              QString(),                 QStringLiteral("Open参加")};
    // Row 0 holds the headers and columns count from 1, so column c takes headers[c - 1]. A column
    // added to entrycol needs its text in the list, or this reads past the end.
    for (int c = 1; c <= Count; ++c) grid.setText(c, 0, headers[c - 1]);
    grid.setColWidth(Stroke, 13);
    grid.setColWidth(Class, 12);
    // The coded items whole: the longest stroke (メドレーリレー) and a class name.
    grid.fitColWidth(Stroke, widest::coded(7));
    grid.fitColWidth(Class, widest::coded(widest::kClass));
    grid.setColWidth(Pick, 5);
    grid.setColWidth(Open, 8);
    grid.setCellType(Time, -1, CellType::edit(8));
    grid.setCellType(Withdrawn, -1, CellType::checkBox());
    grid.setCellType(Pick, -1, CellType::staticText());
    grid.setLock(Pick, -1, true);
    grid.setCellType(Open, -1, CellType::checkBox());
    grid.setColHidden(CutMark, true);
    grid.setColWidth(CutMark, 0);
    grid.setMaxRows(1);
    labelPickButtons(grid);
}

void labelPickButtons(SpreadGrid& grid) {
    for (int r = 1; r <= grid.maxRows(); ++r) grid.setText(entrycol::Pick, r, kPickCaption);
}

void showEntryRows(SpreadGrid& grid, const std::vector<QStringList>& rows) {
    // Going through zero rows drops the old rows first, so that nothing of the entries shown
    // before remains in cells not written below.
    grid.setMaxRows(0);
    grid.setMaxRows(int(rows.size()) + 1);
    int row = 1;
    for (const QStringList& cells : rows) {
        // The picker and cut-mark columns have no text in `cells`, so the Open mark follows the
        // withdrawn mark at index 5. Each entry must therefore bring at least six texts.
        for (int c = entrycol::Stroke; c <= entrycol::Withdrawn; ++c) grid.setText(c, row, cells[c - 1]);
        grid.setText(entrycol::Open, row, cells[5]);
        grid.setRowItemData(row, 1);
        ++row;
    }
    labelPickButtons(grid);
}

void growEntryGrid(SpreadGrid& grid, int row) {
    if (row != grid.maxRows()) return;
    grid.setMaxRows(grid.maxRows() + 1);
    labelPickButtons(grid);
}

CellAnswer entryCellChanged(SpreadGrid& grid, int col, int row) {
    if (col == entrycol::Time) {
        // The check works on a copy, which goes back into the cell only when it is valid.
        QString time = grid.text(entrycol::Time, row);
        if (funTimeCheck(time) != kTimeValid) {
            MsgBox(QStringLiteral("入力範囲外です。"), vbInformation, QStringLiteral("タイム入力チェック"));
            return CellAnswer::Refused;
        }
        grid.setText(entrycol::Time, row, time);
    }
    // Ticking a check box in the blank last row makes no entry yet, so it adds no row.
    if (!grid.text(col, row).trimmed().isEmpty() && col != entrycol::Withdrawn && col != entrycol::Open)
        growEntryGrid(grid, row);
    return CellAnswer::Taken;
}

void putPickedEvent(SpreadGrid& grid, const QString& stroke, const QString& distance, const QString& klass) {
    // With no active row the event goes into row 1, not over the headers in row 0. Time and check
    // marks already in the row stay.
    const int row = std::max(1, grid.activeRow());
    grid.setText(entrycol::Stroke, row, stroke);
    grid.setText(entrycol::Distance, row, distance);
    grid.setText(entrycol::Class, row, klass);
    growEntryGrid(grid, row);
}
