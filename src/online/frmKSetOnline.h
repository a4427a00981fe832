#pragma once
// ONLINE: the result intake screen. It shows one heat (IntakeHeat) of the event chosen
// on the main window's online bar, takes the timing records of the receive queue one
// every 500 ms, saves a lane at its goal at once and the heat before every function
// key, prints and drives the scoreboard. The heat itself, its rules and its save live
// in IntakeHeat; the screen shows it, passes the operator's keys and cells to it and
// places its controls.
#include <QElapsedTimer>
#include <QString>
#include <QWidget>

#include <array>
#include <optional>
#include <utility>

#include "online/IntakeHeat.h"
#include "online/OnlineIntake.h"
#include "meet/WriteMarks.h"
#include "online/OnlineStatus.h"
#include "online/TimingRecord.h"
#include "platform/grid/CellAnswer.h"

class QLabel;
class QPushButton;
class QTimer;
class QGroupBox;
class SpreadGrid;
class OnlineBar;

class frmKSetOnline : public QWidget, public OnlineIntake {
    Q_OBJECT
public:
    // Result grid columns.
    enum Col {
        kLane = 1, kPlace = 2, kName = 3, kKana = 4, kAff = 5, kAffKana = 6, kBody = 9, kSchool = 10,
        kClass = 11, kDistance = 12, kTime = 13, kReason = 14, kNewRec = 15, kSplitRec = 16, kPlace2 = 17,
        kLane2 = 18, kEntrant = 19, kCategory = 20, kClassNo = 21, kLeg1 = 22, kPrintMark = 26,
        kBoardMark = 27, kSplitMark = 29, kFirstCategory = 32, kFlash = 33, kGradeAge = 34, kSex = 35, kTeamSex = 36,
    };
    // Lap grid columns: column k + 2 holds the lap at k x 25 m.
    enum LapCol { kLapNo = 2, kFirstLap = 3, kLastLap = 62, kReaction = 64, kTakeOver1 = 65, kGrade = 69, kStd1 = 70 };

    explicit frmKSetOnline(QWidget* parent = nullptr);
    ~frmKSetOnline() override;

    // The designed size: a child window arranged by the main window (重ねて表示) takes it.
    QSize sizeHint() const override;

    // OnlineIntake
    bool queueTimerActive() const override;
    void startQueueTimer() override;
    std::optional<RaceHeat> heatShown() const override;

    // The load of the event and heat that the online bar names (also the moves').
    void Form_Load();
    // One tick of the queue timer: applies the oldest timing record.
    void timGetList_Timer();
    // Applies one timing record as a tick does, the record not from the queue; false
    // when taking records must stop.
    bool setTBXData(const QString& text);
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

    bool takeRecord(const TimingQueue::Item& item);
    // Applies to the shown heat, in order, the waiting records of its own races (those
    // whose reset it took), before the screen leaves it. What came after the next reset
    // of the unit's timer waits for the heat that takes that reset.
    void takeWaitingRecords();
    // The lane whose cell the operator is typing (a cell editor open on it); 0 when none.
    int laneBeingTyped() const;
    void subGridInit();
    void subButtonLayout();
    void placeControls();
    void fillMainWindow();
    void showHeat();
    void showLane(int row, int lane);
    void showLapRow(int lane);
    void colourRow(int row, int lane);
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
    // A record of a race another heat took is taken into this heat only when the operator
    // says so, asked naming that heat and how many of its records wait; Yes makes the race
    // this heat's, No stops taking records with it first.
    bool mayTake(const TimingQueue::Item& item);
    // A lap cell of a lane was typed (m_typedSlot): a record that waited for the lane while
    // it was typed and writes that cell with another time is taken only when the operator
    // says so, asked naming the lane and both times: Yes takes it at once (with the records
    // waiting before it), No keeps what was typed and sets the record aside (listed by
    // TBXﾃﾞｰﾀ). Asked once, after the edit ended and before any
    // record is taken or a key acts; a record of another heat's race asks first whether
    // its race is taken into this heat (mayTake). False when taking records has stopped.
    bool askAboutRecordOverTyped();

    WriteMarkOwner m_owner;
    IntakeHeat m_heat{m_owner};
    bool bDenkoOK = false;
    bool bDenkoFirst = false;
    int m_busy = 0;
    int iFlashUse = 1;
    int iFlashTime = 10;
    bool m_flashOn = false;
    std::optional<std::pair<int, int>> m_typedSlot;  // the lane and lap slot typed last, not yet asked about
    QElapsedTimer m_flashClock;  // monotonic: the flash ends also across midnight
};
