// The intake's taking of timing records without a window, on a meet as the program stores
// it: the guard of every cell a record writes (goals, laps, take-overs, the reaction), the
// questions about times the operator typed, and the records of a lane being typed.
#include <gtest/gtest.h>

#include <QFile>

#include <functional>
#include <optional>
#include <vector>

#include "meet/WriteMarks.h"
#include "online/intake/IntakeHeat.h"
#include "online/races/MeetIdentity.h"
#include "online/races/ReceivedRecords.h"
#include "online/intake/RecordIntake.h"
#include "online/races/TimingJournal.h"
#include "platform/db/MeetConnection.h"
#include "support/MeetFixture.h"
#include "support/ScriptedMsgBox.h"

namespace {

QString frame(const QString& fourteen) { return QChar(0x02) + fourteen + QChar(0x03); }
QString record(char box, const char* time8, char kind, char place = '1') {
    return frame(QStringLiteral("  %1%2 %3%4").arg(QChar(box)).arg(QChar(place)).arg(QString::fromLatin1(time8)).arg(QChar(kind)));
}
const QString kReset = frame(QStringLiteral(" R41  9:99.99G"));

// Event 1: 100 m in a 50 m pool (a lap in slot 2, the goal in slot 4), lane 3; event 3:
// 200 m (laps in slots 2, 4 and 6, the goal in 8), lane 5; event 5: a 4 x 100 m relay
// (a take-over after every second length), lane 2.
class RecordIntakeTest : public ::testing::Test {
protected:
    void SetUp() override {
        meet.touchPadPool(8);
        meet.addEvent({.uid = 1, .eventNumber = 1, .distance = QStringLiteral(" 100m"), .heats = 1})
            .addEvent({.uid = 2, .eventNumber = 3, .distance = QStringLiteral(" 200m"), .heats = 1})
            .addEvent({.uid = 3, .eventNumber = 5, .stroke = QStringLiteral("リレー"), .distance = QStringLiteral(" 400m"),
                       .heats = 1})
            .addSwimmer({.number = 101})
            .addSwimmer({.number = 102})
            .addTeam({.number = 201, .distance = QStringLiteral(" 400m"), .legs = {101, 102}})
            .addLane({.uid = 1, .heat = 1, .lane = 3, .swimmer = 101})
            .addLane({.uid = 2, .heat = 1, .lane = 5, .swimmer = 101})
            .addLane({.uid = 3, .heat = 1, .lane = 2, .swimmer = 201, .legs = {101, 102}});
        QFile::remove(TimingJournal::defaultPath());
    }
    void TearDown() override { heat.releaseMark(); }

    void open(int event) {
        records.done(heat.takeBackRecords());
        ASSERT_EQ(heat.load(event, 1).result, IntakeHeat::Load::Loaded);
        intake.loaded();
    }
    // Records received while the heat shows.
    void receive(const QList<QString>& texts) {
        for (const QString& t : texts) records.receive(t, intake.shown(), QStringLiteral("meet"));
    }
    // The heat takes what it may; every question is answered `answer` and kept.
    QStringList takeAll(bool answer) {
        QStringList asked;
        for (int n = 0; n < 100; ++n) {
            const RecordIntake::Step step = intake.next();
            if (step.kind == RecordIntake::Step::Nothing) break;
            if (step.kind == RecordIntake::Step::Ask) {
                asked << step.text;
                intake.answer(step, answer);
                continue;
            }
            const RecordOutcome out = heat.apply(step.item.record, step.item.id, {}, intake.rightsOf(step.item));
            EXPECT_NE(out.action, RecordOutcome::Guarded) << step.item.record.text.toStdString();
            if (out.action == RecordOutcome::Taken) records.take(step.item.id, out.applied);
            if (out.action == RecordOutcome::SetAside) records.setAside(step.item.id, out.reason, out.placed);
            intake.applied(step.item, out);
            if (out.action != RecordOutcome::Taken && out.action != RecordOutcome::SetAside) break;
        }
        return asked;
    }
    void store(int uid, int lane, const QString& column, const QString& value) {
        gdbMain.Execute(QStringLiteral("UPDATE 記録マスター SET %1 = ? WHERE UID = ? AND 組 = 1 AND 水路 = ?").arg(column),
                        {value, uid, lane});
    }

    MeetFixture meet;
    ScriptedMsgBox boxes;
    WriteMarkOwner owner;
    ReceivedRecords records;
    IntakeHeat heat{owner};
    RecordIntake intake{records, heat};
};

// A time the heat held before the race is written over only after the operator's Yes to
// one question for the race, naming the heat, the lanes, the cells and both times; No
// leaves the record named waiting and the times as they were. Goals, laps, take-overs and
// the reaction alike.
TEST_F(RecordIntakeTest, ATimeHeldBeforeTheRaceIsWrittenOverOnlyAfterAYes) {
    const QString lap50 = QString(9, u' ') + QStringLiteral("   30.12 ");
    struct Case {
        const char* name;
        int event;
        int uid;
        int lane;
        const char* column;
        QString stored;
        QList<QString> race;  // after its reset
        int cell;             // the cell asked about
        QString line;         // its line of the question
        QString written;      // the cell after Yes
        int waitingAfterNo;   // a lap takes its place; a record of a race that wrote here is set aside
    };
    const Case cases[] = {
        {"a goal", 1, 1, 3, "ゴール", QStringLiteral(" 1:01.11"), {record('3', "   59.00", 'G')}, 4,
         QStringLiteral("3水路 ゴール 1:01.11 → 59.00"), QStringLiteral("   59.00"), 1},
        {"a lap", 1, 1, 3, "ラップ１", lap50, {record('3', "   30.50", 'L')}, 2, QStringLiteral("3水路 50m 30.12 → 30.50"),
         QStringLiteral("   30.50"), 0},
        {"a take-over", 5, 3, 2, "引継ぎ１", QStringLiteral("  0.31"),
         {record('2', "   29.00", 'L'), record('2', " 1:01.00", 'L'), record('2', "   +0.25", 'K')}, 62,
         QStringLiteral("2水路 引継１ 0.31 → +0.25"), QStringLiteral(" +0.25"), 0},
        {"the reaction", 1, 1, 3, "リアクション", QStringLiteral(" 0.70"), {record('3', "   +0.65", 'J')}, 61,
         QStringLiteral("3水路 ﾘｱｸｼｮﾝ 0.70 → +0.65"), QStringLiteral("+0.65"), 1},
    };
    for (const bool yes : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (yes ? " Yes" : " No"));
            records.clear();
            store(c.uid, c.lane, QString::fromUtf8(c.column), c.stored);
            open(c.event);
            const QString before = heat.cellText(c.lane, c.cell);
            receive(QList<QString>{kReset} + c.race);
            const QStringList asked = takeAll(yes);
            ASSERT_EQ(asked.size(), 1) << asked.join(u'|').toStdString();
            EXPECT_EQ(asked[0], QStringLiteral("競技No.%1 1組の次のタイムは受信データと異なります。\r\n%2\r\n受信データで書き換えますか？")
                                    .arg(c.event)
                                    .arg(c.line));
            EXPECT_EQ(heat.cellText(c.lane, c.cell), yes ? c.written : before);
            // No: the record named is not asked about again: it waits, or it takes its place
            // (a lap), or it is set aside (its race wrote here). The reset and the lane's
            // records before it go in.
            EXPECT_EQ(records.queue().size(), yes ? 0 : c.waitingAfterNo);
            store(c.uid, c.lane, QString::fromUtf8(c.column), QString());
        }
    }
}

// The guard stands at the write itself: a record applied without the operator's word
// over a time the heat held writes nothing and waits; its own race's earlier write, while
// the cell still holds it, or the same time, needs no word.
TEST_F(RecordIntakeTest, TheHeatNeverWritesOverAHeldTimeWithoutTheOperatorsWord) {
    store(1, 3, QStringLiteral("ゴール"), QStringLiteral(" 1:01.11"));
    open(1);
    const TimingRecord goal = parseTimingRecord(record('3', "   59.00", 'G'));
    const RecordOutcome out = heat.apply(goal, 7, {}, {.race = 4});
    EXPECT_EQ(out.action, RecordOutcome::Guarded);
    EXPECT_EQ(heat.cellText(3, 4), QStringLiteral(" 1:01.11"));
    EXPECT_FALSE(heat.lane(3).changed);
    EXPECT_TRUE(heat.lane(3).records.isEmpty());
    // The race wrote the goal before the heat was loaded again (a move away and back), and
    // another terminal stored a time over it since: that time is asked about.
    TimingRaces races;
    races.noteWritten(4, {1, 1}, 3, 4, QStringLiteral("   58.00"));
    EXPECT_EQ(heat.apply(goal, 8, {}, {.race = 4, .races = &races}).action, RecordOutcome::Guarded);
    EXPECT_EQ(heat.cellText(3, 4), QStringLiteral(" 1:01.11"));
    // The cell still holds what the race wrote: the race's to write again.
    races.noteWritten(4, {1, 1}, 3, 4, QStringLiteral("1:01.11"));
    EXPECT_EQ(heat.apply(goal, 9, {}, {.race = 4, .races = &races}).action, RecordOutcome::Taken);
    EXPECT_EQ(heat.cellText(3, 4), QStringLiteral("   59.00"));
    // A later goal of the same race follows the goal it wrote.
    EXPECT_EQ(heat.apply(parseTimingRecord(record('3', "   59.10", 'G')), 10, {}, {.race = 4}).action,
              RecordOutcome::Taken);
    // Another race's asks first; the same time shown needs no word.
    EXPECT_EQ(heat.apply(parseTimingRecord(record('3', "   59.20", 'G')), 11, {}, {.race = 5}).action,
              RecordOutcome::Guarded);
    EXPECT_EQ(heat.apply(parseTimingRecord(record('3', "   59.10", 'G')), 12, {}, {.race = 5}).action,
              RecordOutcome::Taken);
    EXPECT_EQ(heat.lane(3).records, (QList<qint64>{9, 10, 12}));
}

// The operator's Yes lets a record write over the time the question named, and holds for
// those values: when the named cell changes before the record's turn comes (a time typed
// into it, the lane's lap count moved), the record is asked about again, naming what it
// would write over now, and No keeps that; a cell left as it was takes the record without
// a second word.
TEST_F(RecordIntakeTest, AYesHoldsForTheValuesItNamed) {
    const QString laps = QString(9, u' ') + QStringLiteral("   30.12 ") + QString(9, u' ') + QStringLiteral(" 1:01.00 ");
    struct Case {
        const char* name;
        std::function<void(IntakeHeat&)> meanwhile;  // between the Yes and the record's turn
        QStringList asked;                          // then, each answered No
        QString lap50, lap100;                      // lane 5 at the end
    };
    const Case cases[] = {
        {"nothing changed: taken", [](IntakeHeat&) {}, {}, QStringLiteral("   30.50"), QStringLiteral(" 1:01.00")},
        {"a time typed into the named cell",
         [](IntakeHeat& h) { ASSERT_TRUE(h.editLap(5, 2, QStringLiteral("30.20")).has_value()); },
         {QStringLiteral("5水路の入力タイム 30.20 と受信データのタイム 30.50 が異なります。\r\n受信データを取り込みますか？")},
         QStringLiteral("   30.20"), QStringLiteral(" 1:01.00")},
        {"the lane's lap count moved: the record would write another cell",
         [](IntakeHeat& h) { EXPECT_EQ(h.setLapCounter(5, QStringLiteral("2")), 2); },
         {QStringLiteral("競技No.3 1組の次のタイムは受信データと異なります。\r\n5水路 100m 1:01.00 → 30.50\r\n"
                         "受信データで書き換えますか？")},
         QStringLiteral("   30.12"), QStringLiteral(" 1:01.00")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        records.clear();
        store(2, 5, QStringLiteral("ラップ１"), laps);
        open(3);
        receive({kReset, record('5', "   30.50", 'L')});
        RecordIntake::Step step = intake.next();
        ASSERT_EQ(step.kind, RecordIntake::Step::Ask);
        EXPECT_EQ(step.text, QStringLiteral("競技No.3 1組の次のタイムは受信データと異なります。\r\n5水路 50m 30.12 → 30.50\r\n"
                                            "受信データで書き換えますか？"));
        intake.answer(step, true);
        // The reset is taken; the lap's turn comes at a later tick.
        step = intake.next();
        ASSERT_EQ(step.kind, RecordIntake::Step::Take);
        ASSERT_TRUE(step.item.record.isReset());
        const RecordOutcome out = heat.apply(step.item.record, step.item.id, {}, intake.rightsOf(step.item));
        records.take(step.item.id, out.applied);
        intake.applied(step.item, out);
        c.meanwhile(heat);
        EXPECT_EQ(takeAll(false), c.asked);
        EXPECT_EQ(heat.cellText(5, 2), c.lap50);
        EXPECT_EQ(heat.cellText(5, 4), c.lap100);
    }
    store(2, 5, QStringLiteral("ラップ１"), QString());
}

// The operator typed a cell of a lane while its records waited: every record that would
// write another time over it is asked about in turn, the lane's records followed in order
// as they would be taken; No to each keeps the typed time.
TEST_F(RecordIntakeTest, EveryRecordThatWouldWriteATypedCellIsAskedAbout) {
    const QString goal = record('3', "   57.66", 'G');
    const QString lap = record('3', "   30.50", 'L');
    const QString lastTouch = record('3', "   57.66", 'L');
    struct Case {
        const char* name;
        int event;
        QList<QString> taken;  // applied before the operator typed
        int cell;
        const char* typed;
        QList<QString> waiting;
        QList<int> asked;  // the waiting records asked about, from 1, each answered No
    };
    const Case cases[] = {
        {"a goal over the typed goal", 1, {}, 4, "57.55", {goal}, {1}},
        {"two goals: each asked", 1, {}, 4, "57.55", {goal, record('3', "   57.70", 'G')}, {1, 2}},
        {"the same time: no question", 1, {}, 4, "57.66", {goal}, {}},
        {"the same time in another form", 1, {}, 4, "57.66", {record('3', " 0:57.66", 'G')}, {}},
        {"the goal emptied", 1, {}, 4, "", {goal}, {1}},
        {"a reaction first", 1, {}, 4, "57.55", {record('3', "   +0.65", 'J'), goal}, {2}},
        {"a touch after the typed goal would be the goal", 1, {}, 4, "57.55", {lastTouch}, {1}},
        {"a second goal after the goal taken", 1, {goal}, 4, "57.55", {goal}, {1}},
        {"a lap over the typed lap", 1, {}, 2, "30.00", {lap}, {1}},
        {"the goal writes no typed lap", 1, {}, 2, "30.00", {goal}, {}},
        {"the lap taken: the last touch is the goal", 1, {lap}, 2, "30.00", {lastTouch}, {}},
        {"the second lap after the first", 3, {}, 4, "58.00", {record('5', "   30.10", 'L'), record('5', "   58.20", 'L')}, {2}},
        {"the first lap taken: the next writes the second", 3, {record('5', "   30.10", 'L')}, 4, "58.00",
         {record('5', "   58.20", 'L')}, {1}},
        {"the laps before the typed one only", 3, {}, 6, "1:30.00",
         {record('5', "   30.10", 'L'), record('5', "   58.20", 'L')}, {}},
        {"another lane's goal", 1, {}, 4, "57.55", {record('4', "   57.66", 'G')}, {}},
        {"a later race's goal too", 1, {}, 4, "57.55", {kReset, goal}, {2}},
        {"a time the heat sets aside writes nothing", 1, {}, 4, "57.55", {record('3', "   57.6x", 'G')}, {}},
        {"the reaction typed with the unit's seconds, without its sign", 1, {}, IntakeCell::kReaction, "0.65",
         {record('3', "   +0.65", 'J')}, {}},
        {"another reaction", 1, {}, IntakeCell::kReaction, "0.70", {record('3', "   +0.65", 'J')}, {1}},
        {"a take-over of the same seconds", 5, {record('2', "   29.00", 'L'), record('2', " 1:01.00", 'L')},
         IntakeCell::kTakeOver1, "0.25", {record('2', "   +0.25", 'K')}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        records.clear();
        open(c.event);
        const int lane = c.event == 1 ? 3 : c.event == 3 ? 5 : 2;
        // The race of the heat shown.
        receive(QList<QString>{kReset} + c.taken);
        EXPECT_TRUE(takeAll(true).isEmpty());
        const QString typed = QString::fromLatin1(c.typed);
        ASSERT_TRUE((c.cell == IntakeCell::kReaction      ? heat.editReaction(lane, typed)
                     : c.cell >= IntakeCell::kTakeOver1 ? heat.editTakeOver(lane, c.cell - IntakeCell::kTakeOver1 + 1, typed)
                                                        : heat.editLap(lane, c.cell, typed))
                        .has_value());
        ASSERT_TRUE(records.queue().isEmpty());
        receive(c.waiting);
        const qint64 base = records.queue().oldest() ? records.queue().oldest()->id : 0;
        QList<int> asked;
        for (int n = 0; n < 10; ++n) {
            const RecordIntake::Step step = intake.typedOver(lane, c.cell);
            if (step.kind != RecordIntake::Step::Ask) break;
            EXPECT_EQ(step.question, RecordIntake::Step::TypedOver);
            asked << int(step.named.value(0) - base + 1);
            intake.answer(step, false);
        }
        EXPECT_EQ(asked, c.asked);
    }
}

// No to a typed lap keeps it, and the record set aside still takes its place: the lane's
// later laps go to later cells, and the record is listed as set aside for the typed time.
TEST_F(RecordIntakeTest, ALapKeptOutOfATypedCellStillTakesItsPlace) {
    open(3);
    ASSERT_TRUE(heat.editLap(5, 2, QStringLiteral("30.00")).has_value());
    receive({kReset, record('5', "   30.12", 'L'), record('5', " 1:02.00", 'L'), record('5', " 1:33.00", 'L'),
             record('5', " 2:04.00", 'G')});
    const RecordIntake::Step asked = intake.typedOver(5, 2);
    ASSERT_EQ(asked.kind, RecordIntake::Step::Ask);
    EXPECT_EQ(asked.text, QStringLiteral("5水路の入力タイム 30.00 と受信データのタイム 30.12 が異なります。\r\n受信データを取り込みますか？"));
    const qint64 keptOut = asked.named.value(0);
    intake.answer(asked, false);
    EXPECT_EQ(intake.typedOver(5, 2).kind, RecordIntake::Step::Nothing);
    EXPECT_TRUE(takeAll(true).isEmpty());
    EXPECT_EQ(heat.lane(5).laps[2], QStringLiteral("   30.00"));
    EXPECT_EQ(heat.lane(5).laps[4], QStringLiteral(" 1:02.00"));
    EXPECT_EQ(heat.lane(5).laps[6], QStringLiteral(" 1:33.00"));
    EXPECT_EQ(heat.lane(5).laps[8], QStringLiteral(" 2:04.00"));
    EXPECT_TRUE(records.queue().isEmpty());
    // It holds its place with the lane, as the lane's other records do, until the lane is
    // saved; then it is set aside.
    QStringList holding;
    for (const TimingJournal::Entry& e : records.journal()->waiting())
        if (!e.reason.isEmpty()) holding << QString::number(e.id) + u' ' + e.reason;
    EXPECT_EQ(holding, QStringList{QString::number(keptOut) + QStringLiteral(" 入力タイム優先")});
    EXPECT_TRUE(records.journal()->setAsideOn(QDate::currentDate()).isEmpty());
    ASSERT_EQ(heat.save(5, records.journal()).result, IntakeHeat::Save::Saved);
    const QList<TimingJournal::Entry> aside = records.journal()->setAsideOn(QDate::currentDate());
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(aside[0].id, keptOut);
    EXPECT_EQ(aside[0].reason, QStringLiteral("入力タイム優先"));
    EXPECT_TRUE(records.journal()->waiting().isEmpty());
}

// A lap set aside for its time takes its place and stays with its lane until the lane is
// saved: given back unsaved (the intake closed with No), it comes back into the queue and
// takes its place again when the heat is loaded again, and the next lap goes to the next
// cell; saved with its lane, it is listed as set aside, once.
TEST_F(RecordIntakeTest, ALapSetAsideHoldsItsPlaceUntilItsLaneIsSaved) {
    open(3);
    receive({kReset, record('5', "   3x.12", 'L')});
    EXPECT_TRUE(takeAll(true).isEmpty());
    EXPECT_EQ(heat.lane(5).lapNo, 2);
    ASSERT_EQ(records.journal()->waiting().size(), 1);
    EXPECT_EQ(records.journal()->waiting()[0].reason, QStringLiteral("タイムエラー"));
    records.giveBack(heat.takeBackRecords());
    ASSERT_EQ(records.queue().size(), 1);
    ASSERT_EQ(heat.load(3, 1).result, IntakeHeat::Load::Loaded);
    intake.loaded();
    EXPECT_EQ(heat.lane(5).lapNo, 1);
    receive({record('5', " 1:02.00", 'L')});
    EXPECT_TRUE(takeAll(true).isEmpty());
    EXPECT_TRUE(heat.lane(5).laps[2].isEmpty());
    EXPECT_EQ(heat.lane(5).laps[4], QStringLiteral(" 1:02.00"));
    EXPECT_EQ(heat.lane(5).lapNo, 3);
    ASSERT_EQ(heat.save(5, records.journal()).result, IntakeHeat::Save::Saved);
    const QList<TimingJournal::Entry> aside = records.journal()->setAsideOn(QDate::currentDate());
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(aside[0].reason, QStringLiteral("タイムエラー"));
    EXPECT_TRUE(records.journal()->waiting().isEmpty());
}

// A No to a time stored before the race keeps the lane it named and nothing more: the
// race's records for lanes that hold nothing are taken without a word, the declined record
// of the race the heat let in is set aside, and neither taking again (取込開始) nor the heat
// loaded again asks about the declined lane.
TEST_F(RecordIntakeTest, ANoKeepsTheLaneItNamedAndTheHeatTakesTheRestOfItsRace) {
    store(1, 3, QStringLiteral("ゴール"), QStringLiteral(" 1:01.11"));
    open(1);
    receive({kReset, record('3', "   59.00", 'G')});
    EXPECT_EQ(takeAll(false), QStringList{QStringLiteral("競技No.1 1組の次のタイムは受信データと異なります。\r\n"
                                                         "3水路 ゴール 1:01.11 → 59.00\r\n受信データで書き換えますか？")});
    receive({record('4', "   59.50", 'G'), record('5', "   59.60", 'G')});
    EXPECT_TRUE(takeAll(false).isEmpty());
    EXPECT_EQ(heat.cellText(4, 4), QStringLiteral("   59.50"));
    EXPECT_EQ(heat.cellText(5, 4), QStringLiteral("   59.60"));
    EXPECT_EQ(heat.cellText(3, 4), QStringLiteral(" 1:01.11"));
    EXPECT_EQ(records.queue().size(), 0);
    intake.resume();
    EXPECT_TRUE(takeAll(true).isEmpty());
    open(1);
    EXPECT_TRUE(takeAll(true).isEmpty());
    EXPECT_EQ(heat.cellText(3, 4), QStringLiteral(" 1:01.11"));
    EXPECT_EQ(records.queue().size(), 0);
}

// While the operator types a lane's cell, that lane's records wait and the other lanes'
// are taken in their order; no later race goes past a waiting record.
TEST_F(RecordIntakeTest, ARecordForTheLaneBeingTypedWaitsAndNoLaterRaceGoesPastIt) {
    const QString lane2 = record('2', "   57.66", 'G');
    const QString lane3 = record('3', "   58.10", 'G');
    struct Case {
        const char* name;
        QList<QString> queue;
        int laneTyped;
        int next;  // the record taken next, from 1; 0: none
    };
    const Case cases[] = {
        {"nothing typed: the oldest", {lane2, lane3}, 0, 1},
        {"the typed lane's record waits", {lane2, lane3}, 2, 2},
        {"another lane typed: the oldest", {lane2, lane3}, 3, 1},
        {"every record waits", {lane2, lane2}, 2, 0},
        {"no later race past a waiting record", {lane2, kReset, lane3}, 2, 0},
        {"a reset first is taken", {kReset, lane2}, 2, 1},
        {"an empty queue", {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        records.clear();
        open(1);
        receive({kReset});
        EXPECT_TRUE(takeAll(true).isEmpty());
        receive(c.queue);
        const qint64 base = records.queue().oldest() ? records.queue().oldest()->id : 0;
        const RecordIntake::Step step = intake.next(c.laneTyped);
        EXPECT_EQ(step.kind == RecordIntake::Step::Take ? int(step.item.id - base + 1) : 0, c.next);
    }
}

}  // namespace
