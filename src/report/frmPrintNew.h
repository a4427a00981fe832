#pragma once
// The records print menu (新記録一覧印刷ﾒﾆｭｰ) of the records screen: the records list,
// the standard-records list or the entry-limit list, for a sex, a record group
// (priority records or a class, the groups of the records screen) and, for the first
// two, a record name or a standard. 実行 (F5) prints or previews the list chosen; the
// menu stays open for further lists. 終了 (F10) closes it.
#include <QWidget>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

class frmPrintNew : public QWidget {
    Q_OBJECT
public:
    explicit frmPrintNew(QWidget* parent = nullptr);

    void optNew_Click();
    void optStandard_Click();
    void OptEnt_Click();
    void lstClass_Click();
    void cmdOk_Click();
    void CmdEnd_Click();

    QGroupBox* fraList = nullptr;
    QGroupBox* fraSex = nullptr;
    QRadioButton* optNew = nullptr;
    QRadioButton* optStandard = nullptr;
    QRadioButton* OptEnt = nullptr;
    QRadioButton* optMan = nullptr;
    QRadioButton* optWoman = nullptr;
    QRadioButton* OptC = nullptr;
    QLabel* lblClass = nullptr;
    QListWidget* lstClass = nullptr;
    QLabel* lblKiroku = nullptr;
    QListWidget* lstKiroku = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* CmdEnd = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    // The class number of the chosen record group, or nothing when none is chosen.
    bool chosenGroup(qint32& group) const;
    void showRecordNames(bool shown);

    bool m_placed = false;
};
