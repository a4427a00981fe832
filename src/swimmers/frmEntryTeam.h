#pragma once
// The entry lists per affiliation (所属別エントリー一覧出力): the affiliations in
// SS_Shozoku, the swimmers (SS_Player) and relay teams (SS_Team) of the one clicked;
// for every ticked affiliation the file run writes its entry list file into the folder
// chosen, and preview and print hand the ticked affiliations to the printed list.
//
// A swimmer or team ticked 対象外 is left out by its number: the tick follows it,
// not the grid row, whichever affiliation is shown.
#include <QWidget>

#include <set>

#include "report/AffiliationEntrySource.h"
#include "meet/GameSetting.h"

class ChosenFolder;
class OutputFolderBox;
class QGroupBox;
class QPushButton;
class QStatusBar;
class SpreadGrid;

class frmEntryTeam : public QWidget, public AffiliationEntrySource {
    Q_OBJECT
public:
    explicit frmEntryTeam(QWidget* parent = nullptr);

    // The list's click handler: a data row shows its affiliation's swimmers and teams,
    // a header sorts the list by that column.
    void SS_Shozoku_Click(int col, int row);
    void cmdALLCheck_Click();
    void cmdALLRemove_Click();
    void cmdExit_Click();
    void cmdPreview_Click();
    void CmdPrint_Click();
    void CmdEnd_Click();

    QGroupBox* Frame2 = nullptr;
    SpreadGrid* SS_Shozoku = nullptr;
    QPushButton* cmdALLCheck = nullptr;
    QPushButton* cmdALLRemove = nullptr;
    SpreadGrid* SS_Player = nullptr;
    SpreadGrid* SS_Team = nullptr;
    QGroupBox* Frame3 = nullptr;
    OutputFolderBox* folderBox = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdPreview = nullptr;
    QPushButton* CmdPrint = nullptr;
    QPushButton* CmdEnd = nullptr;
    QStatusBar* SB = nullptr;

    // AffiliationEntrySource
    std::vector<Affiliation> tickedAffiliations() const override;
    // Shows the swimmers and teams of list row `row`; false after the error box, with
    // both lists emptied.
    bool showAffiliation(int row) override;
    std::vector<qint32> includedSwimmers() const override;
    std::vector<qint32> includedTeams() const override;

private:
    void Form_Load();
    void subShozokuSet();
    void subPlayerSet(qint32 number);
    void subTeamSet(qint32 number);
    void subCheckAll(int value);
    // Writes the file of list row `row` into the folder, its name as chosen when the
    // run started; false after its message, which ends the run (the file of that row is
    // not put in place).
    bool writeAffiliationFile(ChosenFolder& folder, int row);
    void excludedTicked(SpreadGrid* grid, std::set<qint32>& excluded, int col, int row);
    bool functionKey(int key);

    GameSetting m_gs;
    bool m_loaded = false;
    std::set<qint32> m_excludedSwimmers;
    std::set<qint32> m_excludedTeams;
};
