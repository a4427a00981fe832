#pragma once
// The master grid screen: one grid that edits a whole table. Every stored row
// is a grid row with its table key hidden in the row; the user types, pastes,
// inserts, cuts and deletes rows freely, and nothing reaches the database
// until the save, which checks every visible row, takes the table's write mark
// and writes the marked ("*") and deleted (hidden) rows in one transaction.
//
// The screen keeps what each stored row held when it was shown (its cells and
// its stored values). The save goes through the one guarded save (GuardedSave):
// it writes of a marked row only the fields whose cells the operator changed,
// and deletes a deleted row; it reads those rows again inside its transaction,
// and where another writer changed a field that the operator changed too,
// deleted a row the operator changed, or changed a row the operator deletes, it
// rolls back and asks, naming the rows and cells ("3行目 開始時刻",
// "3行目（削除されています）"), before it writes over them. What another writer
// changed in the other fields and rows stays.
//
// A screen derives from it, sets up the grid's columns, and gives the row
// check (funCheck) and, where it needs them, the values the checks read
// (prepareCheck), a default filled on change (rowChanged) and its own way of
// reading or writing a record (putRecord, writeRecord). The constructor of the
// derived screen ends with Form_Load().
//
// Screens whose rows carry a typed number (MasterGridTable::typedKeyColumn)
// get the frame's standard row checks (checkNumberCell, checkRequired,
// checkDuplicateNumber); a saved row's number is its key and is locked, and a
// typed number already stored is refused, never overwritten. Screens may add
// the print frame, checks when the editing of a cell ends (editEnded with
// leaveNumberCheck, leaveHalfWidthCheck) and the reading capture of a name
// column into its kana column (setReadingCapture).
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "report/ListGridSource.h"
#include "meet/BaselineRows.h"
#include "shell/EditMenuTarget.h"
#include "platform/grid/CellAnswer.h"

class DbError;
class GuardedSave;
class PrintFrame;
class QLineEdit;
class QPushButton;
class Recordset;
class SpreadGrid;

// The table a master grid screen edits.
struct MasterGridTable {
    QString table;          // "プールコンディション"
    QString keyColumn;      // "lUID": 32-bit, Max + 1 for a new row
    QStringList columns;    // the table columns of grid columns 1..n, in order
    QString orderBy;        // " ORDER BY 日付, 時刻"
    qint16 writeMark = 0;   // 1012
    QString savedMessage;   // shown after a successful save: "設定内容を保存しました"
    // The column where a row's number (the key) is typed, 0 when keys are
    // never typed. A new row takes the typed number, or Max + 1 when the cell
    // is empty; a saved row's number cell is locked.
    int typedKeyColumn = 0;
    bool printFrame = false;  // the print frame "印刷設定" under the grid (F4)
    // A print frame of the screen's own in place of that one: F4 is the screen's too. A
    // screen with neither leaves F4 to its controls, where it opens a list cell's list.
    bool ownPrintFrame = false;
};

class MasterGridScreen : public QWidget, public EditMenuTarget, public ListGridSource {
    Q_OBJECT
public:
    ~MasterGridScreen() override;

    // The changed flag (invokable by name: the main window reads it after
    // closing the screen).
    Q_INVOKABLE bool GetUPD() const { return m_upd; }
    Q_INVOKABLE void LetUPD(bool flg) { m_upd = flg; }
    // -1: empty the grid and load every row; 1 or more: that row again from
    // the table by its key (a row never stored leaves the grid).
    bool GetListUp(int lRow);
    // Every visible row through funCheck; false at the first bad row.
    bool GetCheck();
    // The whole save: check, then the guarded save of every deleted and marked row
    // (marks, transaction, comparison, question, write, commit or roll back, release).
    bool SaveData();

    SpreadGrid* vasData = nullptr;
    QPushButton* CmdSave = nullptr;
    QPushButton* CmdEnd = nullptr;
    PrintFrame* Frame1 = nullptr;   // with MasterGridTable::printFrame
    QLineEdit* txtWork = nullptr;   // with a reading capture

    void CmdSave_Click();
    void CmdEnd_Click();
    void CmdExit_Click();

    // EditMenuTarget
    SpreadGrid* editMenuGrid(Command command) override;
    void editMenuDone(Command command, SpreadGrid* grid) override;
    // ListGridSource: the grid's list as printed.
    std::vector<int> listRows() const override;
    QString listCellText(int col, int row) const override;

protected:
    MasterGridScreen(MasterGridTable table, QWidget* parent);

    const MasterGridTable& tableDef() const { return m_table; }
    // The last grid column that holds table data (the cut-mark column follows).
    int dataCols() const { return int(m_table.columns.size()); }

    // Loads the grid; then the sort orders and the changed flag start afresh.
    bool Form_Load();
    void Form_Activate();

    // Reads what the load needs before any row is filled; false after its own
    // message, and the load then ends.
    virtual bool prepareLoad() { return true; }
    // Reads what the row checks need; false after its own message.
    virtual bool prepareCheck() { return true; }
    // Checks one row: false after the "[Warning]" message, the bad cell active.
    virtual bool funCheck(int row) = 0;
    // Called on a user change of a cell after the change mark is set; a refusal (after
    // its message) puts the row and the screen's changed state back.
    virtual CellAnswer rowChanged(int col, int row) {
        Q_UNUSED(col) Q_UNUSED(row)
        return CellAnswer::Taken;
    }
    // Puts the current record into grid row `row` (key already set).
    virtual void putRecord(const Recordset& rs, int row);
    // Writes the cells of `row` into the record being edited or added.
    virtual void writeRecord(Recordset& rs, int row);
    // The key a marked row without one is stored under: Max(key) + 1 of the
    // table (a screen whose key column is typed gives the typed key).
    virtual qint32 keyForNewRow(int row);
    // Whether a click on a column header sorts the rows.
    virtual bool sortsByHeader() const { return true; }
    // Whether a successful save loads the grid again (default: the grid is
    // tidied instead: deleted rows dropped, change marks cleared, the rows
    // written shown as they are stored now).
    virtual bool reloadsAfterSave() const { return false; }
    // The write marks the save takes together (default: the table's one), and
    // the refusal shown when another terminal holds one of them.
    virtual std::vector<qint16> writeMarks() const {
        return m_table.writeMark != 0 ? std::vector<qint16>{m_table.writeMark} : std::vector<qint16>{};
    }
    virtual QString writeMarkRefusal(qint16 id) const;
    // Run inside the save's transaction: beginUpdate once the marks are taken, before
    // any row is read or written, and endUpdate after the last row is written. A DbError
    // thrown there fails the save, and so does a refusal (refuseRow) or false from
    // endUpdate: a step that refuses the save before anything is written (an event whose
    // heat a screen holds) belongs in beginUpdate.
    virtual void beginUpdate() {}
    virtual bool endUpdate() { return true; }
    // Deletes the record of a deleted row (default: by its key). False when the record
    // may not be deleted now, after its refusal (see refuseSave).
    virtual bool deleteRecord(qint32 key);
    // Stores a row under its key: `isNew` when the key was just issued by this
    // save; false when a new key is stored already (default: the record is found
    // by its key, added or edited, and filled through writeRecord).
    virtual bool storeRecord(int row, qint32 key, bool isNew);
    // The editing of cell (col, row) ended with its text changed: its checks answer as
    // rowChanged does.
    virtual CellAnswer editEnded(int col, int row) {
        Q_UNUSED(col) Q_UNUSED(row)
        return CellAnswer::Taken;
    }
    // A function key pressed on the screen (FormKeys); true when it was used.
    virtual bool functionKey(int key);
    // The screen's child window became the active one.
    virtual void activated() {}

    // A "[Warning]" message about cell (col, row), which becomes the active cell.
    void warnCell(const QString& message, int col, int row);
    bool isBlank(int col, int row) const;
    // A refusal met while the save writes: the save stops, and the "[Warning]" about
    // cell (col, row) is shown once its transaction has been rolled back.
    void refuseRow(const QString& message, int col, int row);
    // A refusal met while the save writes that names no cell: the message with the
    // critical icon, shown once the save's transaction has been rolled back.
    void refuseSave(const QString& message);
    // "№ 12 は既に登録されています。正しく設定してください。" for the number typed in (col, row).
    void refuseStoredNumber(int col, int row, qint64 number);
    // The table columns whose cells of `row` differ from what the row showed when it
    // was loaded: what a save writes of a stored row. Every column for a row
    // that was never loaded.
    QStringList changedFields(int row) const;
    // Row `row` as just filled from the record `rs`, kept under `key` as loaded.
    void rememberRow(qint32 key, int row, const Recordset& rs);
    // Called by putRecord for a cell that shows a default in place of a stored
    // value it cannot show: the cell is written with the row, as if typed.
    void shownAsDefault(int col) { m_defaultCols.push_back(col); }

    // The frame's standard row checks; each shows its "[Warning]" and gives false.
    // A number cell: numeric when not empty (caption + "は数値を入力してください。");
    // a number that is 0 empties the cell.
    bool checkNumberCell(int col, int row);
    // A required cell: caption + "が入力されていません。入力してください。"
    bool checkRequired(int col, int row);
    // The row's number (its key when saved, else the typed one) against the typed
    // numbers of the other visible rows: j + "行目で番号が重複しています。..."
    bool checkDuplicateNumber(int row);

    // Checks on leaving an edit: a number from 0 to max (funSuuchiCheck), and a
    // half-width text ("半角のみの入力です"). Refused after the message.
    CellAnswer leaveNumberCheck(int col, int row, float max);
    CellAnswer leaveHalfWidthCheck(int col, int row);
    // While a name is typed into nameCol, its reading goes into kanaCol.
    void setReadingCapture(int nameCol, int kanaCol);

    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Adds to `save` each deleted row with a key (deleted first: a number given up may
    // be typed into another row of the same save) and each marked row, and to `rows`
    // its grid row.
    void GetUpdate(GuardedSave& save, std::vector<int>& rows);
    // Runs the write of grid row `row` inside the save: false after a database error or a
    // refusal, which stop the save there.
    bool funUpdate(int row, const std::function<bool()>& write);
    bool writeRow(int row);
    // A message of the write, shown at once or, during SaveData, after the rollback.
    void reportWriteFailure(std::function<void()> show);
    // A database error of the write, under the procedure's name, the same way.
    void reportWriteError(const QString& procedure, const DbError& e);
    void afterCommit();
    void lockKeyCell(int row);
    void vasData_EditMode(int col, int row, int mode, bool changeMade, CellAnswer* answer);
    void vasData_EditChange(int col, int row);
    void vasData_Change(int col, int row, CellAnswer* answer);
    void vasData_Click(int col, int row);
    void vasData_KeyDown(int& key, Qt::KeyboardModifiers modifiers);
    void vasData_RightClick(const QPoint& globalPos);
    void deleteKey();

    MasterGridTable m_table;
    bool m_upd = false;
    std::vector<int> m_sortOrder;       // per column: 1 ascending next, 2 descending
    std::vector<int> m_keysGiven;       // rows given a new key by the running save
    std::vector<int> m_written;         // rows the running save stored
    BaselineRows m_loaded;                 // by row key
    std::vector<int> m_defaultCols;        // of the row putRecord is filling
    bool m_activationHooked = false;
    bool m_activatedHooked = false;
    bool m_inSave = false;
    bool m_failed = false;  // the running save met a failure or a refusal
    int m_failedRow = 0;    // the row whose write failed
    std::vector<std::function<void()>> m_afterRollback;  // write failures to show
    int m_nameCol = 0;  // the reading capture: name column and kana column
    int m_kanaCol = 0;
};
