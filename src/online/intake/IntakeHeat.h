#pragma once
// The heat on the result intake screen, held out of any window: its lanes with their
// entrants, laps, goal, reasons, record marks, standards and grade, the places, the
// order the lanes are shown in, what is saved and what is not, and the timing records
// each lane took from the receive queue. It applies timing records and the operator's
// corrections, judges new records, standards and the qualifying grade, and saves itself
// (IntakeSave.cpp). The screen shows it and passes keys and typed cells to it.
//
// Lap slots are counted in 25 m: slot k holds the time at k x 25 m (1-60).
//
// A timing record writes one cell of its lane (RecordTarget): a lap slot (the goal's among
// them), the reaction or a take-over. Each cell remembers who wrote what it holds: the
// heat as loaded, the operator, or a race of the unit (IntakeCell origins); a record never
// writes over a time its race did not write without the operator's word (RecordGuard).
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "online/intake/IntakeEntrants.h"
#include "online/intake/IntakeQuestion.h"
#include "online/intake/IntakeRecords.h"
#include "meet/GameSetting.h"
#include "meet/ProgSetting.h"
#include "online/link/OnlineStatus.h"
#include "online/races/RecordDecision.h"
#include "online/races/RecordGuard.h"
#include "online/races/TimingQueue.h"
#include "online/link/TimingRecord.h"

class BaselineRows;
class GuardedSave;
class Recordset;
class TimingJournal;
class TimingRaces;
class WriteMarkOwner;

// The cells a timing record writes, by number: the lap slots 1-60, then these.
struct IntakeCell {
    static constexpr int kReaction = 61;
    static constexpr int kTakeOver1 = 62;  // legs 1-3: 62-64
    static constexpr int kCount = 65;
    // Who wrote what a cell holds: a race of the unit (its number, 0 for a record of no
    // race), or these.
    static constexpr qint64 kCleared = -3;  // emptied by the false start, for the race timed again
    static constexpr qint64 kLoaded = -2;   // as stored when the heat was loaded or last followed
    static constexpr qint64 kTyped = -1;    // the operator
    // The cell's name as the questions name it: "50m", "ゴール", "ﾘｱｸｼｮﾝ", "引継１".
    static QString name(int cell, int goalSlot);
};

// One lane of the heat.
struct IntakeLane {
    int lane = 0;
    IntakeEntrant entrant;
    // Results.
    std::array<QString, 61> laps;  // slot 1-60: the time shown (8 characters), "" for none
    int lapNo = 1;                 // the lap the lane swims (1 = the first); iLapCnt after the goal
    QString distance;              // reached: "50m", "Fin."
    QString time;                  // the latest time, lap or goal
    QString place;                 // as the unit reports it (" 1", "10"), or as computed
    int reason = -1;               // the reason item, -1 for none
    bool keepReason = false;       // a stored reason the list has no item for stays as stored
    QStringList recordItems{QString()};  // the final time's new-record drop-down
    int recordItem = 0;
    QString printMark;  // the record names of the final time, 10 bytes each
    QString boardMark;  // their short names
    QStringList splitItems{QString()};   // the split's new-record drop-down
    int splitItem = 0;
    QString splitMark;
    QString reaction;
    std::array<QString, 3> takeOvers;
    std::array<bool, 3> earlyTakeOver{};  // -0.04 s or earlier
    QString grade;
    std::array<QString, 5> standards;
    std::array<QString, 5> splitStandards;
    bool flashing = false;  // a new record of the final time: the row flashes
    // State.
    bool changed = false;      // not saved since loaded or last saved
    QList<qint64> records;     // the timing records applied to the lane and not saved
    std::array<qint64, IntakeCell::kCount> origin{};  // who wrote each cell (IntakeCell)
};

// A lane as records move it on: the lap it swims, and whether its goal is in.
struct LaneCursor {
    int lapNo = 1;
    bool finished = false;
};

// What a record may do beyond what the heat lets every record do: its race (whose cells
// it follows the heat's rules in while they hold what it wrote), the races (what each
// wrote before the heat was loaded), and what the operator decided about it (a Yes to
// writing it over another time, for the values the question named; a No, which keeps
// what the cell holds while it holds what the No named: the record takes its place,
// writes nothing and is set aside).
struct RecordRights {
    qint64 race = 0;
    const TimingRaces* races = nullptr;
    RecordDecision decision;
};

// What applying one timing record came to.
struct RecordOutcome {
    enum Action {
        Taken,     // the record leaves the queue
        Stop,      // taking records stops with the record first in the queue
        SetAside,  // the record cannot be applied: kept apart, the queue goes on
        Ask,       // the operator answers `question` first; then the record is applied again
        Guarded,   // it would write over a time its race did not write: it waits for the
                   // operator's word (RecordIntake asks it)
    };
    Action action = Taken;
    IntakeQuestion question;
    std::optional<OnlineStatus::Code> status;  // the online bar's status to show
    QString statusText;
    QString reason;         // why the record was set aside
    int lane = 0;           // the lane the record went to
    int cell = 0;           // the cell it wrote (IntakeCell), 0 for none
    bool applied = false;   // it changed the lane (its id stays with the lane until saved)
    bool placed = false;    // set aside, it moved its lane on: its id stays with the lane
                            // until saved, and it is set aside for good only then
    bool goal = false;      // a goal judged: the lane is saved at once
};

class IntakeHeat {
public:
    explicit IntakeHeat(const WriteMarkOwner& owner);
    ~IntakeHeat();
    IntakeHeat(const IntakeHeat&) = delete;
    IntakeHeat& operator=(const IntakeHeat&) = delete;

    // ---- loading

    enum class Load { Loaded, NoSettings, NoEvent, NoHeat, Failed };
    struct LoadOutcome {
        Load result = Load::Loaded;
        IntakeNotice notice;  // for the screen to show once the load is done
    };
    // Loads event `eventNo`, heat `heat`: the meet settings, the event, the heat's write
    // mark (the notice "他の処理でこの組を編集中です。ご確認ください。" when refused), the
    // lanes of the round, the event's records and the standards in use. An event or heat
    // that does not exist is told once (the notice "競技Ｎｏ、組を確認してください", or the
    // programme look-up's own box) and leaves the heat empty (nothing to take or save); so
    // does a failed read of the lanes, their entrants, the records or the standards
    // (Failed: the error has been shown once): no heat is loaded with a lane left out.
    // The heat is the meet's open at the load (meet()).
    LoadOutcome load(int eventNo, int heat);
    // Lets go of the heat's write mark when this heat holds it.
    void releaseMark();
    void clear();

    bool loaded() const { return m_loaded; }
    // The identity of the meet the heat was loaded from ("" when none is loaded).
    const QString& meet() const { return m_meet; }
    // The meet open now is the one the heat was loaded from: no job has renewed its identity
    // (the data initialisation, the old system's set restore) since. One read.
    bool ofMeetOpenNow() const;
    int eventNo() const { return m_eventNo; }
    int heat() const { return m_heat; }
    const ProgSetting& prog() const { return m_prog; }
    const GameSetting& game() const { return m_game; }
    bool markHeld() const { return m_markHeld; }
    bool relay() const { return m_prog.iKindTable != 1; }
    int laneCount() const { return m_laneCount; }
    int poolLength() const;
    int lapCount() const { return m_lapCount; }
    // The lap slots shown: the event's lengths.
    bool slotShown(int slot) const;
    int goalSlot() const;
    // The slot a touch that is no goal writes when it ends lap `lapNo` (1 = the first).
    int lapSlot(int lapNo) const;
    // The split: a relay's first leg, a freestyle 1500 m's 800 m; 0 for none.
    int splitSlot() const;
    // How many shown slots from the first up to `slot`: the lap number of a shown slot.
    int lapNumberOf(int slot) const;
    // The screen's caption: "競技No.1  男子  ...  1組  ／ 2組".
    QString caption() const;
    const std::vector<NewRecLine>& records() const { return m_records; }

    const IntakeLane& lane(int lane) const { return m_lanes[size_t(lane)]; }

    // ---- moves (F8, F9 and F10)

    // Where a move goes (event number and heat), or nothing, with the notice to show
    // (none when a read failed: its error has been shown).
    struct HeatMove {
        std::optional<std::pair<int, int>> to;
        IntakeNotice notice;
        // Nowhere and nothing to say: a read failed and its error has been shown.
        bool failed() const { return !to && !notice; }
    };
    // The heat before this one: the heat above, or the last heat of the nearest lower
    // event number; nowhere, with the notice "最初の競技番号です。", when there is none.
    HeatMove previousHeat() const;
    // The heat after this one: the next heat, or heat 1 of the nearest higher event
    // number; nowhere, with the notice "最後の競技番号です。", when there is none.
    HeatMove nextHeat() const;
    // GetMoveProg: the nearest event number in the programme from `from` on, forward
    // (direction 1) or back (2); 0 when there is none. A database error is shown and
    // gives nothing: the move goes nowhere.
    static std::optional<int> GetMoveProg(int direction, int from);

    // ---- timing records

    // Applies one record of the receive queue (the journal's id travels with it). Two
    // questions come back as the outcome Ask, to be answered and applied again with the
    // answers: "データの取り込みを継続しますか？" for the first record after a timer
    // reset that followed data (No stops taking records), and "N水路はゴール済みです。
    // この記録をゴールとして取り込みますか？" for a touch of a lane whose goal is taken
    // (No drops the record; a touch the operator's Yes named is not asked about again).
    // What the record writes is checked by the guard first (guard()): a cell holding a
    // time the record's race did not write is written only with the operator's Yes for
    // what it holds, and otherwise the record waits (Guarded). The guard judges the lane
    // as the meet holds it at the write (one read): a time another writer stored in it
    // since the load shows first (followStore). A record set aside for a lap or goal time the
    // line check refuses, or kept out of a typed cell, still takes its place: the lane's
    // lap count moves as the record would have moved it, and the lane is changed (its
    // count to be stored) and holds the record until it is saved (placed), so that a lane
    // given back unsaved takes it, and its place, again. No record goes into a heat of a
    // meet that is no longer open (Stop): the read of its lane tells.
    RecordOutcome apply(const TimingRecord& record, qint64 id, const IntakeAnswers& answers = {},
                        const RecordRights& rights = {});
    // The heat took data, then a reset of the unit's timer: the next data record asks
    // "データの取り込みを継続しますか？" first.
    bool asksToGoOn() const { return m_loaded && m_dataReceived && m_resetReceived; }
    // The heat has taken data: a reset now would make the data after it ask first.
    bool dataTaken() const { return m_loaded && m_dataReceived; }
    // The lane a lap, goal, take-over or reaction record goes to; 0 for any other record.
    int laneOf(const TimingRecord& record) const;
    // Where the lane stands now for the records to come.
    LaneCursor cursorOf(int lane) const;
    // Where a record writes, with the lane at `cursor`, which it moves on as apply() moves
    // the lane; nothing for a record that writes no cell (a reset, a signal error, a time
    // the heat sets aside, no lane). A lap or goal whose time is set aside still moves the
    // cursor: it takes its place. One rule for apply() and for looking ahead.
    std::optional<RecordTarget> target(const TimingRecord& record, LaneCursor& cursor) const;
    // What a cell holds as shown, and who wrote it. The goal is one value, whichever column
    // holds it: the goal column alone (as another screen, or the old system's set, stores
    // it) or with its lap; the split likewise.
    QString cellText(int lane, int cell) const;
    QString goalOf(int lane) const { return cellText(lane, goalSlot()); }
    qint64 cellOrigin(int lane, int cell) const {
        return lane >= 1 && lane <= 10 ? this->lane(lane).origin[size_t(cell)] : IntakeCell::kLoaded;
    }
    // May the record write its cell (RecordGuard), with its rights.
    CellGuard guard(const RecordTarget& target, const RecordRights& rights) const;
    // The operator's No about the record holds for its target here: it writes nothing.
    bool kept(const RecordTarget& target, const RecordDecision& decision) const;
    // The cell as a record of race `race` finds it (RecordGuard): what it holds, whether the
    // operator typed it, and what the race wrote there (in this heat, or before it was
    // loaded, as `races` remember).
    GuardedCell guardedCell(int lane, int cell, qint64 race, const TimingRaces* races) const;

    // ---- the operator's corrections (each marks the lane changed)

    void setReason(int lane, int item);
    void setRecordItem(int lane, int item);
    void setSplitItem(int lane, int item);
    // The lap counter as typed; gives the value it became (1 to iLapCnt).
    int setLapCounter(int lane, const QString& typed);
    // A typed lap time: checked like every typed time; an empty entry empties the slot.
    // The goal slot sets the time and judges the lane; the split slot judges the split.
    // Gives the text the slot now holds; nothing for a text that is no time, which
    // changes nothing (the screen says that it refuses it).
    std::optional<QString> editLap(int lane, int slot, const QString& typed);
    // A typed reaction or take-over (intakeTypedSecondsValid), as it will be stored;
    // nothing for a text that is no time, which changes nothing.
    std::optional<QString> editReaction(int lane, const QString& typed);
    std::optional<QString> editTakeOver(int lane, int leg, const QString& typed);
    // The false start: every lane's laps, places, reaction and take-overs are emptied and
    // its counter set to 1. Gives the timing records whose work this undid.
    QList<qint64> falseStart();

    // ---- places and order

    // Places from the reasons and times (equal times share a place: 1, 1, 3).
    void subSetJuni();
    // The lanes 1..10 in the order shown: lane order, or place order.
    const std::vector<int>& order() const { return m_order; }
    bool placeOrder() const { return m_placeOrder; }
    void setPlaceOrder(bool byPlace);

    // ---- flashing rows of a new record

    bool anyFlashing() const;
    void stopFlashing();

    // ---- saving (IntakeSave.cpp)

    bool changed() const;
    enum class Save {
        Saved,
        Declined,  // the operator said No: nothing written
        Failed,    // reported
        Ask,       // the operator answers `question` first; then the save is called again
    };
    struct SaveOutcome {
        Save result = Save::Saved;
        IntakeQuestion question;
        // A lane saved with a new record its marks did not show before: its row flashes.
        bool newRecord = false;
    };
    // Saves lane `lane` (0: every changed lane of the heat) in one transaction; nothing of
    // a heat whose meet is no longer open (told, Failed). When the
    // mark was refused at load it first asks (the outcome Ask) "この組は他の処理で編集中
    // でした。..."; inside the transaction it reads the lanes again and compares them with
    // what it loaded: a lane another writer changed meanwhile is written only after the
    // operator, shown the lanes, says so. The timing records of the saved lanes are
    // marked done in the journal in the same transaction.
    SaveOutcome save(int lane, TimingJournal* journal, const IntakeAnswers& answers = {});
    // The timing records applied and not saved, oldest first; the lanes forget them (the
    // screen gives them back to the queue when it closes without saving).
    QList<qint64> takeBackRecords();

private:
    void judgeFinal(int lane, const QString& time);
    void judgeSplit(int lane, const QString& time);
    void subSetNewRecMark(int lane, const QString& goalTime, const QString& splitTime);
    // The new records and ties of the lane's final time (`use` 0) or split (1) against
    // `lines`, as the intake writes them.
    NewRecordMarks marksOf(int lane, int use, const QString& time, const std::vector<NewRecLine>& lines) const;
    // Inside the save's write: the record marks the lane's save writes, judged from its
    // goal and split as shown against the records stored now, into its values (those of
    // laneWrite). The operator's choice of a mark stands while the judgement is the one
    // the lane showed.
    void judgeMarksAtWrite(int lane, const std::vector<NewRecLine>& lines, QVariantList& values) const;
    void subSetStdMark(int lane, const QString& time, bool split);
    void subSetQClass(int lane, const QString& time);
    void updatePlaces(int lane, bool goal, const QString& place);
    // The values the save writes into the lane's result columns, then its split (a Null
    // value: the column kept as stored).
    QVariantList laneValues(int lane) const;
    // The same as the lane was loaded: the lap count as stored.
    QVariantList laneValuesAsLoaded(int lane) const;
    void applyLap(IntakeLane& l, int slot, const QString& place, const QString& time);
    void applyGoal(IntakeLane& l, const QString& place, const QString& time);
    void applyTakeOver(IntakeLane& l, int leg, const QString& value);
    IntakeLane& laneRef(int lane) { return m_lanes[size_t(lane)]; }
    // False when the lanes could not be read (the error has been shown).
    bool GetKirokuData();
    // The lane of the row `rs` is on, as stored (its results and its entrant), into `l`.
    // DbError or ShownFailure when a look-up fails.
    void readLane(IntakeLane& l, const Recordset& rs) const;
    // The times of the lane as the meet holds them now (one read): a time column (the goal,
    // the laps, the reaction, a take-over) another writer changed since the load (or this
    // screen's last save) shows as stored, in the cells this screen has not written, and is
    // what the next save compares with; the records are judged against it. A column whose
    // cells this screen wrote where the other writer changed them too, and any other field
    // another writer changed (a status, a mark), stay as they were: the save asks about the
    // lane as one. The same read tells whether the meet open is still the one the heat was
    // loaded from.
    enum class StoreRead { Followed, MeetReplaced, Failed /* the error has been shown */ };
    StoreRead followStore(int lane);
    // The lane's record marks as stored (as loaded, or as the last save wrote them): each
    // drop-down offers them with the first chosen; a lane left without a mark stops
    // flashing.
    void marksAsStored(int lane);
    int laneOfBox(QChar digit) const;
    // The slot whose time the split column (中間記録) holds: a relay's first leg, any
    // 1500 m's 800 m; 0 for none.
    int splitColumnSlot() const;
    // The column that holds the cell's time apart from its lap (ゴール, 中間記録); "" for none.
    QString apartColumn(int cell) const;
    // The goal or split of the lane as its own column holds it when the heat was loaded or
    // last followed, shown as a time; "" for another cell, or a column without a time.
    QString storedApart(int lane, int cell) const;
    // A cell (IntakeCell) as a row of 記録マスター holds it, `value` giving its columns: the
    // goal and the split are one value with their lap slot, their own column first.
    QString rowCell(const std::function<QVariant(const QString&)>& value, int cell) const;
    // A column of the lane as this screen last saw it stored (loaded, followed or saved).
    QVariant seenValue(int lane, const QString& column) const;
    QString seenCell(int lane, int cell) const;
    // The cell shows what this screen changed and has not saved.
    bool cellPending(int lane, int cell) const;
    // What the save writes of the lane, in the order of its columns: what this screen
    // changed as it shows it, every other column as stored (Null: a column not the save's).
    QVariantList laneWrite(int lane) const;
    // Inside the save's write: the lane's times are stored as this screen shows them.
    bool laneStoredAsShown(int lane) const;
    // The save's question about another writer's change of the lanes saved: true on Yes.
    bool askToWriteOver(const GuardedSave& guarded, const QList<int>& lanes) const;

    const WriteMarkOwner& m_owner;
    bool m_loaded = false;
    QString m_meet;
    int m_eventNo = 0;
    int m_heat = 0;
    ProgSetting m_prog;
    GameSetting m_game;
    int m_laneCount = 0;
    int m_lapCount = 1;
    bool m_markHeld = false;
    bool m_markRefused = false;  // another holder had the heat's mark when it was taken
    qint32 m_markUid = 0;
    int m_markHeat = 0;
    bool m_resetReceived = false;  // bResetRcv
    bool m_dataReceived = false;   // bDataRcv
    std::array<IntakeLane, 11> m_lanes;
    std::vector<int> m_order;
    bool m_placeOrder = false;
    std::vector<NewRecLine> m_records;
    IntakeStandards m_standards;
    std::unique_ptr<BaselineRows> m_baseline;
    // What a save would have written of each lane as loaded or last saved: the columns
    // whose values differ from it are what the operator changed.
    std::array<QVariantList, 11> m_baselineShown;
};
