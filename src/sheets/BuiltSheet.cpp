/*
 * Keeps a sheet's texts as rows of equal width, copies them into a grid, rules it and widens its
 * columns for printing. Texts enter through set, which adds rows as needed; showBuiltSheet then
 * replaces the grid's contents and has drawSheetRuling add the borders last. The two width
 * functions are a pair: what setPrintWidths returns goes back in through restoreWidths.
 */
#include "sheets/BuiltSheet.h"

#include "common/ShiftJisText.h"
#include "platform/grid/SpreadGrid.h"

namespace {

constexpr int kDesignedRows = 50;

}  // namespace

BuiltSheet::BuiltSheet(int columns) : cols(columns) { setRowCount(kDesignedRows); }

void BuiltSheet::setRowCount(int count) {
    // Added rows come with cols texts already in them, so set and showBuiltSheet can index a row
    // without checking its length.
    QStringList empty;
    for (int c = 0; c < cols; ++c) empty << QString();
    rows.resize(size_t(std::max(0, count)), empty);
}

void BuiltSheet::set(int col, int row, const QString& text) {
    if (row < 1 || col < 1 || col > cols) return;
    // Row 53 of a 50-row sheet grows it to 53 rows, while a column past cols is ignored.
    if (row > rowCount()) setRowCount(row);
    rows[size_t(row - 1)][col - 1] = text;
}

QString BuiltSheet::text(int col, int row) const {
    if (row < 1 || row > rowCount() || col < 1 || col > cols) return QString();
    return rows[size_t(row - 1)][col - 1];
}

QString BuiltSheet::pageRowsText() const {
    // Pages ending at rows 40 and 75 give "0,40,75"; without pages the text is just "0".
    QString text = QStringLiteral("0");
    for (int end : pageEnds) text += QLatin1Char(',') + QString::number(end);
    return text;
}

QStringList resultsSheetCaptions() {
    QStringList captions{QStringLiteral("   ")};
    for (int k = 1; k <= 10; ++k) captions << QStringLiteral("%1位").arg(k) << QStringLiteral("%1位").arg(k);
    return captions;
}

QStringList pointsSheetCaptions() {
    QStringList captions{QStringLiteral("   ")};
    for (int k = 1; k <= 10; ++k) captions << QStringLiteral("%1位").arg(k);
    return captions;
}

void showBuiltSheet(SpreadGrid& grid, const BuiltSheet& sheet, const QStringList& captions) {
    grid.setReDraw(false);
    grid.setMaxCols(sheet.cols);
    // The rows go to zero first because the loop below skips empty texts and would not overwrite
    // an old one.
    grid.setMaxRows(0);
    grid.setMaxRows(sheet.rowCount());
    for (int c = 1; c <= sheet.cols; ++c) grid.setText(c, 0, captions.value(c - 1));
    for (int r = 1; r <= sheet.rowCount(); ++r)
        for (int c = 1; c <= sheet.cols; ++c) {
            const QString& t = sheet.rows[size_t(r - 1)][c - 1];
            if (!t.isEmpty()) grid.setText(c, r, t);
        }
    for (int r : sheet.col1Left) grid.setAlignment(1, r, Qt::AlignLeft | Qt::AlignVCenter);
    for (int r : sheet.col1Right) grid.setAlignment(1, r, Qt::AlignRight | Qt::AlignVCenter);
    drawSheetRuling(grid, sheet);
    grid.setReDraw(true);
}

void drawSheetRuling(SpreadGrid& grid, const BuiltSheet& sheet) {
    for (int r : sheet.blockEnds) grid.addCellBorders(1, r, 1, r, GridModel::BorderBottom);
    const int last = sheet.rowCount();
    grid.addCellBorders(2, 0, sheet.cols, last, GridModel::BorderBottom);
    // A results sheet rules off each place pair (main and side column); a points sheet
    // every column.
    const bool points = sheet.cols == 11;
    // With 11 columns the borders fall on columns 1 to 10; with 21 the step of 2 gives 1, 3, 5 and
    // so on to 19.
    for (int c = 1; c < sheet.cols; c += points ? 1 : 2) grid.addCellBorders(c, 0, c, last, GridModel::BorderRight);
}

std::vector<double> setPrintWidths(SpreadGrid& grid, const std::vector<double>& widths) {
    std::vector<double> before;
    for (size_t i = 0; i < widths.size(); ++i) {
        const int col = int(i) + 1;
        before.push_back(grid.colWidth(col));
        double width = widths[i];
        // Row 0 takes part so that the caption counts. A text measuring 12 turns a given width of
        // 10 into 12.5 but leaves 15 alone.
        for (int r = 0; r <= grid.maxRows(); ++r) width = std::max(width, double(funStrLenB(grid.text(col, r))) + 0.5);
        grid.setColWidth(col, width);
    }
    return before;
}

void restoreWidths(SpreadGrid& grid, const std::vector<double>& widths) {
    for (size_t i = 0; i < widths.size(); ++i) grid.setColWidth(int(i) + 1, widths[i]);
}
