#pragma once
// 成績一覧表印刷: the selection of the results-list sheet. The staff move events from the
// list of all events (List1) into the chosen list (List2), set the places shown, the
// points sheet, mixed events and, in a meet with classes, the class; 実行 (F5) opens the
// results-list window with that selection.
#include <QWidget>

#include "report/ResultsListSelection.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

class frmPrintSei : public QWidget {
    Q_OBJECT
public:
    explicit frmPrintSei(QWidget* parent = nullptr);

    QListWidget* List1 = nullptr;
    QListWidget* List2 = nullptr;
    QPushButton* Command1 = nullptr;  // ▼
    QPushButton* Command2 = nullptr;  // ▲
    QPushButton* Command3 = nullptr;  // ▼▼
    QPushButton* Command4 = nullptr;  // ▲▲
    QCheckBox* chkClass = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* CmbJuni = nullptr;
    QCheckBox* chkKongou = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* cmbClass = nullptr;
    QRadioButton* OptPoint1 = nullptr;  // あり
    QRadioButton* OptPoint2 = nullptr;  // なし
    QPushButton* CmdExit = nullptr;
    QPushButton* CmdEnd = nullptr;

    // What the controls hold now.
    ResultsListSelection selection() const;

    // Fills the target list with every event and empties the other.
    void Lst_Load(QListWidget* target);
    void CmdExit_Click();

    // The selection of the open 成績一覧表印刷 screen, for the results-list window it opens.
    static ResultsListSelection current();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_classesInUse = false;
};
