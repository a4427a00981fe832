#pragma once
// The entry check screen (エントリーチェック): runs the entry-limit check
// (EntryLimitCheck) for the kinds of fault ticked, shows the faults in the grid
// vasEnt, writes them to EntryError.txt in the folder chosen and prints them as the
// entry-check list. The grid has 9 columns for a meet with classes, 8 without.
//
// The grid is the only result: after a check that failed it holds nothing, and
// neither the file nor the printed list is made until a check has run through.
#include <QWidget>

#include "report/EntryCheckGridSource.h"
#include "report/ReportFrame.h"
#include "meet/GameSetting.h"

class OutputFolderBox;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class SpreadGrid;
struct EntryLimitCheckResult;

class frmEntryCheck : public QWidget, public DataRowSource, public EntryCheckGridSource {
    Q_OBJECT
public:
    explicit frmEntryCheck(QWidget* parent = nullptr);

    // The check with classes and without; the argument carries nothing. True when the
    // check ran through and the grid shows its faults.
    bool GetListUp(qint32& lRow);
    bool GetListUp1(qint32& lRow);

    void cmdCheck_Click();
    void CmdSave_Click();
    void CmdPrint_Click();
    void CmdEnd_Click();

    // The path EntryError.txt is written to.
    QString entryErrorPath() const;

    QLabel* Label1 = nullptr;
    QGroupBox* fraCheckItem = nullptr;
    QCheckBox* chkCheckItem[2] = {nullptr, nullptr};  // 0 エントリー数, 1 制限タイム
    QPushButton* cmdCheck = nullptr;
    SpreadGrid* vasEnt = nullptr;
    QGroupBox* fraFile = nullptr;
    OutputFolderBox* folderBox = nullptr;
    QPushButton* CmdSave = nullptr;
    QLabel* Label13 = nullptr;
    QPushButton* CmdPrint = nullptr;
    QPushButton* CmdEnd = nullptr;

    // DataRowSource
    int dataRowCount() const override;
    // EntryCheckGridSource
    bool entryCheckWithClasses() const override { return m_gridWithClasses; }
    std::vector<QStringList> entryCheckRows() const override;

private:
    void Form_Load();
    void layOutGrid(bool withClasses);
    bool subComboSet();
    bool runCheck(bool withClasses, const QString& procedure);
    void fillGrid(const EntryLimitCheckResult& result);
    // False, after saying so, when the last check did not run through.
    bool checkRanThrough();
    bool functionKey(int key);

    GameSetting m_gs;
    bool mbChkEntryCount = true;
    bool mbChkLimitTime = true;
    bool m_gridWithClasses = false;
    bool m_checkFailed = false;
};
