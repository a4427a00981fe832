/*
 * Holds a grid's texts, styles and row and column attributes, and answers Qt's model queries from
 * them. Callers count columns and rows from 1, with 0 for row headers and captions, while Qt's
 * indexes count from 0, so the code shifts by one where the two meet. An edit made in a view
 * enters through setData, which checks it and hands it to setText; that stores it, reports it
 * through cellsChanged and refreshes the row's sum. While changes are held, cellsChanged gathers
 * them into one block, which releaseChanges reports.
 */
#include "platform/grid/GridModel.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QPalette>

#include "platform/grid/HeldCellText.h"

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent) {}

// A new row gets a cell for each column, because cell() checks the column against the grid's width
// and then indexes the row's cells directly.
GridModel::Row GridModel::blankRow() const {
    Row r;
    r.cells.resize(m_cols.size());
    return r;
}

void GridModel::setMaxRows(int rows) {
    rows = std::max(rows, 0);
    const int old = maxRows();
    if (rows > old) {
        // Qt wants the first and last new row, counted from 0 and announced before the change:
        // growing from 3 rows to 5 announces 3 to 4.
        beginInsertRows({}, old, rows - 1);
        while (maxRows() < rows) m_rows.push_back(blankRow());
        endInsertRows();
    } else if (rows < old) {
        // Shrinking from 5 rows to 3 announces rows 3 to 4, and their contents are lost.
        beginRemoveRows({}, rows, old - 1);
        m_rows.resize(rows);
        endRemoveRows();
    }
}

void GridModel::setMaxCols(int cols) {
    cols = std::max(cols, 0);
    const int old = maxCols();
    if (cols == old) return;
    if (cols > old) beginInsertColumns({}, old, cols - 1);
    else beginRemoveColumns({}, cols, old - 1);
    m_cols.resize(cols);
    // The rows are resized between the begin and end calls, so that no view reads a row whose
    // width differs from the column count.
    for (Row& r : m_rows) r.cells.resize(cols);
    if (cols > old) endInsertColumns();
    else endRemoveColumns();
}

// Captions (row 0) and row headers (column 0) are not cells.
bool GridModel::isCell(int col, int row) const {
    return col >= 1 && col <= maxCols() && row >= 1 && row <= maxRows();
}

// The pointer leads into m_rows, so it must not be kept across a call that adds, removes or
// reorders rows or columns.
const GridModel::Cell* GridModel::cell(int col, int row) const {
    return isCell(col, row) ? &m_rows[row - 1].cells[col - 1] : nullptr;
}

GridModel::Cell* GridModel::cell(int col, int row) {
    return isCell(col, row) ? &m_rows[row - 1].cells[col - 1] : nullptr;
}

// The corner (0, 0) and positions outside the grid give a null string.
QString GridModel::text(int col, int row) const {
    if (row == 0 && col >= 1 && col <= maxCols()) return m_cols[col - 1].caption;
    if (col == 0 && row >= 1 && row <= maxRows()) return m_rows[row - 1].header;
    const Cell* c = cell(col, row);
    return c ? c->text : QString();
}

void GridModel::setText(int col, int row, const QString& text) {
    if (row == 0 && col >= 1 && col <= maxCols()) {
        m_cols[col - 1].caption = text;
        emit headerDataChanged(Qt::Horizontal, col - 1, col - 1);
    } else if (col == 0 && row >= 1 && row <= maxRows()) {
        m_rows[row - 1].header = text;
        emit headerDataChanged(Qt::Vertical, row - 1, row - 1);
    } else if (Cell* c = cell(col, row); c && c->text != text) {
        // Reached only when the text differs, so setting the same text again sends no signal and
        // leaves the sum alone.
        c->text = text;
        cellsChanged(col, row, col, row);
        // A change to the sum column itself does not recompute it, so a text set there stands
        // until one of the summed cells changes.
        if (col != m_rowSum.col && col >= m_rowSum.first && col <= m_rowSum.last) updateRowSum(row);
    }
}

// Keeps column `col` as the sum of columns first to last and fills the existing rows at once. A
// column of 0 or less ends the summing, and sums already written stay as plain text.
void GridModel::setRowSum(int col, int first, int last) {
    m_rowSum = col > 0 ? RowSum{col, first, last} : RowSum{};
    if (col > 0)
        for (int r = 1; r <= maxRows(); ++r) updateRowSum(r);
}

// Adds up the filled cells of one row. "2" and "3" give "5", or "5.00" where the sum cell is a
// Float of two decimals. A text that is no number adds 0.
void GridModel::updateRowSum(int row) {
    Cell* target = cell(m_rowSum.col, row);
    if (!target) return;
    double sum = 0;
    // A row without any text gets no sum, but a sum already shown is brought up to date: once "2"
    // and "3" are cleared, "5.00" becomes "0.00".
    bool any = !target->text.trimmed().isEmpty();
    for (int c = m_rowSum.first; c <= m_rowSum.last; ++c) {
        // The sum column may lie between first and last; counting it would add the old sum to the
        // new one.
        if (c == m_rowSum.col) continue;
        const Cell* summed = cell(c, row);
        if (!summed || summed->text.trimmed().isEmpty()) continue;
        any = true;
        sum += summed->text.trimmed().toDouble();
    }
    if (!any) return;
    const CellType type = cellType(m_rowSum.col, row);
    const int decimals = type.kind == CellType::Float ? type.decimals : 0;
    const QString text = QString::number(sum, 'f', decimals);
    if (target->text == text) return;
    target->text = text;
    cellsChanged(m_rowSum.col, row, m_rowSum.col, row);
}

// Style look-up: the cell's own attribute, else its column's, else the default.
#define GRID_STYLE_GETTER(Type, name, member, fallback)                              \
    Type GridModel::name(int col, int row) const {                                   \
        if (const Cell* c = cell(col, row); c && c->style.member) return *c->style.member; \
        if (col >= 1 && col <= maxCols() && m_cols[col - 1].style.member)            \
            return *m_cols[col - 1].style.member;                                    \
        return fallback;                                                             \
    }

// For row -1 no cell is found, so these getters then answer with the column's own attribute;
// sortRows reads a column's type that way.
GRID_STYLE_GETTER(CellType, cellType, type, CellType())
GRID_STYLE_GETTER(bool, locked, locked, false)
GRID_STYLE_GETTER(QColor, foreColor, foreColor, QColor())
GRID_STYLE_GETTER(QColor, backColor, backColor, QColor())
GRID_STYLE_GETTER(QFont, font, font, QFont())
#undef GRID_STYLE_GETTER

// Numbers stand right-aligned unless the cell or column says otherwise.
Qt::Alignment GridModel::alignment(int col, int row) const {
    if (const Cell* c = cell(col, row); c && c->style.align) return *c->style.align;
    if (col >= 1 && col <= maxCols() && m_cols[col - 1].style.align) return *m_cols[col - 1].style.align;
    // The type comes from the same look-up, so a number type set on a whole column aligns its
    // cells without a style of their own.
    if (cellType(col, row).isNumber()) return Qt::AlignRight | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// Calls `set` with true where the attribute is to be stored and with false where it is to be
// removed. Column -1 stands for all columns, row -1 for whole columns.
template <class Setter>
void GridModel::applyStyle(int col, int row, Setter set) {
    const int c1 = col == -1 ? 1 : col;
    const int c2 = col == -1 ? maxCols() : col;
    if (c1 < 1 || c2 > maxCols()) return;
    for (int c = c1; c <= c2; ++c) {
        if (row == -1) {
            set(m_cols[c - 1].style, true);
            // A cell's own attribute wins over its column's, so the cells must give theirs up for
            // the new column value to show. Rows added later have none and follow the column too.
            for (Row& r : m_rows) set(r.cells[c - 1].style, false);
        } else if (Cell* cl = cell(c, row)) {
            set(cl->style, true);
        }
    }
    // Without rows there is no cell to report, yet the column styles above are stored.
    if (maxRows() > 0) cellsChanged(c1, row == -1 ? 1 : row, c2, row == -1 ? maxRows() : row);
}

void GridModel::setCellType(int col, int row, const CellType& type) {
    applyStyle(col, row, [&](CellStyle& s, bool on) { s.type = on ? std::optional(type) : std::nullopt; });
}
void GridModel::setLocked(int col, int row, bool locked) {
    applyStyle(col, row, [&](CellStyle& s, bool on) { s.locked = on ? std::optional(locked) : std::nullopt; });
}
// A cell whose own attribute already has the value is left alone: nothing to redraw.
void GridModel::setForeColor(int col, int row, const QColor& color) {
    // Compares the cell's own colour, not one inherited from its column. For a whole column no
    // cell is found and the style is applied regardless, since cells may hold colours of their own
    // that have to go.
    if (const Cell* c = cell(col, row); c && c->style.foreColor == color) return;
    applyStyle(col, row, [&](CellStyle& s, bool on) { s.foreColor = on ? std::optional(color) : std::nullopt; });
}
void GridModel::setBackColor(int col, int row, const QColor& color) {
    if (const Cell* c = cell(col, row); c && c->style.backColor == color) return;
    applyStyle(col, row, [&](CellStyle& s, bool on) { s.backColor = on ? std::optional(color) : std::nullopt; });
}
void GridModel::setFont(int col, int row, const QFont& font) {
    if (const Cell* c = cell(col, row); c && c->style.font == font) return;
    applyStyle(col, row, [&](CellStyle& s, bool on) { s.font = on ? std::optional(font) : std::nullopt; });
}
void GridModel::setAlignment(int col, int row, Qt::Alignment align) {
    applyStyle(col, row, [&](CellStyle& s, bool on) { s.align = on ? std::optional(align) : std::nullopt; });
}

// From here to setColHidden, a row or column outside the grid reads as 0 or false and is ignored
// when set. The setters send no signal. A row's values are part of the row and travel with it when
// rows are moved or sorted.
qint32 GridModel::rowItemData(int row) const {
    return row >= 1 && row <= maxRows() ? m_rows[row - 1].itemData : 0;
}
void GridModel::setRowItemData(int row, qint32 data) {
    if (row >= 1 && row <= maxRows()) m_rows[row - 1].itemData = data;
}
bool GridModel::rowHidden(int row) const {
    return row >= 1 && row <= maxRows() && m_rows[row - 1].hidden;
}
void GridModel::setRowHidden(int row, bool hidden) {
    if (row >= 1 && row <= maxRows()) m_rows[row - 1].hidden = hidden;
}
bool GridModel::rowCut(int row) const {
    return row >= 1 && row <= maxRows() && m_rows[row - 1].cut;
}
void GridModel::setRowCut(int row, bool cut) {
    if (row >= 1 && row <= maxRows()) m_rows[row - 1].cut = cut;
}
qint32 GridModel::colItemData(int col) const {
    return col >= 1 && col <= maxCols() ? m_cols[col - 1].itemData : 0;
}
void GridModel::setColItemData(int col, qint32 data) {
    if (col >= 1 && col <= maxCols()) m_cols[col - 1].itemData = data;
}
bool GridModel::colHidden(int col) const {
    return col >= 1 && col <= maxCols() && m_cols[col - 1].hidden;
}
void GridModel::setColHidden(int col, bool hidden) {
    if (col >= 1 && col <= maxCols()) m_cols[col - 1].hidden = hidden;
}

// The number of the last row that holds text, 0 if none does. Blank rows above it count, and a
// cell holding just a space counts as text.
int GridModel::dataRowCount() const {
    for (int r = maxRows(); r >= 1; --r)
        for (const Cell& c : m_rows[r - 1].cells)
            if (!c.text.isEmpty()) return r;
    return 0;
}

// Reads each row from the right, stopping at the furthest column found so far: once a row has text
// in column 5, later rows are read only beyond it.
int GridModel::dataColCount() const {
    int last = 0;
    for (const Row& r : m_rows)
        for (int c = int(r.cells.size()); c > last; --c)
            if (!r.cells[c - 1].text.isEmpty()) {
                last = c;
                break;
            }
    return last;
}

// Empties texts and leaves styles, types and locks alone. A -1 reaches to the grid's edge on that
// side, and a block partly outside is cut to the grid.
void GridModel::clearRange(int col, int row, int col2, int row2) {
    const int c1 = std::max(1, col == -1 ? 1 : col), c2 = std::min(maxCols(), col2 == -1 ? maxCols() : col2);
    const int r1 = std::max(1, row == -1 ? 1 : row), r2 = std::min(maxRows(), row2 == -1 ? maxRows() : row2);
    if (c1 > c2 || r1 > r2) return;
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c) m_rows[r - 1].cells[c - 1].text.clear();
    cellsChanged(c1, r1, c2, r2);
    // With column 6 summing 2 to 5, clearing 2 to 5 turns a sum shown there into zero, while
    // clearing 2 to 6 leaves the row blank, as nothing is left to sum.
    if (m_rowSum.col > 0 && c1 <= m_rowSum.last && c2 >= m_rowSum.first)
        for (int r = r1; r <= r2; ++r) updateRowSum(r);
}

// The new rows come before `row`; one past the last row appends. Two rows inserted at row 3 are
// announced to Qt as 2 to 3.
void GridModel::insertBlankRows(int row, int count) {
    if (count <= 0 || row < 1 || row > maxRows() + 1) return;
    beginInsertRows({}, row - 1, row - 1 + count - 1);
    m_rows.insert(m_rows.begin() + (row - 1), size_t(count), blankRow());
    endInsertRows();
    // Rows below keep their hidden and cut flags under new numbers, so listeners are told to look
    // again.
    emit rowStatesChanged();
}

void GridModel::deleteRows(int row, int count) {
    if (row < 1 || row > maxRows()) return;
    // A count past the end is cut: of 10 rows, deleting 5 from row 8 removes 8 to 10.
    count = std::min(count, maxRows() - row + 1);
    if (count <= 0) return;
    beginRemoveRows({}, row - 1, row - 1 + count - 1);
    m_rows.erase(m_rows.begin() + (row - 1), m_rows.begin() + (row - 1 + count));
    endRemoveRows();
    emit rowStatesChanged();
}

// Puts the block before the row that is numbered `dest` when the call is made; one past the last
// row moves it to the end.
void GridModel::moveRows(int row, int count, int dest) {
    if (row < 1 || count <= 0 || row + count - 1 > maxRows() || dest < 1 || dest > maxRows() + 1) return;
    if (dest >= row && dest <= row + count) return;  // already there
    std::vector<Row> moving(m_rows.begin() + (row - 1), m_rows.begin() + (row - 1 + count));
    m_rows.erase(m_rows.begin() + (row - 1), m_rows.begin() + (row - 1 + count));
    // Taking the block out shifts the rows after it up. Moving rows 1 and 2 of A B C D E to 4
    // leaves C D E, and 4 - 2 = 2 gives C A B D E, the block still before D.
    const int at = dest > row ? dest - count : dest;
    m_rows.insert(m_rows.begin() + (at - 1), moving.begin(), moving.end());
    // Reported as new contents and not as a Qt row move, so selections and persistent indexes stay
    // at their row numbers.
    allRowsChanged();
}

// Moves texts alone, no styles. All are lifted out and their cells emptied before the first is
// written, so source and target may overlap: "a", "b" in rows 1 and 2 moved to row 2 give blank,
// "a", "b". Texts that would land outside the grid are dropped.
void GridModel::moveRange(int col, int row, int col2, int row2, int destCol, int destRow) {
    if (!isCell(col, row) || !isCell(col2, row2) || col2 < col || row2 < row) return;
    std::vector<std::vector<QString>> texts;
    for (int r = row; r <= row2; ++r) {
        texts.emplace_back();
        for (int c = col; c <= col2; ++c) {
            texts.back().push_back(m_rows[r - 1].cells[c - 1].text);
            m_rows[r - 1].cells[c - 1].text.clear();
        }
    }
    for (int r = 0; r < int(texts.size()); ++r)
        for (int c = 0; c < int(texts[r].size()); ++c)
            if (Cell* cl = cell(destCol + c, destRow + r)) cl->text = texts[r][c];
    allRowsChanged();
}

namespace {

// What a cell sorts by, read once before any row moves: blank cells first, then
// numbers by value, then other texts by text. A number column holds only blanks
// and numbers; a text there sorts with the blanks.
struct SortValue {
    int rank = 0;  // 0 blank, 1 number, 2 text
    double number = 0;
    QString text;
};

SortValue sortValueOf(const QString& text, bool numberColumn) {
    SortValue v;
    v.text = text;
    const QString t = text.trimmed();
    if (t.isEmpty()) return v;
    bool ok = false;
    const double n = t.toDouble(&ok);
    if (ok && std::isfinite(n)) {
        v.rank = 1;
        v.number = n;
    } else {
        v.rank = numberColumn ? 0 : 2;
    }
    return v;
}

// Equal numbers are told apart by their text, so "1" comes before "1.0" and a later sort key is
// not consulted for them. Only identical texts compare as 0.
int compareSortValues(const SortValue& a, const SortValue& b) {
    if (a.rank != b.rank) return a.rank < b.rank ? -1 : 1;
    if (a.rank == 1 && a.number != b.number) return a.number < b.number ? -1 : 1;
    const int c = a.text.compare(b.text);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

// Sorts rows `row` to `row2` by the keys in turn, the first that differs deciding. The range is
// cut to the grid, and keys for columns outside it are passed over.
void GridModel::sortRows(int row, int row2, const std::vector<SortKey>& keys) {
    row = std::max(row, 1);
    row2 = std::min(row2, maxRows());
    if (row2 <= row || keys.empty()) return;
    // Everything the comparison needs is taken before the first row moves; the
    // rows are then put in place in one step.
    std::vector<SortKey> used;
    for (const SortKey& k : keys)
        if (k.col >= 1 && k.col <= maxCols()) used.push_back(k);
    if (used.empty()) return;
    const int count = row2 - row + 1;
    std::vector<std::vector<SortValue>> values(static_cast<size_t>(count));
    for (size_t k = 0; k < used.size(); ++k) {
        // The column's type decides for all its cells, whatever type a single cell has been given.
        const bool numberColumn = cellType(used[k].col, -1).isNumber();
        for (int i = 0; i < count; ++i)
            values[size_t(i)].push_back(sortValueOf(m_rows[size_t(row - 1 + i)].cells[size_t(used[k].col - 1)].text,
                                                    numberColumn));
    }
    std::vector<int> order(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) order[size_t(i)] = i;
    // Sorts row offsets, not rows: texts "10", "9" and blank, ascending, give the order 2, 1, 0.
    // Rows equal in all keys keep their present order.
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
        for (size_t k = 0; k < used.size(); ++k) {
            const int c = compareSortValues(values[size_t(x)][k], values[size_t(y)][k]);
            // Descending reverses the whole comparison, so blank cells then come last.
            if (c != 0) return used[k].ascending ? c < 0 : c > 0;
        }
        return false;
    });
    std::vector<Row> sorted;
    sorted.reserve(size_t(count));
    // Whole rows move, so header, item data, flags and cell styles stay with their texts.
    for (int i : order) sorted.push_back(std::move(m_rows[size_t(row - 1 + i)]));
    std::move(sorted.begin(), sorted.end(), m_rows.begin() + (row - 1));
    allRowsChanged();
}

// Reports a block of changed cells, or adds it to the held block while m_held is above 0.
void GridModel::cellsChanged(int col, int row, int col2, int row2) {
    if (col2 < col || row2 < row) return;
    if (m_held > 0) {
        GridBlock& b = m_heldChanges ? *m_heldChanges : m_heldChanges.emplace(GridBlock{col, row, col2, row2});
        // The block grows to span both: changes at column 2, row 3 and column 5, row 1 become
        // columns 2 to 5, rows 1 to 3, including cells that did not change.
        b = {std::min(b.col, col), std::min(b.row, row), std::max(b.col2, col2), std::max(b.row2, row2)};
        return;
    }
    emit dataChanged(index(row - 1, col - 1), index(row2 - 1, col2 - 1));
}

// Holds may nest, and the release that brings the count to 0 reports. A release without a hold
// does nothing.
void GridModel::releaseChanges() {
    if (m_held == 0 || --m_held > 0 || !m_heldChanges) return;
    const GridBlock b = *m_heldChanges;
    // Emptied before reporting, so that a listener that starts a new hold begins without the old
    // block.
    m_heldChanges.reset();
    // Rows or columns dropped meanwhile are left out.
    cellsChanged(b.col, b.row, std::min(b.col2, maxCols()), std::min(b.row2, maxRows()));
}

// Reports at once, even while changes are held. A grid without cells has no valid index to report
// and sends nothing.
void GridModel::allRowsChanged() {
    if (maxRows() == 0 || maxCols() == 0) return;
    emit dataChanged(index(0, 0), index(maxRows() - 1, maxCols() - 1));
    emit headerDataChanged(Qt::Vertical, 0, maxRows() - 1);
    emit rowStatesChanged();
}

// Cells have no children, so a valid parent has no rows or columns.
int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : maxRows(); }
int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : maxCols(); }

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int col = index.column() + 1, row = index.row() + 1;
    const CellType type = cellType(col, row);
    switch (role) {
    case Qt::DisplayRole: {
        // The box itself shows the state, so the stored "1" or "0" is not drawn beside it.
        if (type.kind == CellType::CheckBox) return {};
        // A text padded with blanks to its stored width is shown without them.
        QString shown = text(col, row);
        while (shown.endsWith(QLatin1Char(' '))) shown.chop(1);
        return shown;
    }
    // The editor gets the stored text whole, with the trailing blanks that the display leaves out.
    case Qt::EditRole:
        return text(col, row);
    case Qt::CheckStateRole:
        if (type.kind != CellType::CheckBox) return {};
        return text(col, row) == QLatin1String("1") ? Qt::Checked : Qt::Unchecked;
    case Qt::ForegroundRole: {
        const QColor c = foreColor(col, row);
        // Without a colour an empty variant is returned, which lets the view use its own.
        return c.isValid() ? QVariant(c) : QVariant();
    }
    case Qt::BackgroundRole: {
        const QColor c = backColor(col, row);
        return c.isValid() ? QVariant(c) : QVariant();
    }
    case Qt::FontRole: {
        const Cell* c = cell(col, row);
        // A font is given only where cell or column sets one; handing out the default QFont would
        // override the view's own font.
        if ((c && c->style.font) || m_cols[col - 1].style.font) return font(col, row);
        return {};
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(alignment(col, row));
    default:
        return {};
    }
}

// Takes a change made in a view. Locked cells and roles that do not fit the cell type are turned
// down, an unchanged text counts as success, and anything else must pass acceptCellText before it
// is stored.
bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid()) return false;
    const int col = index.column() + 1, row = index.row() + 1;
    if (locked(col, row)) return false;
    const CellType type = cellType(col, row);
    QString wanted;
    if (role == Qt::CheckStateRole && type.kind == CellType::CheckBox)
        wanted = value.toInt() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0");
    else if (role == Qt::EditRole && type.kind != CellType::Static && type.kind != CellType::CheckBox)
        wanted = value.toString();
    else
        return false;
    // A text committed as the cell holds it changes nothing: a stored value longer than
    // one may type, or in another form than the type's, stays as it is.
    if (wanted == text(col, row)) return true;
    // So does a list's item where the cell shows it by its code and a label of its own
    // (the item "0:  " of a cell that shows "0:なし").
    if (type.kind == CellType::ComboBox && wanted == listItem(type.items, text(col, row))) return true;
    // An edit of a held text longer than one may type is taken as typed (its editor let
    // the operator type no more than it held).
    const QString accepted = acceptCellText(typeHolding(type, text(col, row)), wanted);
    // Null means refused; an empty text is not a refusal and goes on.
    if (accepted.isNull()) {
        emit userRefused(col, row, wanted);
        return false;
    }
    // The accepted text may differ from the typed one, so it is compared with the cell once more.
    if (accepted == text(col, row)) return true;
    // Sent while the cell still holds its old text, and with the text as typed. By the time
    // userChanged follows, the accepted text is stored and the row's sum refreshed.
    emit userChanging(col, row, wanted);
    setText(col, row, accepted);
    emit userChanged(col, row);
    return true;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    const int col = index.column() + 1, row = index.row() + 1;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    const CellType type = cellType(col, row);
    // A locked or static cell can still be selected, just not changed.
    if (locked(col, row) || type.kind == CellType::Static) return f;
    // A check box opens no editor; its click reaches setData under CheckStateRole.
    if (type.kind == CellType::CheckBox) return f | Qt::ItemIsUserCheckable;
    return f | Qt::ItemIsEditable;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= maxCols()) return {};
        // Captions of several lines (vertical titles) are written with CR LF.
        QString caption = m_cols[section].caption;
        // Works on a copy, so text() still returns the caption with its CR LF.
        return caption.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }
    if (section < 0 || section >= maxRows()) return {};
    const QString& h = m_rows[section].header;
    // A row without a header of its own shows its number, counted from 1: section 4 shows "5".
    return h.isEmpty() ? QString::number(section + 1) : h;
}

// Edges are bits added to those already there: 1 and later 4 leave 5. They are kept by row and
// column number apart from the cells, so they do not travel with a row that moves.
void GridModel::addCellBorders(int col, int row, int col2, int row2, int edges) {
    for (int r = row; r <= row2; ++r)
        for (int c = col; c <= col2; ++c) m_borders[{r, c}] |= edges;
    allRowsChanged();
}

int GridModel::cellBorders(int col, int row) const {
    // Looked up with find, so asking about a cell without borders adds no entry.
    const auto found = m_borders.find({row, col});
    return found == m_borders.end() ? 0 : found->second;
}

void GridModel::setOutline(const GridBlock& block) {
    m_outline = block;
    // Everything is reported, since the cells of the former outline need redrawing as well as
    // those of the new one.
    allRowsChanged();
}
