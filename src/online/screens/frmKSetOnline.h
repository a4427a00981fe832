#pragma once
// ONLINE: the result intake screen. It shows one heat (IntakeHeat) of the event chosen
// on the main window's online bar, takes the timing records of the receive queue one
// every 500 ms, saves a lane at its goal at once and the heat before every function
// key, prints and drives the scoreboard. The heat itself, its rules and its save live
// in IntakeHeat; which record it takes next, and what it asks first, in RecordIntake;
// its grids in IntakeGrids. The screen shows them, asks their questions, passes the
// operator's keys and cells to them and places its controls.
#include <QElapsedTimer>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <utility>

#include "online/screens/IntakeGrids.h"
#include "online/intake/IntakeHeat.h"
#include "online/screens/OnlineIntake.h"
#include "meet/WriteMarks.h"
#include "online/link/OnlineStatus.h"
#include "online/intake/RecordIntake.h"
#include "online/link/TimingRecord.h"
#include "platform/grid/CellAnswer.h"

class QLabel;
class QPushButton;
class QTimer;
class QGroupBox;
class SpreadGrid;
class OnlineBar;

class frmKSetOnline : public QWidget, public OnlineIntake, public IntakeColumns {
    Q_OBJECT
public:
    explicit frmKSetOnline(QWidget* parent = nullptr);
    ~frmKSetOnline() override;

    // The designed size: a child window arranged by the main window (重ねて表示) takes it.
    QSize sizeHint() const override;

    // OnlineIntake
    bool queueTimerActive() const override;
    void resumeTaking() override;
    std::optional<RaceHeat> heatShown() const override;

    // The load of the event and heat that the online bar names (also the moves').
    void Form_Load();
    // One tick of the queue timer: takes the next timing record (RecordIntake), after the
    // questions it needs.
    void timGetList_Timer();
    // Saves one lane (1-10) or every changed lane of the heat (0); false when the
    // operator declined or the save failed.
    bool PutKirokuData(int lane);
    void cmdOnline_Click(int index);
    void cmdSpecial_Click(int index);
    void subSortChange();
    void subEditMode();
    bool editMode() const;
    // The result grid row that shows the lane; 0 when none does.
    int funGetLaneRow(int lane) const;
    // How many lap columns from the first up to `col` are shown: the lap number of a shown lap column.
    int funLapNumber(int col) const;
    // Results on the screen that are not saved yet.
    bool changed() const { return m_heat.changed(); }
    const IntakeHeat& heat() const { return m_heat; }
    bool denkoReady() const { return bDenkoOK; }

    SpreadGrid* vasOnline = nullptr;
    SpreadGrid* vasOnlineLap = nullptr;
    SpreadGrid* vasNewRec = nullptr;
    std::array<QPushButton*, 11> cmdOnline{};
    std::array<QPushButton*, 3> cmdSpecial{};
    QGroupBox* fraSpecial = nullptr;
    QLabel* lblEdit = nullptr;
    QLabel* lblSecondPrinter = nullptr;
    QTimer* timGetList = nullptr;
    QTimer* timFlash = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Keeps the queue timer's ticks away while a question, a save, a load or a key's
    // work is under way: the head record is never applied twice.
    class Busy;

    // The taking of records while the main window's online bar is there (none once it went).
    RecordIntake* intake() const;
    // Applies one record with its rights; false when it stays in the queue.
    bool takeRecord(const TimingQueue::Item& item);
    // Asks a question of the taking, and gives it the answer: true on Yes.
    bool ask(const RecordIntake::Step& step);
    // Takes the shown heat's own waiting records, in order, before the screen leaves it.
    // What came after the next reset of the unit's timer waits for its heat.
    void takeWaitingRecords();
    // Takes records in order until record `id` is taken; false when taking records stopped.
    bool takeThrough(qint64 id);
    // The lane whose cell the operator is typing (a cell editor open on it); 0 when none.
    int laneBeingTyped() const;
    void subGridInit();
    void subButtonLayout();
    void placeControls();
    void fillMainWindow();
    void showHeat();
    void vasOnline_Change(int col, int row);
    void vasOnlineLap_Change(int col, int row, CellAnswer* answer);
    // False when a cell being typed was refused: what asked for the commit does nothing.
    bool commitEditors();
    void subFlying();
    void timFlash_Timer();
    void startFlash();
    void sendCommand(int kind);
    // Moves the online bar to the heat before (2) or after (1); false when the move
    // failed on a read whose error has been shown.
    bool moveHeat(int direction);
    void status(OnlineStatus::Code code, const QString& text = QString());
    OnlineBar* bar() const;
    bool shiftHeld() const;
    void noteShift(Qt::KeyboardModifiers modifiers);
    // Records applied here and not saved go back to the head of the queue, in order,
    // each still its race's (and so its heat's).
    void giveBackRecords();
    // A cell of a lane was typed (m_typedCell): each record that waited for it and would
    // write another time over it is asked about, naming the lane and both times, after the
    // edit ended and before any record is taken or a key acts, and taken at once (with the
    // records before it): Yes writes it, No keeps the typed time (the record takes its place
    // and is set aside, listed by TBXﾃﾞｰﾀ). False when taking records has stopped.
    bool settleTyped();

    WriteMarkOwner m_owner;
    IntakeHeat m_heat{m_owner};
    IntakeGrids m_grids{m_heat};
    std::unique_ptr<RecordIntake> m_intake;
    bool bDenkoOK = false;
    bool bDenkoFirst = false;
    int m_busy = 0;
    int iFlashUse = 1;
    int iFlashTime = 10;
    bool m_flashOn = false;
    std::optional<std::pair<int, int>> m_typedCell;  // the lane and cell typed last, not yet asked about
    bool m_moveOnClose = false;  // F10: the online bar moves to the next heat as the screen closes
    QElapsedTimer m_flashClock;  // monotonic: the flash ends also across midnight
};
