#pragma once
// ｴﾝﾄﾘｰｵｰﾀﾞｰ登録: the heat editor. One heat of one event of the record master at a
// time, one lane grid row per lane; the operator places swimmers (teams) by number,
// types times, laps and statuses, and saves the heat in one transaction. Every opening
// makes a new editor; several may be open, also on the same heat, and each holds the
// write mark 1016 (event UID, heat) of the heat it shows through its own owner, so two
// editors of one heat exclude each other like two terminals.
//
// The widgets and their places are HeatEditorWidgets' (the form derives from it). The lane
// grid is the editor's working copy; laneRows() reads it as a HeatRows model.
// The check and the save (GetCheck, GetUpdate) run inside Exit_SaveData.
#include <QPointer>
#include <QWidget>

#include <optional>
#include <vector>

#include "competition/HeatEditorWidgets.h"
#include "competition/HeatRows.h"
#include "competition/HeatSave.h"
#include "competition/RecordMarks.h"
#include "shell/EditMenuTarget.h"
#include "meet/GameSetting.h"
#include "meet/ProgSetting.h"
#include "meet/WriteMarks.h"
#include "platform/grid/CellAnswer.h"

class SpreadGrid;

class frmKSetOrder : public QWidget, public EditMenuTarget, public HeatEditorWidgets {
    Q_OBJECT
public:
    explicit frmKSetOrder(QWidget* parent = nullptr);
    ~frmKSetOrder() override;

    // --- Public members ---
    void vasDel();
    bool GetUPD() const { return m_upd; }
    void LetUPD(bool flg) { m_upd = flg; }
    bool GetHoketuUPD() const { return m_hoketuUpd; }
    void LetHoketuUPD(bool flg) { m_hoketuUpd = flg; }
    qint32 GetUID() const { return m_event.uid; }
    int GetKumi() const { return m_kumi; }
    qint16 GetDantai() const { return m_event.dantai; }
    qint16 GetTable() const { return m_event.table; }
    qint16 GetShozoku() const { return m_event.shozoku; }
    qint16 GetSex() const { return m_event.sex; }
    QString GetKind() const { return m_event.stroke; }
    QString GetDis() const { return m_event.distance; }
    QString GetYoketu() const { return m_event.round; }
    qint16 GetClass() const { return m_event.classNo; }
    bool markHeld() const { return m_markHeld; }
    const HeatEvent& event() const { return m_event; }
    const std::vector<NewRecLine>& recordLines() const { return m_records; }

    // Loads heat iKumi of event lUID into the lane grid and asks for its write mark.
    bool GetListUp(qint32 lUID, int iKumi);
    // Fills a row of the lane grid (or the alternates grid) from the number in column 1;
    // a blank number empties the row. False when the number was refused (it names no
    // swimmer or team) or the fill stopped at an error, both told: the row is not filled.
    bool GetSensyuListUp(int row, SpreadGrid* grid);
    // The check and the write of the heat shown; Exit_SaveData runs them in one
    // transaction. `checked`, when given, receives the lanes as checked (what the lane
    // grid holds after a check that passed).
    bool GetCheck(HeatRows* checked = nullptr);
    bool GetUpdate();
    bool Exit_SaveData();
    // Fills leg row legRow of the relay-leg grid from the number in a lane grid cell.
    void subSensyu(int col, int row, int legRow);
    // Loads the alternates of the event (heat 1) and shows or hides their grid.
    void subHoketu();

    // The swimmer search's paste: the number into column 1 of the active row of the grid
    // that had the focus last (the relay-leg grid in a relay event), taken as typed.
    void pasteSearchNumber(const QString& number);

    // The editor activated last (goOrderForm), and whether a search paste is under way
    // (gbSearchPaste).
    static frmKSetOrder* goOrderForm();
    static bool gbSearchPaste;
    // The editors open now.
    static int openEditorCount();

    // --- EditMenuTarget ---
    SpreadGrid* editMenuGrid(Command command) override;
    void editMenuDone(Command command, SpreadGrid* grid) override;
    DeleteKind editMenuDeleteKind(SpreadGrid* grid) override;
    void editMenuDelete(SpreadGrid* grid) override;
    bool editMenuChecksPasteColumn(SpreadGrid* grid) override;

    void CmdSave_Click();
    void CmdEnd_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectWidgets();
    void Form_Load();
    void Form_Activate();
    void subComboSet();
    void HScroll_Change(int value);
    void txtKumi_LostFocus();
    void releaseMark();
    // The lanes into the lane grid, their numbers as accepted.
    void showHeat(const HeatRows& rows);
    // A heat that could not be read whole is not shown: no lane of it (nor of the heat
    // before) stands in the grids, nothing is offered for saving, and its mark is let go.
    void dropHeat();
    // Whether there are edits of a heat shown to save.
    bool changed() const { return m_heatShown && (m_upd || m_hoketuUpd); }
    void vasData_Change(int col, int row, CellAnswer* answer);
    void vasData_Click(int col, int row);
    void vasData_LeaveCell(int col, int row, int newCol, int newRow);
    void vasData_KeyDown(int& key);
    void subNewRecMark(int row);
    void showLegs(int lane);
    void vasData2_Change(int col, int row, CellAnswer* answer);
    void vasData3_Change(int col, int row, CellAnswer* answer);
    void editMenuFor(SpreadGrid* grid);
    void markSaved();
    // The window grown, as far as the main window has room below it, to the height its
    // grids need to show their rows whole; never shrunk.
    void growToGrids();
    int fullLapColumn() const;
    // What a save of the heat shown writes: the lanes changed since they were loaded
    // and, when changed here, the alternates.
    HeatSaveInput saveInput() const;

    HeatEvent m_event;
    int m_kumi = 1;
    GameSetting m_gs;
    ProgSetting m_prog;
    std::vector<NewRecLine> m_records;
    WriteMarkOwner m_markOwner;
    bool m_markHeld = false;
    bool m_markRefused = false;  // another holder had the heat's mark when it was taken
    bool m_heatShown = false;        // a heat was read whole and is shown
    bool m_upd = false;
    bool m_hoketuUpd = false;
    bool m_loaded = false;
    bool m_activationHooked = false;
    bool m_navigating = false;
    bool m_legTyping = false;        // a key was pressed in the leg number column
    bool m_kumiFocusNew = false;     // the heat box has the focus and nothing was done in it yet
    bool m_kumiClicked = false;      // the first click since is under way
    QStringList m_numbers;           // the number of each lane as last accepted
    HeatAsLoaded m_asLoaded;         // the heat as loaded or last saved, and its stored rows
    std::optional<HeatRows> m_saveRows;  // the grid's lanes as the save under way writes them
    QPointer<SpreadGrid> m_lastGrid; // the grid that had the focus last
};
