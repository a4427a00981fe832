#pragma once
// ONLINE: the result intake screen. It shows one heat of the event chosen on the main
// window's online bar, holds the heat's write mark while the heat is shown, takes the
// timing records of the receive queue one every 500 ms, saves a lane at its goal at
// once and the whole heat before every function key, and drives the scoreboard.
#include <QElapsedTimer>
#include <QString>
#include <QWidget>

#include <array>

#include "online/OnlineIntake.h"
#include "online/TimingRecord.h"
#include "shell/GameSetting.h"
#include "shell/ProgSetting.h"
#include "shell/WriteMarks.h"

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
        kBoardMark = 27, kSplitMark = 29, kOrderKey = 31, kSex = 35, kTeamSex = 36,
    };
    // Lap grid columns.
    enum LapCol { kLapNo = 2, kFirstLap = 3, kLastLap = 62, kReaction = 64, kTakeOver1 = 65, kGrade = 69, kStd1 = 70 };

    explicit frmKSetOnline(QWidget* parent = nullptr);
    ~frmKSetOnline() override;

    // OnlineIntake
    bool queueTimerActive() const override;
    void startQueueTimer() override;

    // The load of the event and heat that the online bar names (also the moves').
    void Form_Load();
    // One tick of the queue timer: applies the oldest timing record.
    void timGetList_Timer();
    // Applies one timing record; true when it may leave the queue.
    bool setTBXData(const QString& text);
    // Saves one lane (1-10) or the whole heat (0) in one transaction.
    bool PutKirokuData(int lane);
    void cmdOnline_Click(int index);
    void cmdSpecial_Click(int index);
    void subSortChange();
    void subEditMode();
    void subSetJuni();
    bool editMode() const;
    int funGetLaneRow(int lane) const;
    // How many lap columns from the first up to `col` are shown: the lap number of a shown lap column.
    int funLapNumber(int col) const;

    int iEvNo = 0;
    int iKumi = 0;
    bool bKumiLock = false;
    bool bDenkoOK = false;
    bool bDenkoFirst = false;
    int iLapCnt = 1;
    std::array<int, 11> iLapNo{};
    // Results on the screen that are not saved yet.
    bool changed() const;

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
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool relay() const { return tProg.iKindTable != 1; }
    int laneCount() const;
    int poolLength() const;
    void GetProgData();
    void subGridInit();
    void subButtonLayout();
    void GetKirokuData();
    void Disp_Kojin(int row, qint32 number, int leg);
    void Disp_Team(int row, qint32 number);
    void applyLap(int lane, const QString& place, const QString& time);
    void applyGoal(int lane, const QString& place, const QString& time);
    void applyTakeOver(int lane, const TimingRecord& rec);
    void updatePlaces(int lane, bool goal, const QString& place);
    void subJiyuColor(int row);
    void subFlying();
    void subLoadNewRec();
    void GetNewRec(int kind, const QString& stroke, const QString& distance);
    void subGetStdName();
    void subSetNewRecMark(int lane, const QString& goalTime, const QString& splitTime);
    void subSetStdMark(int lane, const QString& time, int first);
    void subSetQClass(int lane, const QString& time);
    void finalJudgements(int lane, const QString& time);
    void splitJudgements(int lane, const QString& time);
    void timFlash_Timer();
    void subFlash(bool on);
    int splitColumn() const;
    void vasOnline_Change(int col, int row);
    void vasOnlineLap_Change(int col, int row);
    void sendCommand(int kind);
    bool moveHeat(int direction);
    int GetMoveProg(int direction, int from);
    void takeMark();
    void releaseMark();
    void status(int code, const QString& text = QString());
    OnlineBar* bar() const;
    void markDirty(int lane);  // 0: every lane
    void markSaved(int lane);
    bool shiftHeld() const;

    ProgSetting tProg;
    GameSetting tGame;
    bool bResetRcv = false;
    bool bDataRcv = false;
    int m_markUid = 0;
    int m_markHeat = 0;
    std::array<bool, 11> m_keepReason{};  // by lane: the stored reason has no item
    std::array<bool, 11> m_laneDirty{};  // by lane; a lane whose results are not saved
    bool m_loading = false;
    WriteMarkOwner m_owner;
    std::array<int, 6> iStdUse{};
    std::array<QString, 6> sStdName;
    std::array<QString, 6> sStdMark;
    int iFlashUse = 1;
    int iFlashTime = 10;
    QElapsedTimer m_flashClock;  // monotonic: the flash ends also across midnight
};
