#pragma once
// The swimmer list editor (選手一覧登録): a search bar picks swimmers into the
// swimmer grid, one row a swimmer; the entry grid below shows the entries of
// the swimmer in the active row. Swimmers and the shown entries are saved
// together (F5) under the write marks 1020 and 1009 in one transaction.
//
// Row state of the swimmer grid: "*" in the row header marks an edited row; the
// row data is the 選手番号 the row was loaded or saved under (0 or below for a
// swimmer never stored: a new row whose entries were shown carries a negative
// tag, so that its entries follow it through sorts and inserts); a hidden row
// is a deleted swimmer.
//
// The screen keeps what each stored swimmer's row showed when it was loaded and
// the entries it showed of a swimmer. A save writes of a marked row only the
// columns whose cells the operator changed; inside its transaction it reads
// again what it will overwrite or delete, and where another writer changed it
// meanwhile it rolls back and asks, naming rows and cells, before it writes over it.
#include <QDate>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>
#include <map>
#include <vector>

#include "report/ReportFrame.h"
#include "report/SwimmerListSource.h"
#include "meet/BaselineRows.h"
#include "shell/EditMenuTarget.h"
#include "swimmers/EventPickerTarget.h"
#include "swimmers/SwimmerGridRows.h"
#include "swimmers/SwimmerGridLoaded.h"
#include "swimmers/SwimmerGridSave.h"
#include "swimmers/SwimmerListWidgets.h"
#include "platform/grid/CellAnswer.h"

class SpreadGrid;

class frmMasSensyu : public QWidget,
                     public EditMenuTarget,
                     public EventPickerTarget,
                     public DataRowSource,
                     public SwimmerListSource,
                     public SwimmerListWidgets {
    Q_OBJECT
public:
    explicit frmMasSensyu(QWidget* parent = nullptr);
    ~frmMasSensyu() override;

    // The swimmer changes flag and the entry changes flag (read by the main
    // window after closing the screen).
    Q_INVOKABLE bool GetUPD() const { return m_upd; }
    Q_INVOKABLE void LetUPD(bool flg) { m_upd = flg; }
    Q_INVOKABLE bool GetEntryUPD() const { return m_entryUpd; }
    Q_INVOKABLE void LetEntryUPD(bool flg) { m_entryUpd = flg; }

    // The last search, for the swimmer-list reports' page header: the sex
    // filter (-1 before the first search), the target, the From and To texts.
    int GetSortKey1() const override { return m_lastSex; }
    int GetSortKey2() const override { return m_lastTarget; }
    QString GetSortKey3() const override { return m_lastFrom; }
    QString GetSortKey4() const override { return m_lastTo; }
    // The rows the swimmer-list reports print (the grid-list rule) and their cells.
    std::vector<int> listRows() const override;
    QString listCellText(int col, int row) const override;

    // -1: search into the swimmer grid; 1 or more: reload that row from the
    // table, or remove it when it was never stored.
    bool GetListUp(int lRow);
    // Fills the entry grid with the entries of swimmer lUID (0: none).
    bool GetListUp2(qint32 lUID);
    bool GetSensyuCheck(int lRow);
    bool GetEntryCheck();
    // The full save; true when committed (both flags then cleared).
    bool SaveData();
    // Saves swimmer row lRow and the entry grid.
    bool SaveRow(int lRow);

    void cmdFind_Click();
    void CmdSave_Click();
    void CmdExit_Click();
    void CmdEnd_Click();
    void Form_Activate();

    QDate referenceDate() const { return m_referenceDate; }

    // EditMenuTarget
    SpreadGrid* editMenuGrid(Command command) override;
    void editMenuDone(Command command, SpreadGrid* grid) override;
    // EventPickerTarget
    int pickerSex() const override;
    void takePickedEvent(const QString& stroke, const QString& distance, const QString& klass) override;
    // DataRowSource
    int dataRowCount() const override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void connectWidgets();
    bool readMeetSettings();
    bool functionKey(int key);
    void cmbFind_Click();
    // The question before unsaved changes are left; true when the caller may go on.
    bool askToSaveChanges();

    // Swimmer grid
    void vasData_Change(int col, int row, CellAnswer* answer);
    // An affiliation code the operator put in the cell names an affiliation (or the cell is
    // empty, or its code is no number, which the look-up reports); otherwise it is said.
    bool affiliationKnown(int col, int row);
    void vasData_Click(int col, int row);
    void vasData_KeyDown(int& key, Qt::KeyboardModifiers modifiers);
    void vasData_LeaveCell(int col, int row, int newCol, int newRow, bool* cancel);
    void vasData_EditMode(int col, int row, int mode, bool changeMade, CellAnswer* answer);
    void vasData_EditChange(int col, int row);
    void lookUpAffiliation(int col, int row);
    void markRow(int row);

    // Entry grid
    void vasData2_Change(int col, int row, CellAnswer* answer);
    void vasData2_Click(int col, int row);
    void vasData2_KeyDown(int& key, Qt::KeyboardModifiers modifiers);
    void vasData2_ButtonClicked(int row);
    void checkClassCondition(int row);

    // Which row's entries the entry grid holds.
    bool loadEntriesOfRow(int row);
    int entryOwnerRow() const;
    qint32 storedNumber(int row) const;

    // The save of SaveData and SaveRow: the given swimmer rows (hidden ones
    // deleted), then the entries when withEntries.
    bool saveRows(const std::vector<int>& rows, bool withEntries, const QString& procedure);
    SwimmerGridSaveInput saveInput(const std::vector<int>& rows, bool withEntries) const;
    // The cursor and the messages of a save's outcome; true when saved and shown again
    // (an error while the saved rows are read back has been shown: no "saved" follows).
    bool savedOrTold(const SwimmerGridSaveOutcome& saved, bool tidyHidden, const QString& procedure);

    using StoredEntries = SwimmerGridSave::StoredEntries;
    // The entries of each deleted stored row whose entries were never shown, as
    // stored now: what the save compares before deleting them.
    void rememberEntriesOfDeletedRows();
    // False when a row could not be read back (the error shown).
    bool afterCommit(const std::vector<int>& written, bool tidyHidden);

    bool m_upd = false;
    bool m_entryUpd = false;
    int m_lastSex = -1;
    int m_lastTarget = -1;
    QString m_lastFrom;
    QString m_lastTo;
    bool m_classUse = false;
    int m_entryCheckMode = 1;
    QDate m_referenceDate;
    std::vector<int> m_sortOrder;  // per column: true = ascending next
    qint32 m_entryOwner = 0;       // the row data of the row whose entries are shown
    SwimmerGridLoaded m_loaded;  // what the grids loaded, for the save's comparison
    qint32 m_nextTag = 0;
    SpreadGrid* m_activeGrid = nullptr;
    bool m_activationHooked = false;
    bool m_inLeaveCell = false;
};
