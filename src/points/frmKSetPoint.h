#pragma once
// ポイント計算: team points of the events chosen on the programme list. Calculates the
// selected events and rebuilds the totals, moves between the selected events, and shows
// and corrects the points of one event at a time in its grid.
#include <QWidget>

#include <optional>

#include "points/EventPointGrid.h"
#include "meet/GameSetting.h"
#include "shell/IProgrammeList.h"
#include "meet/ProgSetting.h"
#include "platform/grid/CellAnswer.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class SpreadGrid;

class frmKSetPoint : public QWidget {
    Q_OBJECT
public:
    // `list`: the programme list to work on; the open programme list window when null.
    explicit frmKSetPoint(IProgrammeList* list = nullptr, QWidget* parent = nullptr);

    SpreadGrid* VSS = nullptr;
    QGroupBox* fraSex = nullptr;
    QRadioButton* optSex[3] = {};
    QGroupBox* fraClass = nullptr;
    QComboBox* cmbClass = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* lblNum = nullptr;
    QPushButton* Command1[2] = {};  // 0 "▼", 1 "▲"
    QPushButton* cmdCalc = nullptr;
    QPushButton* CmdSave = nullptr;
    QPushButton* cmdEnd = nullptr;

    bool changed() const { return mbChanged; }
    qint16 shownEvent() const { return mProgSet.競技番号; }
    qint16 maxClass() const { return miMaxClass; }

    void Form_Activate();
    void cmdCalc_Click();
    void CmdSave_Click();
    void Command1_Click(int index);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void Form_Load();
    // The classes of a class-mixing meet; false when they cannot be read (told).
    bool subClassCombo();
    IProgrammeList* programmeList() const;
    // `lookups`: the code rows a run over several events keeps (funGetProgSetting).
    bool loadEvent(const ProgrammeListEvent& item, ProgSettingLookups* lookups = nullptr);
    void subSetEvent(qint16 number);
    void subShowEventPoint();
    void VSS_Change(int col, int row, CellAnswer* answer);
    void subSaveEventPoint();
    // Unsaved grid edits: asks "登録しますか？" and saves on Yes. False when the save
    // was refused: the caller then stays where it is, with the edits.
    bool offerSave();
    PointGridView gridView() const;
    std::vector<PointGridLine> gridLines() const;

    IProgrammeList* m_list;
    GameSetting mGameSet;
    ProgSetting mProgSet;
    bool mbMixedEvent = false;
    qint16 miMaxClass = 0;
    bool mbChanged = false;
    int mlListPos = 0;
    bool m_gridUsable = false;  // the grid holds the shown event's rows (not a refusal)
    std::vector<PointGridLine> m_loadedLines;  // the grid's lines as loaded, for its save
    bool m_filling = false;
    bool m_activationHooked = false;
    int m_shownClassIndex = -1;  // the class item whose rows the grid shows
};
