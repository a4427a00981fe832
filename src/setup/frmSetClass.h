#pragma once
// The class grid (ｸﾗｽ設定): the meet's classes in one grid, shown below the
// meet conditions screen while the meet uses classes. Its save writes the
// classes the grid changed, added or deleted since it loaded them, under write
// mark 1010, after every row passed its check.
#include <QStringList>
#include <QWidget>
#include <vector>

#include "meet/GuardedSave.h"
#include "setup/ClassTable.h"
#include "shell/EditMenuTarget.h"
#include "platform/grid/CellAnswer.h"

class QLineEdit;
class SpreadGrid;

// The changed flag of the class grid; it outlives the screen (the meet
// conditions screen reads it when it is left).
extern bool gbClassUpd;

class frmSetClass : public QWidget, public EditMenuTarget {
    Q_OBJECT
public:
    explicit frmSetClass(QWidget* parent = nullptr);
    ~frmSetClass() override;

    Q_INVOKABLE bool GetUPD() const { return gbClassUpd; }
    Q_INVOKABLE void LetUPD(bool flg) { gbClassUpd = flg; }
    // -1: empty the grid and load every class; 1 or more: that row again
    // (a row never stored is emptied).
    bool GetListUp(int lRow);
    // The check of one row; false after its "[Warning]" message.
    bool GetCheck(int lRow);
    // Checks every visible row, then saves what the grid changed under mark 1010
    // in one transaction; a class another writer changed meanwhile is asked about.
    // False, with nothing written, when a row is refused or the operator says No.
    bool GetUpdate();

    // For a screen that saves the classes inside its own save: checks every
    // visible row and gives the rows of the save (ClassTable::savedRows).
    bool prepareSave(std::vector<SavedRow>& rows);

    SpreadGrid* vasData = nullptr;
    QLineEdit* txtWork = nullptr;

    // EditMenuTarget
    SpreadGrid* editMenuGrid(Command command) override;
    void editMenuDone(Command command, SpreadGrid* grid) override;
    DeleteKind editMenuDeleteKind(SpreadGrid*) override { return DeleteKind::HideAndSave; }
    bool editMenuSave() override { return GetUpdate(); }
    void editMenuReload() override { GetListUp(-1); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void subComboSet();
    void vasData_Change(int col, int row);
    void vasData_EditMode(int col, int row, int mode, bool changeMade, CellAnswer* answer);
    void vasData_EditChange(int col, int row);
    void vasData_KeyDown(int& key, Qt::KeyboardModifiers modifiers);
    QStringList rowCells(int row) const;

    QStringList m_schools;
    ClassTable::Baseline m_loaded;  // the classes as loaded or last saved: what a save compares with
    bool m_activationHooked = false;
};
