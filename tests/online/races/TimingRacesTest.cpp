// The races of the timing unit and where their records go: which race each record joins
// and where it belongs as it is received (the meet and heat shown when its race's first
// frame began to arrive), and then, with the intake's taking (RecordIntake) on a meet as
// the program stores it, which heat takes what, which questions come, and what a Yes and
// a No do.
#include <gtest/gtest.h>

#include <QFile>
#include <QScopedValueRollback>

#include <functional>
#include <optional>
#include <vector>

#include "maintenance/DataInitialisation.h"
#include "meet/WriteMarks.h"
#include "online/intake/IntakeHeat.h"
#include "online/races/MeetIdentity.h"
#include "online/races/ReceivedRecords.h"
#include "online/intake/RecordIntake.h"
#include "online/races/TimingJournal.h"
#include "online/races/TimingRaces.h"
#include "online/link/TimingRecord.h"
#include "platform/db/MeetConnection.h"
#include "shell/AppGlobals.h"
#include "support/MeetFixture.h"
#include "support/ScriptedMsgBox.h"

namespace {

constexpr RaceHeat k11{1, 1};
constexpr RaceHeat k12{1, 2};
constexpr RaceHeat k31{3, 1};

QString frame(const QString& fourteen) { return QChar(0x02) + fourteen + QChar(0x03); }
const QString kReset = frame(QStringLiteral(" R41  9:99.99G"));
QString touch(char box, const char* time8, char kind) {
    return frame(
        QStringLiteral("  %1%2 %3%4").arg(QChar(box)).arg(QChar(box)).arg(QString::fromLatin1(time8)).arg(QChar(kind)));
}
QString goal(char box, const char* time8) { return touch(box, time8, 'G'); }

RecordPlace at(const RaceHeat& heat, const QString& meet = QStringLiteral("M")) { return {meet, heat}; }

// ---------------------------------------------------------------- the races alone

// Each record received joins a race (a reset begins the next one); its place is its race's,
// decided by what was shown as the race's first frame began to arrive.
TEST(TimingRacesTest, EachRecordJoinsItsRaceAndTakesTheRacesPlace) {
    struct Received {
        bool reset;
        RecordPlace shown;
    };
    struct Case {
        const char* name;
        std::vector<Received> received;
        std::vector<qint64> races;             // the race each joined
        std::vector<RecordPlace> places;       // and where it belongs
    };
    const Case cases[] = {
        {"the first record of all begins a race, where it was shown",
         {{false, at(k11)}, {false, at(k12)}, {false, {}}},
         {1, 1, 1},
         {at(k11), at(k11), at(k11)}},
        {"a reset begins the next race, the heat shown then its heat: moving on changes nothing",
         {{true, at(k11)}, {false, at(k11)}, {false, at(k12)}, {true, at(k12)}, {false, at(k31)}},
         {1, 1, 1, 2, 2},
         {at(k11), at(k11), at(k11), at(k12), at(k12)}},
        {"no intake open at the reset: a race of none, whatever shows later",
         {{true, {}}, {false, at(k12)}, {true, at(k31)}},
         {1, 1, 2},
         {{}, {}, at(k31)}},
        {"the meet is the race's too",
         {{true, at(k11, QStringLiteral("A"))}, {false, at(k11, QStringLiteral("B"))}},
         {1, 1},
         {at(k11, QStringLiteral("A")), at(k11, QStringLiteral("A"))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimingRaces races;
        std::vector<qint64> joined;
        std::vector<RecordPlace> places;
        for (const Received& r : c.received) {
            joined.push_back(races.receive(r.reset, r.shown, QStringLiteral("name")));
            places.push_back(races.race(joined.back())->place);
        }
        EXPECT_EQ(joined, c.races);
        EXPECT_EQ(places, c.places);
    }
}

// A race moved (the operator's Yes, or a heat that took a race of none) takes its later
// records there; what it wrote into a cell is known in that heat only, the last it wrote.
TEST(TimingRacesTest, AMovedRaceTakesItsLaterRecordsAlongAndKnowsWhatItWrote) {
    TimingRaces races;
    const qint64 race = races.receive(true, {});
    EXPECT_TRUE(races.moveTo(race, at(k12), QStringLiteral("Riri01.mdb")));
    EXPECT_FALSE(races.moveTo(race, at(k12), QStringLiteral("Riri01.mdb")));
    EXPECT_EQ(races.receive(false, at(k11)), race);
    EXPECT_EQ(races.race(race)->place, at(k12));
    EXPECT_EQ(races.race(race)->meetName, QStringLiteral("Riri01.mdb"));
    races.noteWritten(race, k12, 3, 4, QStringLiteral("   59.00"));
    EXPECT_EQ(races.wrote(race, k12, 3, 4), QStringLiteral("   59.00"));
    races.noteWritten(race, k12, 3, 4, QStringLiteral("   59.10"));
    EXPECT_EQ(races.wrote(race, k12, 3, 4), QStringLiteral("   59.10"));
    EXPECT_EQ(races.wrote(race, k11, 3, 4), std::nullopt);
    EXPECT_EQ(races.wrote(race + 1, k12, 3, 4), std::nullopt);
    EXPECT_EQ(races.wrote(0, k12, 3, 4), std::nullopt);
}

// Started again after a crash, with the races the journal kept: the race going on goes on
// in its place, and the next reset begins the race after the last.
TEST(TimingRacesTest, RestoredRacesGoOnAsTheyWere) {
    TimingRaces races;
    races.restore({{4, true, at(k12), QStringLiteral("x")}, {2, true, at(k11), QStringLiteral("x")}, {5, true, {}, {}}});
    EXPECT_EQ(races.current(), 5);
    EXPECT_EQ(races.receive(false, at(k31)), 5);  // no reset since: the race going on
    EXPECT_EQ(races.race(5)->place, RecordPlace{});
    EXPECT_EQ(races.race(2)->place, at(k11));
    EXPECT_EQ(races.receive(true, at(k31)), 6);
    TimingRaces fresh;
    fresh.restore({});
    EXPECT_EQ(fresh.receive(false, {}), 1);
    EXPECT_FALSE(fresh.race(1)->fromReset);
}

// ---------------------------------------------------------------- which heat takes what

// A meet of event 1 (heats 1 and 2) and event 3, lanes 3 and 4 entered; the records as the
// link receives them, and the intake's taking on the heat loaded.
class RaceTakingTest : public ::testing::Test {
protected:
    void SetUp() override {
        meet.addEvent({.uid = 1, .eventNumber = 1, .distance = QStringLiteral(" 100m"), .heats = 2})
            .addEvent({.uid = 2, .eventNumber = 3, .distance = QStringLiteral(" 200m"), .heats = 1})
            .addSwimmer({.number = 101})
            .addSwimmer({.number = 102});
        setUpHeats(101, 102);
        self = MeetIdentity::settle().identity;
    }
    // The pool and the lanes of the heats: 1-1's lanes 3 and 4 take the swimmers given.
    void setUpHeats(int lane3, int lane4) {
        meet.touchPadPool(8);
        meet.addLane({.uid = 1, .heat = 1, .lane = 3, .swimmer = lane3})
            .addLane({.uid = 1, .heat = 1, .lane = 4, .swimmer = lane4})
            .addLane({.uid = 1, .heat = 2, .lane = 3, .swimmer = 101})
            .addLane({.uid = 1, .heat = 2, .lane = 4, .swimmer = 102});
    }
    // The meet initialised anew, keeping every table it may keep (the programme, the
    // swimmers), and its heats set up again, 1-1 with its swimmers the other way round.
    void initialiseAnew() {
        const QScopedValueRollback path(gsMdbPath, meet.path());
        DataInitChoice keepAll;
        keepAll.mode = DataInitChoice::ChosenData;
        ASSERT_EQ(runDataInit(keepAll, QStringLiteral("春季大会")).result, DataInitOutcome::Done);
        setUpHeats(102, 101);
        self = MeetIdentity::settle().identity;  // the meet open now, for what is received from here on
    }

    MeetFixture meet;
    ScriptedMsgBox boxes;
    WriteMarkOwner owner;
    QString self;
};

// One step of a case.
struct Act {
    enum Kind { Receive, Open, Take, Save, Store, Initialise } kind;
    QString text;                       // Receive: the record; Store: the goal stored
    std::optional<RaceHeat> shown;      // Receive: the heat shown (none: no intake); Open: the heat
    enum Meet { Self, Other, None } meet = Self;  // Receive: the meet open
    std::vector<bool> answers;          // Take: the answers, in turn
    std::vector<QString> during;        // Take: records received while the first question stands
    int lane = 0;                       // Store: the lane of 1-1
};
Act receive(const QString& text, std::optional<RaceHeat> shown) { return {Act::Receive, text, shown}; }
Act receiveElsewhere(const QString& text) { return {Act::Receive, text, k11, Act::Other}; }
Act receiveWithoutMeet(const QString& text) { return {Act::Receive, text, std::nullopt, Act::None}; }
Act open(RaceHeat heat) { return {Act::Open, {}, heat}; }
Act take(std::vector<bool> answers = {}, std::vector<QString> during = {}) {
    return {Act::Take, {}, {}, Act::Self, std::move(answers), std::move(during)};
}
// The intake saves the heat shown.
Act save() { return {Act::Save}; }
// Another terminal stores a goal in a lane of 1-1.
Act storeElsewhere(int lane, const QString& time) { return {Act::Store, time, {}, Act::Self, {}, {}, lane}; }

struct TakingCase {
    const char* name;
    std::vector<std::pair<int, QString>> stored;  // lane of 1-1 and its stored goal
    std::vector<Act> acts;
    QStringList asked;                  // the questions, in turn
    QStringList taken;                  // "1-2:3 59.00": the heat, the lane and the goal it took
    int waiting;                        // records still waiting at the end (a declined record of a
                                        // race its heat let in is set aside, not waiting)
};

TEST_F(RaceTakingTest, EachRaceGoesToItsHeatAndEveryQuestionTakesWhatItNamed) {
    const QString elsewhere = QStringLiteral("another meet");
    const TakingCase cases[] = {
        {"the heat shown at the race's first frame takes it; another asks, and No takes nothing",
         {},
         {receive(kReset, k11), receive(goal('3', "   59.00"), k12), open(k12), take({false}), open(k11), take()},
         {QStringLiteral("競技No.1 1組の受信データが2件あります。\r\nこの組に取り込みますか？")},
         {QStringLiteral("1-1:3    59.00")},
         0},
        {"a meet initialised anew: the records of the meet it was wait, never written, nor asked about",
         {},
         {receive(kReset, k11), receive(goal('3', "   59.00"), k11), {Act::Initialise}, open(k11), take()},
         {},
         {},
         2},
        {"no intake open: the heat opened takes the race without a word when its lanes hold nothing",
         {},
         {receive(kReset, std::nullopt), receive(goal('3', "   59.00"), std::nullopt), open(k12), take(),
          receive(goal('4', "   59.50"), k11), take()},
         {},
         {QStringLiteral("1-2:3    59.00"), QStringLiteral("1-2:4    59.50")},
         0},
        {"no intake open: a heat holding times in those lanes asks once, naming them; No leaves their goals",
         {{3, QStringLiteral(" 1:01.11")}, {4, QStringLiteral(" 1:01.22")}},
         {receive(kReset, std::nullopt), receive(goal('3', "   59.00"), std::nullopt),
          receive(goal('4', "   59.50"), std::nullopt), open(k11), take({false})},
         {QStringLiteral("競技No.1 1組の次のタイムは受信データと異なります。\r\n3水路 ゴール 1:01.11 → 59.00\r\n"
                         "4水路 ゴール 1:01.22 → 59.50\r\n受信データで書き換えますか？")},
         {},
         2},
        {"the same, Yes: the times are written over",
         {{3, QStringLiteral(" 1:01.11")}},
         {receive(kReset, std::nullopt), receive(goal('3', "   59.00"), std::nullopt), open(k11), take({true})},
         {QStringLiteral("競技No.1 1組の次のタイムは受信データと異なります。\r\n3水路 ゴール 1:01.11 → 59.00\r\n"
                         "受信データで書き換えますか？")},
         {QStringLiteral("1-1:3    59.00")},
         0},
        {"a record of another meet is never written, nor asked about",
         {},
         {receiveElsewhere(kReset), receiveElsewhere(goal('3', "   59.00")), open(k11), take()},
         {},
         {},
         2},
        {"after a No the shown heat goes on with its own race",
         {},
         {receive(kReset, k11), receive(goal('3', "   58.00"), k11), receive(kReset, k12),
          receive(goal('4', "   57.00"), k12), open(k12), take({false}), take()},
         {QStringLiteral("競技No.1 1組の受信データが2件あります。\r\nこの組に取り込みますか？")},
         {QStringLiteral("1-2:4    57.00")},
         2},
        {"a Yes takes what it named; a record that came meanwhile is asked about with its own count, "
         "and one after the Yes follows the race",
         {},
         {receive(kReset, k11), receive(goal('3', "   58.00"), k11), open(k12),
          take({true, true}, {goal('4', "   58.40")}), receive(goal('5', "   58.50"), k11), take()},
         {QStringLiteral("競技No.1 1組の受信データが2件あります。\r\nこの組に取り込みますか？"),
          QStringLiteral("競技No.1 1組の受信データが1件あります。\r\nこの組に取り込みますか？")},
         {QStringLiteral("1-2:3    58.00"), QStringLiteral("1-2:4    58.40"), QStringLiteral("1-2:5    58.50")},
         0},
        {"a race whose heat is no longer in the programme is asked about as such, naming both heats",
         {},
         {receive(kReset, RaceHeat{9, 1}), receive(goal('3', "   58.00"), RaceHeat{9, 1}), open(k11), take({false})},
         {QStringLiteral("競技No.9 1組の受信データが2件あります。\r\n競技No.9 1組はプログラムにありません。\r\n"
                         "競技No.1 1組に取り込みますか？")},
         {},
         2},
        {"a race received with no meet open is asked about as such; No leaves it",
         {},
         {receiveWithoutMeet(kReset), receiveWithoutMeet(goal('3', "   59.00")), open(k11), take({false})},
         {QStringLiteral("大会を開いていない間の受信データが2件あります。\r\nこの組に取り込みますか？")},
         {},
         2},
        {"the same, Yes: the heat takes it, asking about its stored times as about any race's",
         {{4, QStringLiteral(" 1:01.22")}},
         {receiveWithoutMeet(kReset), receiveWithoutMeet(goal('3', "   59.00")), receiveWithoutMeet(goal('4', "   59.50")),
          open(k11), take({true, true})},
         {QStringLiteral("大会を開いていない間の受信データが3件あります。\r\nこの組に取り込みますか？"),
          QStringLiteral("競技No.1 1組の次のタイムは受信データと異なります。\r\n4水路 ゴール 1:01.22 → 59.50\r\n"
                         "受信データで書き換えますか？")},
         {QStringLiteral("1-1:3    59.00"), QStringLiteral("1-1:4    59.50")},
         0},
        {"a race of another meet received with no intake open is never written",
         {},
         {{Act::Receive, kReset, std::nullopt, Act::Other}, {Act::Receive, goal('3', "   59.00"), std::nullopt, Act::Other},
          open(k11), take()},
         {},
         {},
         2},
        {"another terminal stored a goal after the heat was loaded: asked at the write; No is not asked again",
         {},
         {receive(kReset, k11), receive(goal('3', "   59.00"), k11), open(k11), storeElsewhere(3, QStringLiteral(" 1:00.50")),
          take({false}), open(k11), take()},
         {QStringLiteral("競技No.1 1組の次のタイムは受信データと異なります。\r\n3水路 ゴール 1:00.50 → 59.00\r\n"
                         "受信データで書き換えますか？")},
         {},
         1},
        {"the race wrote a goal the heat did not save, and another terminal stored one there since: asked",
         {},
         {receive(kReset, k11), receive(goal('3', "   59.00"), k11), open(k11), take(),
          storeElsewhere(3, QStringLiteral(" 1:00.50")), open(k11), take({false})},
         {QStringLiteral("競技No.1 1組の次のタイムは受信データと異なります。\r\n3水路 ゴール 1:00.50 → 59.00\r\n"
                         "受信データで書き換えますか？")},
         {QStringLiteral("1-1:3    59.00")},
         0},
        {"another terminal corrected the goal the race saved: the race's next goal there is asked about",
         {},
         {receive(kReset, k11), receive(goal('3', "   59.00"), k11), open(k11), take(), save(),
          storeElsewhere(3, QStringLiteral(" 1:00.50")), open(k11), receive(goal('3', "   59.10"), k11), take({false})},
         {QStringLiteral("競技No.1 1組の次のタイムは受信データと異なります。\r\n3水路 ゴール 1:00.50 → 59.10\r\n"
                         "受信データで書き換えますか？")},
         {QStringLiteral("1-1:3    59.00")},
         0},
        {"the race's saved goal untouched: its next goal there follows it without a word",
         {},
         {receive(kReset, k11), receive(goal('3', "   59.00"), k11), open(k11), take(), save(), open(k11),
          receive(goal('3', "   59.10"), k11), take()},
         {},
         {QStringLiteral("1-1:3    59.00"), QStringLiteral("1-1:3    59.10")},
         0},
        {"a Yes followed by a No: the Yes takes what it named, the No keeps its lane",
         {{3, QStringLiteral(" 1:01.11")}, {4, QStringLiteral(" 1:01.22")}},
         {receive(kReset, std::nullopt), receive(goal('3', "   59.00"), std::nullopt), open(k11),
          take({true, false}, {goal('4', "   59.50")})},
         {QStringLiteral("競技No.1 1組の次のタイムは受信データと異なります。\r\n3水路 ゴール 1:01.11 → 59.00\r\n"
                         "受信データで書き換えますか？"),
          QStringLiteral("競技No.1 1組の次のタイムは受信データと異なります。\r\n4水路 ゴール 1:01.22 → 59.50\r\n"
                         "受信データで書き換えますか？")},
         {QStringLiteral("1-1:3    59.00")},
         0},
        {"a lap set aside for its time still takes its place: the next touch is the goal",
         {},
         {receive(kReset, k11), receive(touch('3', "   30.0x", 'L'), k11), receive(touch('3', " 1:02.00", 'L'), k11),
          open(k11), take()},
         {},
         {QStringLiteral("1-1:3  1:02.00")},
         0},
    };
    for (const TakingCase& c : cases) {
        SCOPED_TRACE(c.name);
        gdbMain.Execute(QStringLiteral("UPDATE 記録マスター SET ゴール = '', ラップ１ = '', LapCount = 0"));
        for (const auto& [lane, time] : c.stored)
            gdbMain.Execute(QStringLiteral("UPDATE 記録マスター SET ゴール = ? WHERE UID = 1 AND 組 = 1 AND 水路 = ?"),
                            {time, lane});
        QFile::remove(TimingJournal::defaultPath());
        ReceivedRecords records;
        IntakeHeat heat(owner);
        RecordIntake intake(records, heat);
        QStringList asked, taken;
        const auto receiveOne = [&](const Act& a) {
            RecordPlace shown;
            if (a.meet != Act::None) shown = {a.meet == Act::Other ? elsewhere : self, a.shown};
            records.receive(a.text, shown, QStringLiteral("meet"));
        };
        for (const Act& a : c.acts) {
            if (a.kind == Act::Receive) receiveOne(a);
            if (a.kind == Act::Initialise) initialiseAnew();
            if (a.kind == Act::Open) {
                records.giveBack(heat.takeBackRecords());
                ASSERT_EQ(heat.load(a.shown->eventNo, a.shown->heat).result, IntakeHeat::Load::Loaded);
                intake.loaded();
            }
            if (a.kind == Act::Save) ASSERT_EQ(heat.save(0, records.openJournal()).result, IntakeHeat::Save::Saved);
            if (a.kind == Act::Store) {
                Workspace ws;
                Database terminal = meet.openSecondTerminal(ws);
                terminal.Execute(QStringLiteral("UPDATE 記録マスター SET ゴール = ? WHERE UID = 1 AND 組 = 1 AND 水路 = ?"),
                                 {a.text, a.lane});
                terminal.Close();
            }
            if (a.kind != Act::Take) continue;
            size_t answered = 0;
            for (int n = 0; n < 50; ++n) {
                const RecordIntake::Step step = intake.next();
                if (step.kind == RecordIntake::Step::Nothing) break;
                if (step.kind == RecordIntake::Step::Ask) {
                    asked << step.text;
                    if (answered == 0)
                        for (const QString& text : a.during) records.receive(text, at(k12, self), QStringLiteral("meet"));
                    ASSERT_LT(answered, a.answers.size()) << step.text.toStdString();
                    intake.answer(step, a.answers[answered++]);
                    continue;
                }
                const RecordOutcome out = heat.apply(step.item.record, step.item.id, {}, intake.rightsOf(step.item));
                // Judged on the lane as stored now, the record may wait for a question first.
                if (out.action == RecordOutcome::Guarded) continue;
                ASSERT_TRUE(out.action == RecordOutcome::Taken || out.action == RecordOutcome::SetAside);
                if (out.action == RecordOutcome::Taken) records.take(step.item.id, out.applied);
                if (out.action == RecordOutcome::SetAside) records.setAside(step.item.id, out.reason, out.placed);
                intake.applied(step.item, out);
                if (out.applied && out.goal)
                    taken << QStringLiteral("%1-%2:%3 %4").arg(heat.eventNo()).arg(heat.heat()).arg(out.lane).arg(
                                 heat.lane(out.lane).time);
            }
            EXPECT_EQ(answered, a.answers.size());
        }
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(taken, c.taken);
        EXPECT_EQ(records.queue().size(), c.waiting);
        heat.releaseMark();
    }
}

}  // namespace
