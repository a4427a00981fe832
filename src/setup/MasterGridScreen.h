#pragma once
// The master grid screen: one grid that edits a whole table. Every stored row
// is a grid row with its table key hidden in the row; the user types, pastes,
// inserts, cuts and deletes rows freely, and nothing reaches the database
// until the save, which checks every visible row, takes the table's write mark
// and writes the marked ("*") and deleted (hidden) rows in one transaction.
//
// A screen derives from it, sets up the grid's columns, and gives the row
// check (funCheck) and, where it needs them, the values the checks read
// (prepareCheck), a default filled on change (rowChanged) and its own way of
// reading or writing a record (putRecord, writeRecord). The constructor of the
// derived screen ends with Form_Load().
#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

#include "shell/EditMenuTarget.h"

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
};

class MasterGridScreen : public QWidget, public EditMenuTarget {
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
    // Writes every row (delete, add, update) inside the caller's transaction.
    bool GetUpdate();
    // The whole save: check, mark, transaction, write, commit or roll back, release.
    bool SaveData();

    SpreadGrid* vasData = nullptr;
    QPushButton* CmdSave = nullptr;
    QPushButton* CmdEnd = nullptr;

    void CmdSave_Click();
    void CmdEnd_Click();

    // EditMenuTarget
    SpreadGrid* editMenuGrid(Command command) override;
    void editMenuDone(Command command, SpreadGrid* grid) override;

protected:
    MasterGridScreen(MasterGridTable table, QWidget* parent);

    const MasterGridTable& tableDef() const { return m_table; }
    // The last grid column that holds table data (the cut-mark column follows).
    int dataCols() const { return int(m_table.columns.size()); }

    // Loads the grid; then the sort orders and the changed flag start afresh.
    bool Form_Load();
    void Form_Activate();

    // Reads what the row checks need; false after its own message.
    virtual bool prepareCheck() { return true; }
    // Checks one row: false after the "[Warning]" message, the bad cell active.
    virtual bool funCheck(int row) = 0;
    // Called on a user change of a cell after the change mark is set.
    virtual void rowChanged(int col, int row) { Q_UNUSED(col) Q_UNUSED(row) }
    // Puts the current record into grid row `row` (key already set).
    virtual void putRecord(const Recordset& rs, int row);
    // Writes the cells of `row` into the record being edited or added.
    virtual void writeRecord(Recordset& rs, int row);
    // The key a marked row without one is stored under: Max(key) + 1 of the
    // table (a screen whose key column is typed gives the typed key).
    virtual qint32 keyForNewRow(int row);
    // Whether a successful save loads the grid again (default: the grid is
    // tidied instead: deleted rows dropped, change marks cleared).
    virtual bool reloadsAfterSave() const { return false; }
    // Whether the save writes every visible row, not only the marked ones.
    virtual bool writesUnmarkedRows() const { return false; }
    // The write marks the save takes together (default: the table's one), and
    // the refusal shown when another terminal holds one of them.
    virtual std::vector<qint16> writeMarks() const { return {m_table.writeMark}; }
    virtual QString writeMarkRefusal(qint16 id) const;
    // Run by GetUpdate inside the transaction before the first and after the
    // last row; a DbError thrown there fails the save.
    virtual void beginUpdate() {}
    virtual void endUpdate() {}
    // Deletes the record of a deleted row (default: by its key).
    virtual void deleteRecord(qint32 key);
    // Stores a row under its key: `isNew` when the key was just issued by this
    // save (default: the record is found by its key, added or edited, and filled
    // through writeRecord).
    virtual void storeRecord(int row, qint32 key, bool isNew);

    // A "[Warning]" message about cell (col, row), which becomes the active cell.
    void warnCell(const QString& message, int col, int row);
    bool isBlank(int col, int row) const;

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool funUpdate(int row);
    void afterCommit();
    void vasData_Change(int col, int row);
    void vasData_Click(int col, int row);
    void vasData_KeyDown(int& key, Qt::KeyboardModifiers modifiers);
    void vasData_RightClick(const QPoint& globalPos);
    void deleteKey();
    bool functionKey(int key);

    MasterGridTable m_table;
    bool m_upd = false;
    std::vector<int> m_sortOrder;       // per column: 1 ascending next, 2 descending
    std::vector<int> m_keysGiven;       // rows given a new key by the running save
    bool m_activationHooked = false;
};
