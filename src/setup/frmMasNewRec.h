#pragma once
// The record values (新記録登録): one slice of 新記録 at a time, chosen by family
// (records, standard records, entry limits), sex, class and record kind, shown
// in the family's grid as stroke and distance rows. A save, under write mark 1018
// in one transaction, writes only the rows and fields the operator changed since
// the slice was loaded, and asks before it writes over another writer's change.
#include <QWidget>

#include <array>
#include <vector>

#include "report/RecordGroupSource.h"
#include "setup/RecordValues.h"
#include "shell/EditMenuTarget.h"
#include "platform/grid/CellAnswer.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class SpreadGrid;

class frmMasNewRec : public QWidget, public EditMenuTarget, public RecordGroupSource {
    Q_OBJECT
public:
    explicit frmMasNewRec(QWidget* parent = nullptr);

    Q_INVOKABLE bool GetUPD() const { return m_upd; }
    Q_INVOKABLE void LetUPD(bool flg) { m_upd = flg; }
    // Loads `grid` with the slice of the class, kind and sex (kind set for
    // standards and entry limits); false for a grid that is not one of the three.
    bool GetListUp(SpreadGrid* grid, int cls, int& kind, int sex);

    // The grid of a family.
    SpreadGrid* gridOf(RecordFamily family) const;
    RecordFamily family() const { return m_family; }

    QRadioButton* OptNew = nullptr;
    QRadioButton* OptStd = nullptr;
    QRadioButton* OptEnt = nullptr;
    QRadioButton* OptM = nullptr;
    QRadioButton* OptF = nullptr;
    QRadioButton* OptC = nullptr;
    QComboBox* CmbCls = nullptr;
    QLabel* LabName = nullptr;
    QComboBox* CmbName = nullptr;
    SpreadGrid* vasNew = nullptr;
    SpreadGrid* vasStd = nullptr;
    SpreadGrid* vasEnt = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QPushButton* CmdExit = nullptr;
    QPushButton* CmdSave = nullptr;
    QPushButton* CmdEnd = nullptr;

    void CmdSave_Click();
    void CmdExit_Click();

    SpreadGrid* editMenuGrid(Command command) override;
    void editMenuDone(Command command, SpreadGrid* grid) override;
    // RecordGroupSource: the items of CmbCls, for the records print menu.
    QStringList recordGroupItems() const override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    SpreadGrid* makeGrid(const QStringList& captions, const std::vector<double>& widths);
    void CmbClsSet();
    void CmbNameSet();
    void subComboSet();
    bool funListUp();
    bool SaveData();
    bool GetCheck(SpreadGrid* grid);
    bool DataUpdate(SpreadGrid* grid);
    // Before another slice is shown: false when the user's save failed, so the
    // selectors go back to the slice on the screen.
    bool leaveSlice();
    void selectorChanged();
    void restoreSelectors();
    CellAnswer grid_Change(SpreadGrid* grid, int col, int row);
    void grid_KeyDown(SpreadGrid* grid, int& key);
    bool functionKey(int key);
    std::vector<RecordValueRow> rowsOf(SpreadGrid* grid) const;

    bool m_upd = false;
    int m_clsUID = 0;
    int m_nameUID = 1;
    RecordFamily m_family = RecordFamily::Records;
    int m_sex = 1;
    // The selectors as the shown slice had them (to go back to).
    int m_clsIndex = 0;
    int m_nameIndex = 0;
    // Per grid: the slice it was loaded with and the rows loaded (row item data:
    // 1-based index into them; 0 for a row added on the screen).
    std::array<RecordSlice, 3> m_slices{};
    std::array<std::vector<RecordValueRow>, 3> m_loaded;
    bool m_switching = false;
    bool m_activationHooked = false;
};
