#pragma once
// The member bodies (加盟団体名登録), read-only: the table 加盟団体 is rebuilt
// from the member-body list files by the print conditions, never typed here.
// The list can be copied through the Edit menu and printed.
#include <QWidget>

#include "report/ListGridSource.h"
#include "shell/EditMenuTarget.h"

class PrintFrame;
class QPushButton;
class SpreadGrid;

class frmMasDantai2 : public QWidget, public EditMenuTarget, public ListGridSource {
    Q_OBJECT
public:
    explicit frmMasDantai2(QWidget* parent = nullptr);

    // -1: every member body; 1 or more: that row again (a row without key is emptied).
    bool GetListUp(int lRow);

    SpreadGrid* vasData = nullptr;
    QPushButton* CmdEnd = nullptr;
    PrintFrame* Frame1 = nullptr;

    SpreadGrid* editMenuGrid(Command command) override;
    void editMenuDone(Command, SpreadGrid*) override {}
    // ListGridSource: the grid's list as printed.
    std::vector<int> listRows() const override;
    QString listCellText(int col, int row) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void putRow(const class Recordset& rs, int row);

    bool m_activationHooked = false;
};
