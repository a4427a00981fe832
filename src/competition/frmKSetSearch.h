#pragma once
// 選手検索: the swimmer search beside the heat editors, one window for all of them. A
// click on a listed swimmer puts his number into the heat editor activated last, as if
// it had been typed there.
#include <QWidget>

#include "meet/GameSetting.h"

class QComboBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmKSetSearch : public QWidget {
    Q_OBJECT
public:
    explicit frmKSetSearch(QWidget* parent = nullptr);
    ~frmKSetSearch() override;

    // Runs the search with the window's settings and fills the list. False after a
    // missing settings row or an error (reported).
    bool GetListUp();
    void cmdFind_Click();
    void cmbFind_Click(int index);
    // The click on a listed swimmer: the paste into the heat editor.
    void lstView_ItemClick(QTreeWidgetItem* item);

    QComboBox* cmbFind = nullptr;
    QComboBox* cmbSex = nullptr;
    QPushButton* cmdFind = nullptr;
    QComboBox* cmbSt = nullptr;
    QComboBox* cmbEd = nullptr;
    QTreeWidget* lstView = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Activate();

    GameSetting m_gs;
    bool m_activationHooked = false;
    bool m_searchActive = false;  // gbSearchActive
};
