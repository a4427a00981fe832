#pragma once
// The data grid of every screen: a sheet of cells addressed by column and row,
// 1-based; row 0 holds the column captions and column 0 the row headers.
//
// What the program sets through these members raises no Change notice; Change
// comes only from the user's own edits (typing, a combo choice, a check box
// click) and from pasting (clipboardPaste, Ctrl+V). A screen can therefore mark
// changed rows in its Change handler and still fill the grid freely.
//
// The old grid's actions map onto plain calls: copy (22) clipboardCopy, paste
// (24) clipboardPaste, insert rows (7) insertRows, delete rows (5) deleteRows,
// move a block (20) moveRange / moveRows.
//
// Everything a printout of the sheet needs (texts, captions, widths, hidden
// rows and columns, colours and fonts per cell) is readable here, so that the
// grid's own printing can be added beside it without touching the screens.
#include <optional>
#include <vector>

#include <QPersistentModelIndex>
#include <QWidget>

#include "platform/grid/CellAnswer.h"
#include "platform/grid/CellType.h"
#include "platform/grid/GridBlock.h"
#include "platform/grid/GridModel.h"

class FrozenColumns;
class GridView;
class QModelIndex;

// What is being typed into a cell is never lost. A function key typed into a cell
// editor commits it first (as Enter does) and goes on only when the commit did not
// answer with a message. Commands, buttons and closes of a screen do the same through:
//
// Commits what is being typed inside `root`: the cell editor open in any of its grids
// (SpreadGrid::commitEdit) and the box that has the focus (platform/box/StoredBox.h),
// and the same in every window `root` opened of its own (platform/desktop/OwnedWindows.h).
// False when a commit answered with a message: what asked for it (a command, a button
// or a close) then does nothing else.
bool commitWhatIsTyped(QWidget* root);
// Makes closing `form`, and a press on any of its buttons (also one created later),
// commit what is typed in it first. A commit that answers with a message keeps the
// form open; a press that commits a cell answered with a message is not the button's,
// and the button does nothing (nor does a scroll bar whose press committed such a
// cell). Installed once per form: the main window does it for every screen it shows.
void commitWhatIsTypedFirst(QWidget* form);

class SpreadGrid : public QWidget {
    Q_OBJECT
public:
    explicit SpreadGrid(QWidget* parent = nullptr);
    // An editor still open is dropped: nothing is written into a sheet that is going
    // away, and no check of it speaks. So also when a widget it lies in goes (its screen):
    // once the screen's destructor has run, its members are gone, and as the widget then
    // takes down its children no editor of the grid commits into it (a focus moved
    // meanwhile, say), nor does any other notice of the grid reach it.
    ~SpreadGrid() override;

    // --- Size ---
    int maxRows() const;
    int maxCols() const;
    void setMaxRows(int rows);  // growing adds blank rows, shrinking drops rows
    void setMaxCols(int cols);
    // The last row / column that holds a non-empty cell text (0 when none);
    // hidden rows count.
    int dataRowCount() const;
    int dataColCount() const;

    // --- Texts and values ---
    // Column 0 is the row header (the "*" change mark), row 0 the caption. A text is
    // shown without the blanks it may be padded with at its end; the cell keeps them.
    QString text(int col, int row) const;
    void setText(int col, int row, const QString& text);
    // While one lives, cells set are redrawn together when it ends rather than one by
    // one as they are set (GridModel::holdChanges).
    class ChangeBatch {
    public:
        explicit ChangeBatch(SpreadGrid& grid);
        ~ChangeBatch();
        ChangeBatch(const ChangeBatch&) = delete;
        ChangeBatch& operator=(const ChangeBatch&) = delete;

    private:
        GridModel* m_model;
    };
    // The text when the cell exists; false (and nothing) otherwise.
    bool getText(int col, int row, QString& text) const;
    // Typed value: qint64 for integer cells, double for decimal ones, bool for
    // check boxes, an invalid QVariant for an empty number; else the text.
    QVariant value(int col, int row) const;
    void setValue(int col, int row, const QVariant& value);
    // Empties the texts of a block (-1 for all rows or columns).
    void clearRange(int col, int row, int col2, int row2);
    // Column `col` shows the sum of columns first..last of its row, kept up to date
    // as those cells change (GridModel::setRowSum); col 0 removes it.
    void setRowSum(int col, int first, int last);

    // --- Cell types and looks; col -1 = every column of the row, row -1 = the
    //     whole column (also rows added later) ---
    void setCellType(int col, int row, const CellType& type);
    CellType cellType(int col, int row) const;
    void setLock(int col, int row, bool locked);
    bool lock(int col, int row) const;
    void setForeColor(int col, int row, const QColor& color);
    void setBackColor(int col, int row, const QColor& color);
    QColor foreColor(int col, int row) const;
    QColor backColor(int col, int row) const;
    void setCellFont(int col, int row, const QFont& font);
    QFont cellFont(int col, int row) const;
    void setFontBold(int col, int row, bool bold);
    void setAlignment(int col, int row, Qt::Alignment align);
    // Index of the cell's text among its combo items, -1 when none.
    int comboIndex(int col, int row) const;
    // Solid black borders, on screen and in print (GridModel::CellBorder edges).
    void addCellBorders(int col, int row, int col2, int row2, int edges);
    int cellBorders(int col, int row) const;
    void setOutline(int col, int row, int col2, int row2);

    // --- Rows and columns ---
    bool rowHidden(int row) const;
    void setRowHidden(int row, bool hidden);
    bool colHidden(int col) const;
    void setColHidden(int col, bool hidden);
    qint32 rowItemData(int row) const;  // the hidden key of a row (0: none)
    void setRowItemData(int row, qint32 data);
    qint32 colItemData(int col) const;
    void setColItemData(int col, qint32 data);
    // A row cut through the Edit menu: hidden and marked until inserted back.
    bool rowCut(int row) const;
    void setRowCut(int row, bool cut);
    // Widths in characters of the grid font (col 0: the row headers). A column so set
    // is never narrower than its caption (col 0: than its row headers), nor than the
    // widest value given to fitColWidth.
    void setColWidth(int col, double chars);
    double colWidth(int col) const;
    // Widens the column, never narrows it, so that `widest` (the widest text it holds,
    // in the form it is stored and shown) shows whole in its cells.
    void fitColWidth(int col, const QString& widest);
    // Row 0 is the caption row.
    void setRowHeight(int row, int pixels);
    int rowHeight(int row) const;
    // Columns 1..n stay in view while the sheet scrolls sideways.
    void setColsFrozen(int cols);
    int colsFrozen() const;

    // --- Active cell, view ---
    int activeCol() const;
    int activeRow() const;
    void setActiveCell(int col, int row);  // no LeaveCell notice; column 0 is the row's header
    int topRow() const;
    void setTopRow(int row);
    void showCell(int col, int row);
    void setReDraw(bool on);

    // --- Selection ---
    // The selected block; the active cell when nothing is selected. Whole rows
    // give col = col2 = -1, whole columns row = row2 = -1 (the sheet: all -1).
    GridBlock selBlock() const;
    int selBlockCol() const { return selBlock().col; }
    int selBlockRow() const { return selBlock().row; }
    int selBlockCol2() const { return selBlock().col2; }
    int selBlockRow2() const { return selBlock().row2; }
    bool isBlockSelected() const;
    bool isRowSelected(int row) const;  // every column of the row selected
    void setSelection(int col, int row, int col2, int row2);  // -1 as in selBlock
    void clearSelection();
    // The rows a block covers: row..row2, or 1..dataRowCount for whole columns.
    std::pair<int, int> blockRows(const GridBlock& block) const;

    // --- Actions ---
    void clipboardCopy();  // the selected block as text (hidden rows/cols left out)
    // From the selection's top-left cell, as pasteText with userChange; the cells written.
    int clipboardPaste();
    QString blockText(const GridBlock& block) const;
    // Writes grid text into the visible, unlocked cells from (col, row) on. With
    // userChange a paste is typing many cells at once: each changed cell meets the checks
    // a typed one meets (its type, then the screen's Change and its EditMode end check),
    // and a row is taken whole or not at all: a cell refused leaves its row as it was and
    // ends the paste there, the refusal told once (the type's refusal text, or
    // "入力範囲外です。", or the screen's own message). Without userChange the program
    // writes what the cells' types take. Returns the cells written and kept.
    int pasteText(int col, int row, const QString& text, bool userChange);
    void insertRows(int row, int count);  // blank rows before `row`; grows
    void deleteRows(int row, int count);  // removes rows; shrinks
    void moveRows(int row, int count, int destRow);
    void moveRange(int col, int row, int col2, int row2, int destCol, int destRow);
    void sort(int row, int row2, const std::vector<SortKey>& keys);

    // --- Editing ---
    bool isEditing() const;        // a cell editor is open
    void setEditMode(bool on);     // open / close (keeping the text) the editor of the active cell
    QString editText() const;      // the open editor's text, else the active cell's
    // Closes the open cell editor as Enter does: its text goes through the screen's
    // Change handling. False when that handling answered with a message (a refusal, or
    // a warning to be read first); true when it did not, or no editor was open.
    bool commitEdit();
    // Whether the Change handling of the last edit answered with a message.
    bool lastEditRaisedMessage() const { return m_messageDuringEdit; }
    // A flag the screen keeps its "changed" state in: a refused edit gives it back the
    // value it had when the edit began, as it gives the row back its texts.
    void restoreOnRefusal(bool& flag);
    // A cell refused or cut is held until the operator is back in it: no key, Tab or
    // click moves the active cell meanwhile.
    bool holdsCell() const { return m_held.has_value(); }
    // Watchers that see every event of the cell editors (the reading capture).
    void addEditorEventFilter(QObject* filter);
    bool containsFocus() const;

    GridView* view() const { return m_view; }
    GridModel* model() const { return m_model; }
    // The viewport position of a cell's centre, for tests and pop-ups.
    QPoint cellCenter(int col, int row) const;

signals:
    // The user's edit of the cell (typing, a combo choice, a check box click, a paste).
    // `answer` comes in as Taken; a handler that cuts or refuses the text says so there.
    void Change(int col, int row, CellAnswer* answer);
    // The Change handling of the user's edit of that cell, or the handling of the end
    // of that edit (EditMode 0), showed a message.
    void ChangeMessage(int col, int row);
    // mode 1: an editor opened; mode 0: it closed, changeMade telling whether
    // the cell text changed while it was open. As it closes, the handler may cut or
    // refuse the text through `answer`, as a Change handler does.
    void EditMode(int col, int row, int mode, bool changeMade, CellAnswer* answer);
    // The editor's text changed while typing (the cell is not written yet).
    void EditChange(int col, int row);
    // The active cell is about to move (newCol/newRow); set *cancel to refuse. With no
    // current cell yet, col/row are those activeCol/activeRow report.
    void LeaveCell(int col, int row, int newCol, int newRow, bool* cancel);
    void Click(int col, int row);     // headers too: row 0 / col 0
    void DblClick(int col, int row);
    void RightClick(int col, int row, const QPoint& globalPos);
    void ButtonClicked(int col, int row, bool checked);  // check box cells
    // `key` is a Qt::Key; set it to 0 to swallow the key.
    void KeyDown(int& key, Qt::KeyboardModifiers modifiers);
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int col, int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Watches the widgets the grid lies in for their end (formGoing).
    void watchForms();
    void formGoing();
    void connectView(GridView* view);
    void syncRowStates();
    void syncViewRows();
    bool askLeaveCell(const QModelIndex& from, const QModelIndex& to);
    void onEditorCreated(QWidget* editor, const QModelIndex& index);
    std::vector<QString> rowTexts(int row) const;  // the row header (column 0) first
    void putRowBack(int row, const std::vector<QString>& texts);
    // A pasted cell's text as its type takes it, and as it was pasted.
    struct PastedCell {
        int col = 0;
        QString accepted;
        QString pasted;
    };
    QString pastedText(const CellType& type, int col, const QString& text) const;
    bool holdsAlready(const CellType& type, int col, int row, const QString& accepted) const;
    bool pasteRow(int row, const std::vector<PastedCell>& cells);
    void dropRowsAddedAfter(int rows);
    void noteChangedFlags();
    void putChangedFlagsBack();
    void answerEdit(int col, int row, CellAnswer answer);
    void refuseNumber(int col, const QString& typed);
    void returnToHeldCell();
    // Opens the editor of the active cell, a list cell, with its list open; false when the
    // active cell is no list cell one may edit.
    bool openList();

    // What the user typed into a cell, and its row as it was just before.
    struct TypedCell {
        int col = 0;
        int row = 0;
        QString typed;
        std::vector<QString> rowBefore;
    };
    // A cell refused or cut, waiting for the operator to be put back in it once the
    // message and the key or click that ended the edit are done with. Tied to the cell
    // itself: rows reloaded meanwhile never receive its text.
    struct HeldCell {
        QPersistentModelIndex cell;
        QString typed;
        bool reopen = false;  // refused: its editor opens again on the typed text
    };

    // How the present selection was made: a one-column sheet can only tell a
    // whole-row selection from a cell by the header that made it.
    enum class SelectedBy { Cells, RowHeaders, ColHeaders, Corner };

    GridModel* m_model;
    SelectedBy m_selectedBy = SelectedBy::Cells;
    GridView* m_view;
    std::vector<QObject*> m_editorFilters;
    std::vector<double> m_colWidths;
    std::vector<int> m_fitPixels;  // per column, from fitColWidth
    void applyColWidth(int col);
    int textPixels(int col, const QString& text) const;
    int captionPixels(Qt::Orientation orientation, const QString& caption) const;
    FrozenColumns* m_frozen;
    bool m_changeDuringEdit = false;
    bool m_messageDuringEdit = false;
    int m_headerRow = 0;  // the row whose header is the active cell while no cell is current
    std::optional<TypedCell> m_lastTyped;  // the last text the open edit wrote into its cell
    std::optional<HeldCell> m_held;
    QObject* m_endingClick = nullptr;        // swallows the click that ended a held cell's edit
    std::vector<bool*> m_changedFlags;       // from restoreOnRefusal
    std::vector<bool> m_flagsBefore;         // their values as the edit began
    int m_rowsAtEdit = 0;                    // the rows the grid had as the edit began
};
