#pragma once
// The cells of a SpreadGrid and what each row and column carries. Addresses are
// 1-based as the grid's users see them: column 0 is the row header, row 0 the
// column captions. Changes made through the set... members are the program's
// own and raise no user-change notice; setData (the view's editing path) is the
// user's and emits userChanged.
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>

#include "platform/grid/CellType.h"
#include "platform/grid/GridBlock.h"

struct CellStyle {
    std::optional<CellType> type;
    std::optional<bool> locked;
    std::optional<QColor> foreColor;
    std::optional<QColor> backColor;
    std::optional<QFont> font;
    std::optional<Qt::Alignment> align;
};

struct SortKey {
    int col = 1;
    bool ascending = true;
};

class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(QObject* parent = nullptr);

    int maxRows() const { return int(m_rows.size()); }
    int maxCols() const { return int(m_cols.size()); }
    void setMaxRows(int rows);
    void setMaxCols(int cols);

    bool isCell(int col, int row) const;
    QString text(int col, int row) const;
    void setText(int col, int row, const QString& text);

    // While held, the notices of changed cells are gathered: released (as often as
    // held), one notice covers every cell changed meanwhile, so that the views redraw
    // once rather than once per cell.
    void holdChanges() { ++m_held; }
    void releaseChanges();

    CellType cellType(int col, int row) const;
    bool locked(int col, int row) const;
    QColor foreColor(int col, int row) const;
    QColor backColor(int col, int row) const;
    QFont font(int col, int row) const;
    Qt::Alignment alignment(int col, int row) const;

    // A style attribute for one cell; col -1 means every column of the row,
    // row -1 the column itself (its default, and every cell of it).
    void setCellType(int col, int row, const CellType& type);
    void setLocked(int col, int row, bool locked);
    void setForeColor(int col, int row, const QColor& color);
    void setBackColor(int col, int row, const QColor& color);
    void setFont(int col, int row, const QFont& font);
    void setAlignment(int col, int row, Qt::Alignment align);

    // Solid black borders: the bottom and right edges of cells (row 0 is the caption
    // row) and one outlined block. Borders are only ever added; they stay with the
    // cell address when rows change.
    enum CellBorder { BorderBottom = 1, BorderRight = 2 };
    void addCellBorders(int col, int row, int col2, int row2, int edges);
    int cellBorders(int col, int row) const;
    const std::map<std::pair<int, int>, int>& cellBorderMap() const { return m_borders; }  // (row, col)
    void setOutline(const GridBlock& block);
    std::optional<GridBlock> outline() const { return m_outline; }

    qint32 rowItemData(int row) const;
    void setRowItemData(int row, qint32 data);
    bool rowHidden(int row) const;
    void setRowHidden(int row, bool hidden);
    bool rowCut(int row) const;
    void setRowCut(int row, bool cut);
    qint32 colItemData(int col) const;
    void setColItemData(int col, qint32 data);
    bool colHidden(int col) const;
    void setColHidden(int col, bool hidden);

    int dataRowCount() const;
    int dataColCount() const;

    // A row formula: the cell of column `col` shows the sum of the numbers in columns
    // first..last of its own row (F#+G#+...), recomputed whenever one of them is
    // written or cleared. A row whose summed cells and sum cell are all empty stays
    // empty. col 0 removes the formula.
    void setRowSum(int col, int first, int last);

    void clearRange(int col, int row, int col2, int row2);
    // Blank rows before `row` (maxRows + 1 appends); the sheet grows by count.
    void insertBlankRows(int row, int count);
    // Removes rows with everything they carry; the sheet shrinks by count.
    void deleteRows(int row, int count);
    // Moves `count` whole rows (cells, key, header, hidden and cut state) so that
    // they stand before row `dest` as numbered before the move.
    void moveRows(int row, int count, int dest);
    // Moves the texts of a block to the block starting at destCol/destRow; the
    // source cells that the target does not cover become empty.
    void moveRange(int col, int row, int col2, int row2, int destCol, int destRow);
    void sortRows(int row, int row2, const std::vector<SortKey>& keys);

    // Qt model
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    // The user is about to change a cell through the view to what they typed: the
    // cells still hold what they held before.
    void userChanging(int col, int row, const QString& typed);
    // The user changed a cell through the view (typing, combo choice, check box).
    void userChanged(int col, int row);
    // The cell's type refused what the user typed; the cell kept its text.
    void userRefused(int col, int row, const QString& typed);
    // Row visibility changed by a bulk operation; the view resynchronises.
    void rowStatesChanged();

private:
    struct Cell {
        QString text;
        CellStyle style;
    };
    struct Row {
        std::vector<Cell> cells;
        QString header;
        qint32 itemData = 0;
        bool hidden = false;
        bool cut = false;
    };
    struct Column {
        QString caption;
        CellStyle style;
        qint32 itemData = 0;
        bool hidden = false;
    };

    const Cell* cell(int col, int row) const;
    Cell* cell(int col, int row);
    Row blankRow() const;
    template <class Setter>
    void applyStyle(int col, int row, Setter set);
    void cellsChanged(int col, int row, int col2, int row2);
    void updateRowSum(int row);
    void allRowsChanged();

    std::vector<Row> m_rows;
    std::map<std::pair<int, int>, int> m_borders;
    std::optional<GridBlock> m_outline;
    std::vector<Column> m_cols;
    struct RowSum {
        int col = 0, first = 0, last = 0;
    } m_rowSum;
    int m_held = 0;
    std::optional<GridBlock> m_heldChanges;  // the cells changed while held
};
