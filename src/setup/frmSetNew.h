#pragma once
// The record kinds (新記録条件): the ten kinds of the priority group or of a
// class, chosen in the group list, and the five standard kinds; saved under
// write mark 1019 in one transaction, which writes only the kinds the operator
// changed since they were loaded and asks before it writes over another writer's.
#include <QWidget>

#include "setup/RecordKinds.h"
#include "shell/EditMenuTarget.h"

class QLabel;
class QGroupBox;
class QPushButton;
class SpreadGrid;

class frmSetNew : public QWidget, public EditMenuTarget {
    Q_OBJECT
public:
    explicit frmSetNew(QWidget* parent = nullptr);

    Q_INVOKABLE bool GetUPD() const { return m_upd; }
    Q_INVOKABLE void LetUPD(bool flg) { m_upd = flg; }
    bool GetListUp(int lUID);
    bool GetCheck();
    // 0 when everything was written.
    int GetUpdate(int lUID);

    // The record group of a row of the group list.
    int groupOfRow(int row) const;

    SpreadGrid* vasCls = nullptr;
    SpreadGrid* vasData = nullptr;
    SpreadGrid* vasHyou = nullptr;
    QPushButton* CmdSave = nullptr;
    QPushButton* CmdEnd = nullptr;

    void CmdSave_Click();

    // EditMenuTarget: copy, paste and insert on the kinds; delete and cut would
    // leave holes in the kind numbers and do nothing here.
    SpreadGrid* editMenuGrid(Command command) override;
    void editMenuDone(Command command, SpreadGrid* grid) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void subComboSet();
    bool SaveNew(int group);
    void vasData_Change(int col, int row);
    void vasData_LeaveCell(int col, int row, int newCol, int newRow, bool* cancel);
    void vasData_KeyDown(int& key, Qt::KeyboardModifiers modifiers);
    void vasCls_LeaveCell(int col, int row, int newCol, int newRow, bool* cancel);
    bool functionKey(int key);
    // What the cells of a row of vasData or vasHyou give, in the stored form.
    RecordKind kindOfRow(int row) const;
    RecordKind standardOfRow(int n) const;

    bool m_upd = false;
    // The kinds and the standards as loaded, and what their cells gave then.
    GroupKinds m_kinds;
    std::array<RecordKind, 10> m_kindsAtLoad;
    StandardKinds m_standards;
    std::array<RecordKind, 5> m_standardsAtLoad;
    std::vector<int> m_groups;  // the record group of each row of vasCls
    int m_shownGroup = 0;       // the group whose kinds vasData holds
    bool m_activationHooked = false;
};
