#pragma once
// 所属別結果出力: the result files of whole affiliations or member bodies. The operator
// lists affiliations (所属名) or member bodies (加盟団体), ticks the rows to write, may
// look at a row's swimmers and relay teams and tick some to leave out, picks the output
// folder and runs (F5): each ticked row's two files are written there. A tick that leaves
// a swimmer or team out belongs to that swimmer or team of that affiliation (or member
// body) of the list it was made on, whatever row it stands on and whichever list kind is
// chosen afterwards.
#include <QHash>
#include <QSet>
#include <QWidget>

#include <optional>
#include <vector>

#include "meet/GameSetting.h"
#include "sheets/AffiliationResultFiles.h"

class OutputFolderBox;
class QLabel;
class QPushButton;
class QRadioButton;
class SpreadGrid;

class frmPrintTeam : public QWidget {
    Q_OBJECT
public:
    explicit frmPrintTeam(QWidget* parent = nullptr);

    QRadioButton* optTeam1 = nullptr;  // 所属名
    QRadioButton* optTeam2 = nullptr;  // 加盟団体
    OutputFolderBox* folderBox = nullptr;
    SpreadGrid* SS_Shozoku = nullptr;
    QPushButton* cmdALLCheck = nullptr;
    QPushButton* cmdALLRemove = nullptr;
    SpreadGrid* SS_Player = nullptr;
    SpreadGrid* SS_Team = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* CmdEnd = nullptr;
    QLabel* SB = nullptr;

    void subShozokuListLoad(int kind);
    void SS_Shozoku_Click(int col, int row);
    void subOutputMarkAll(int value);
    void cmdExit_Click();

    // The swimmers and relay teams of the shown lists, with their exclusion ticks.
    std::vector<AffiliationMember> shownSwimmers() const;
    std::vector<AffiliationMember> shownTeams() const;

private:
    // Shows the swimmers and teams of the affiliation (or member body) of the row; when
    // they cannot be read, empty lists and the error's text.
    std::optional<QString> loadMembers(int row);
    void subSwimmerListLoad(qint32 number);
    void subTeamListLoad(qint32 number);
    void tick(SpreadGrid* grid, QHash<QString, QSet<qint32>>& ticks, int row, bool checked);
    QString affiliationKey() const;

    GameSetting m_settings;
    int m_kind = 1;       // the kind the selection list shows
    int m_shownKind = 0;  // the kind of the row the swimmer and team lists show (0: none)
    qint32 m_shown = 0;   // the affiliation or member body the lists show
    QHash<QString, QSet<qint32>> m_excludedSwimmers;  // by list kind and number
    QHash<QString, QSet<qint32>> m_excludedTeams;
};
