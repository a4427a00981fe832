// The intake heat without a window: loading, timing records, corrections, places and
// saving, against a meet file as the program stores it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "meet/BaselineRows.h"
#include "online/intake/IntakeHeat.h"
#include "online/screens/IntakeLayout.h"
#include "online/races/TimingJournal.h"
#include "online/link/TimingRecord.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "meet/WriteMarks.h"
#include "support/MeetFixture.h"
#include "support/ScriptedMsgBox.h"
#include "support/StatementTrap.h"
#include "common/AgesAndClasses.h"
#include "common/CodeTables.h"
#include "common/ShiftJisText.h"

namespace {

// A record of the queue: STX, the 14 characters and ETX.
QString record(char box, char place, const char* time8, char kind) {
    return QStringLiteral("\x02  %1%2 %3%4\x03").arg(QChar(box)).arg(QChar(place)).arg(QString::fromLatin1(time8)).arg(QChar(kind));
}

// The same record as the link's receipt reads it.
TimingRecord timing(char box, char place, const char* time8, char kind) {
    return parseTimingRecord(record(box, place, time8, kind));
}

const QString kOtherHolderQuestion = QStringLiteral(
    "この組は他の処理で編集中でした。このまま登録を行うと\r\n以前の登録がキャンセルされる可能性があります。\r\nここでの登録を行いますか？");

class IntakeHeatTest : public ::testing::Test {
protected:
    void SetUp() override {
        meet.touchPadPool(8);
        meet.addEvent({.uid = 1, .eventNumber = 1, .distance = QStringLiteral(" 100m"), .heats = 2})
            .addEvent({.uid = 2, .eventNumber = 3, .distance = QStringLiteral(" 200m"), .heats = 1})
            .addEvent({.uid = 4, .eventNumber = 4, .distance = QStringLiteral("  50m"), .heats = 1})
            .addSwimmer({.number = 101, .name = QStringLiteral("山田太郎")})
            .addSwimmer({.number = 102, .name = QStringLiteral("鈴木次郎")})
            .addLane({.uid = 1, .heat = 1, .lane = 3, .swimmer = 101})
            .addLane({.uid = 1, .heat = 1, .lane = 4, .swimmer = 102})
            .addLane({.uid = 2, .heat = 1, .lane = 5, .swimmer = 101})
            .addLane({.uid = 4, .heat = 1, .lane = 2, .swimmer = 102});
    }

    QVariant stored(int uid, int heat, int lane, const QString& column) {
        Recordset rs = gdbMain.OpenRecordset(
            QStringLiteral("SELECT * FROM 記録マスター WHERE UID = ? AND 組 = ? AND 水路 = ?"), {uid, heat, lane},
            dbOpenSnapshot);
        return rs.Eof() ? QVariant() : rs.value(column);
    }
    qint64 rows(int uid) {
        Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM 記録マスター WHERE UID = ?"), {uid},
                                             dbOpenSnapshot);
        return rs.Fields(0).Value().toLongLong();
    }
    std::unique_ptr<IntakeHeat> loaded(int event, int heatNo) {
        auto h = std::make_unique<IntakeHeat>(owner);
        EXPECT_EQ(h->load(event, heatNo).result, IntakeHeat::Load::Loaded);
        return h;
    }

    MeetFixture meet;
    ScriptedMsgBox boxes;
    WriteMarkOwner owner;
};

TEST_F(IntakeHeatTest, LoadsTheLanesOfTheRoundWithTheirEntrantsAndResults) {
    gdbMain.Execute(QStringLiteral("UPDATE 記録マスター SET LapCount = 2, ラップ１ = ?, 事由入力ステータス = 2,"
                                   " 事由表示 = 1 WHERE UID = 1 AND 組 = 1 AND 水路 = 3"),
                    {QString(9, u' ') + QStringLiteral("   30.12 ")});
    auto h = loaded(1, 1);
    EXPECT_EQ(h->laneCount(), 8);
    EXPECT_EQ(h->lapCount(), 2);
    EXPECT_TRUE(h->slotShown(2));
    EXPECT_TRUE(h->slotShown(4));
    EXPECT_FALSE(h->slotShown(1));
    EXPECT_TRUE(h->caption().startsWith(QStringLiteral("競技No.1  ")));
    EXPECT_TRUE(h->caption().endsWith(QStringLiteral("1組  ／ 2組")));
    EXPECT_EQ(h->lane(3).entrant.name, QStringLiteral("山田太郎"));
    EXPECT_EQ(h->lane(3).laps[2], QStringLiteral("   30.12"));
    EXPECT_EQ(h->lane(3).lapNo, 2);
    EXPECT_EQ(h->lane(3).distance, QStringLiteral("50m"));
    EXPECT_EQ(h->lane(3).reason, 2);
    EXPECT_EQ(h->lane(7).lapNo, 1);
    EXPECT_TRUE(h->markHeld());
    EXPECT_FALSE(h->changed());
    EXPECT_TRUE(boxes.shown().empty());
}

// The moves between heats cross events; at either end the heat goes nowhere and has a
// notice for the screen to show, showing nothing itself.
TEST_F(IntakeHeatTest, MovesCrossEventsAndTellTheEndsAsNotices) {
    struct Case {
        int event, heat;
        bool back;
        std::optional<std::pair<int, int>> to;
        QString notice;
    };
    const Case cases[] = {
        {1, 1, false, std::pair{1, 2}, {}},
        {1, 2, false, std::pair{3, 1}, {}},
        {3, 1, true, std::pair{1, 2}, {}},  // the last heat of the event before
        {1, 2, true, std::pair{1, 1}, {}},
        {1, 1, true, std::nullopt, QStringLiteral("最初の競技番号です。")},
        {4, 1, false, std::nullopt, QStringLiteral("最後の競技番号です。")},
    };
    for (const Case& c : cases) {
        auto h = loaded(c.event, c.heat);
        const IntakeHeat::HeatMove move = c.back ? h->previousHeat() : h->nextHeat();
        EXPECT_EQ(move.to, c.to) << c.event << "-" << c.heat << (c.back ? " back" : " on");
        EXPECT_EQ(move.notice.text, c.notice) << c.event << "-" << c.heat;
        if (move.notice) EXPECT_EQ(move.notice.style, vbInformation);
    }
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'|').toStdString();
}

// Team and swimmer numbers are whole 32-bit numbers (the team screen gives up to
// 99999999): a relay lane of team 40000 with a leg of swimmer 50000 shows them, not an
// empty lane.
TEST_F(IntakeHeatTest, TeamAndLegNumbersAbove32767AreTheLanesEntrants) {
    meet.addSwimmer({.number = 50000, .name = QStringLiteral("高橋五郎")})
        .addTeam({.number = 40000, .name = QStringLiteral("チームＬ"), .legs = {101, 50000}})
        .addEvent({.uid = 5, .eventNumber = 5, .stroke = QStringLiteral("リレー"), .distance = QStringLiteral(" 400m")})
        .addLane({.uid = 5, .heat = 1, .lane = 2, .swimmer = 40000, .legs = {101, 50000}});
    auto h = loaded(5, 1);
    const IntakeEntrant& e = h->lane(2).entrant;
    EXPECT_EQ(e.number, 40000);
    EXPECT_EQ(e.name, QStringLiteral("チームＬ"));
    EXPECT_EQ(e.legNumbers[0], 101);
    EXPECT_EQ(e.legNumbers[1], 50000);
    EXPECT_EQ(e.legNames[1], QStringLiteral("高橋五郎"));
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'|').toStdString();
}

// A move whose next event number cannot be read goes nowhere after the read's error: it
// does not go on to an event number it made up (nor say that event is not registered).
TEST_F(IntakeHeatTest, AMoveWhoseEventNumberCannotBeReadGoesNowhere) {
    for (const bool back : {false, true}) {
        auto h = loaded(back ? 3 : 1, back ? 1 : 2);
        StatementTrap trap(QStringLiteral("SELECT 競技番号 FROM プログラム WHERE"), StatementTrap::failStatement);
        reopenProgramMeet(meet.path());
        boxes.clear();
        const IntakeHeat::HeatMove move = back ? h->previousHeat() : h->nextHeat();
        ASSERT_TRUE(trap.fired());
        EXPECT_EQ(move.to, std::nullopt) << (back ? "back" : "on");
        EXPECT_FALSE(move.notice) << qPrintable(move.notice.text);
        ASSERT_EQ(boxes.prompts().size(), 1) << boxes.prompts().join(u'|').toStdString();
        EXPECT_TRUE(boxes.prompts()[0].startsWith(QStringLiteral("[GetMoveProg:")));
    }
}

// A heat whose entrants, records or standards cannot be read (a table gone, a row the
// engine cannot give) is told once and not loaded: no lane is left out of it, nothing is
// timed into it or saved from it, and its mark is let go.
TEST_F(IntakeHeatTest, AHeatWhoseEntrantsOrRecordsCannotBeReadIsNotLoaded) {
    gdbMain.Execute(QStringLiteral("UPDATE 大会設定 SET 団体名 = 1"));
    gdbMain.Execute(QStringLiteral("UPDATE 選手マスター SET 学校 = '中学'"));
    meet.addTeam({.number = 201, .name = QStringLiteral("チームＡ"), .legs = {101, 102}})
        .addEvent({.uid = 5, .eventNumber = 5, .stroke = QStringLiteral("リレー"), .distance = QStringLiteral(" 400m")})
        .addLane({.uid = 5, .heat = 1, .lane = 2, .swimmer = 201, .legs = {101, 102}});
    gdbMain.Execute(QStringLiteral("UPDATE 新記録名称 SET 対象 = '1' WHERE 記録区分番号 = 100 AND 記録名称番号 = 1"));
    auto gone = [](const char* table) {
        const QString t = QString::fromUtf8(table);
        return std::pair{QStringList{QStringLiteral("ALTER TABLE %1 RENAME TO gone").arg(t)},
                         QStringList{QStringLiteral("ALTER TABLE gone RENAME TO %1").arg(t)}};
    };
    // The standards' names: their rows (group 100 and above) give an error when read,
    // the records' rows read well.
    const std::pair standards{
        QStringList{QStringLiteral("ALTER TABLE 新記録名称 RENAME TO kept"),
                    QStringLiteral("CREATE VIEW 新記録名称 AS SELECT 記録区分番号, 記録名称番号, カナ, 対象,"
                                   " CASE WHEN 記録区分番号 >= 100 THEN abs(-9223372036854775808) ELSE 記録名称 END"
                                   " AS 記録名称 FROM kept")},
        QStringList{QStringLiteral("DROP VIEW 新記録名称"), QStringLiteral("ALTER TABLE kept RENAME TO 新記録名称")}};
    struct Case {
        const char* what;
        int event, lane;  // heat 1, a lane with an entrant
        std::pair<QStringList, QStringList> broken;  // made for the load, and put back
        const char* shown;  // the read's own box
    } cases[] = {
        {"the entrant's member body", 1, 3, gone("加盟団体"), "[funGetKamei:"},
        {"the entrant's school kind", 1, 3, gone("mt1300"), "[funGet_StoC:"},
        {"the swimmer", 1, 3, gone("選手マスター"), "[Disp_Kojin:"},
        {"the relay team", 5, 2, gone("チームマスター"), "[Disp_Team:"},
        {"a relay's swimmer", 5, 2, gone("選手マスター"), "[Disp_Kojin:"},
        {"the event's records", 1, 3, gone("新記録"), "[GetNewRec:"},
        {"the standards' names", 1, 3, standards, "[subGetStdName:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        clearCodeTextCache();  // the school kind is read from its table, not from the cache
        for (const QString& sql : c.broken.first) gdbMain.Execute(sql);
        const QVariant goal = stored(c.event == 1 ? 1 : 5, 1, c.lane, QStringLiteral("ゴール"));
        IntakeHeat h(owner);
        EXPECT_EQ(h.load(c.event, 1).result, IntakeHeat::Load::Failed);
        EXPECT_EQ(boxes.prompts().size(), 1) << boxes.prompts().join(u'|').toStdString();
        EXPECT_TRUE(boxes.prompts().value(0).startsWith(QString::fromUtf8(c.shown)))
            << boxes.prompts().value(0).toStdString();
        EXPECT_FALSE(h.loaded());
        EXPECT_FALSE(h.markHeld());
        EXPECT_EQ(h.lane(c.lane).entrant.number, 0) << "no lane of a heat that did not load";
        EXPECT_EQ(h.apply(timing(char('0' + c.lane), '1', " 1:02.34", 'G'), 0).action, RecordOutcome::Stop);
        EXPECT_EQ(h.save(0, nullptr).result, IntakeHeat::Save::Saved);
        EXPECT_EQ(stored(c.event == 1 ? 1 : 5, 1, c.lane, QStringLiteral("ゴール")), goal) << "nothing written";
        for (const QString& sql : c.broken.second) gdbMain.Execute(sql);
    }
    // Put back, every heat loads again.
    boxes.clear();
    loaded(1, 1);
    loaded(5, 1);
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'|').toStdString();
}

// A swim-off's lanes come from the round it was seeded from: when that read fails, the
// heat is not loaded, so no timing record is set aside for want of its lane.
TEST_F(IntakeHeatTest, ASwimOffWhoseLaneCountCannotBeReadIsNotLoaded) {
    meet.addEvent({.uid = 7, .eventNumber = 7, .round = QStringLiteral("スイムオフ"), .heats = 1})
        .addLane({.uid = 7, .heat = 1, .lane = 4, .swimmer = 101});
    StatementTrap trap(QStringLiteral("SELECT TRIM(p.予決) FROM プログラム AS r"), StatementTrap::failStatement);
    reopenProgramMeet(meet.path());
    IntakeHeat h(owner);
    EXPECT_EQ(h.load(7, 1).result, IntakeHeat::Load::Failed);
    ASSERT_TRUE(trap.fired());
    EXPECT_EQ(boxes.prompts().size(), 1) << boxes.prompts().join(u'|').toStdString();
    EXPECT_TRUE(boxes.prompts().value(0).startsWith(QStringLiteral("[GetKirokuData:")));
    EXPECT_FALSE(h.loaded());
    EXPECT_FALSE(h.markHeld());
    EXPECT_EQ(h.apply(timing('4', '1', " 1:02.34", 'G'), 0).action, RecordOutcome::Stop);
}

// A goal whose judgement fails (the standards cannot be read) is shown once and stays in
// its lane, taken from the queue; it is not saved at once with marks that were not judged.
TEST_F(IntakeHeatTest, AGoalWhoseJudgementFailsIsKeptButNotSavedAtOnce) {
    gdbMain.Execute(QStringLiteral("UPDATE 新記録名称 SET 対象 = '1' WHERE 記録区分番号 = 100 AND 記録名称番号 = 1"));
    auto h = loaded(1, 1);
    gdbMain.Execute(QStringLiteral("ALTER TABLE 新記録 RENAME TO gone"));
    boxes.clear();
    const RecordOutcome out = h->apply(timing('3', '1', " 1:02.34", 'G'), 7);
    EXPECT_EQ(boxes.prompts().size(), 1) << boxes.prompts().join(u'|').toStdString();
    EXPECT_TRUE(boxes.prompts().value(0).startsWith(QStringLiteral("[setTBXData:")));
    EXPECT_EQ(out.action, RecordOutcome::Taken);
    EXPECT_TRUE(out.applied);
    EXPECT_FALSE(out.goal) << "not saved at once";
    EXPECT_EQ(h->lane(3).time, QStringLiteral(" 1:02.34"));
    EXPECT_TRUE(h->lane(3).changed);
    EXPECT_EQ(h->lane(3).records, QList<qint64>{7});
    gdbMain.Execute(QStringLiteral("ALTER TABLE gone RENAME TO 新記録"));
}

// A heat that does not exist is refused with one message (a notice for the screen to
// show, or the programme look-up's own box); nothing is taken or written.
TEST_F(IntakeHeatTest, AHeatThatDoesNotExistIsRefusedAtLoadAndNothingIsWritten) {
    struct Case {
        int event, heat;
        QString notice;  // for the screen to show
        QStringList shown;  // by the load itself
        IntakeHeat::Load result;
    };
    const QString check = QStringLiteral("競技Ｎｏ、組を確認してください");
    const Case cases[] = {
        {1, 0, check, {}, IntakeHeat::Load::NoHeat},  // the heat box blank
        {1, 3, check, {}, IntakeHeat::Load::NoHeat},  // beyond the event's heats
        {0, 1, check, {}, IntakeHeat::Load::NoEvent},  // the event box blank
        {9, 1, {}, {QStringLiteral("[funGetProgSetting:この番号は登録されていません。ご確認ください。")}, IntakeHeat::Load::NoEvent},
    };
    for (const Case& c : cases) {
        boxes.clear();
        IntakeHeat h(owner);
        const IntakeHeat::LoadOutcome loaded = h.load(c.event, c.heat);
        EXPECT_EQ(loaded.result, c.result) << c.event << "-" << c.heat;
        EXPECT_EQ(loaded.notice.text, c.notice) << c.event << "-" << c.heat;
        if (loaded.notice) EXPECT_EQ(loaded.notice.style, vbExclamation);
        EXPECT_EQ(boxes.prompts(), c.shown) << c.event << "-" << c.heat;
        EXPECT_FALSE(h.loaded());
        EXPECT_FALSE(h.markHeld());
        EXPECT_EQ(h.apply(timing('3', '1', " 1:02.34", 'G'), 0).action, RecordOutcome::Stop);
        EXPECT_EQ(h.save(0, nullptr).result, IntakeHeat::Save::Saved);
    }
    Recordset marks = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM ACCESS_TABLE WHERE フラグ <> 0"), dbOpenSnapshot);
    EXPECT_TRUE(marks.Eof());
    EXPECT_EQ(rows(1), 2);
    Recordset bare = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM 記録マスター WHERE 組 = 0"), dbOpenSnapshot);
    EXPECT_TRUE(bare.Eof());
}

TEST_F(IntakeHeatTest, LapsAndTheGoalFillTheLaneAndTheGoalIsTheLastTouch) {
    auto h = loaded(3, 1);  // 200 m in a 50 m pool: 4 laps
    ASSERT_EQ(h->lapCount(), 4);
    const char* laps[] = {"   30.10", " 0:58.20", " 1:30.00"};
    for (const char* t : laps) {
        const RecordOutcome out = h->apply(timing('5', '1', t, 'L'), 0);
        EXPECT_EQ(out.action, RecordOutcome::Taken);
        EXPECT_FALSE(out.goal);
    }
    EXPECT_EQ(h->lane(5).laps[2], QStringLiteral("   30.10"));
    EXPECT_EQ(h->lane(5).laps[4], QStringLiteral("   58.20"));  // a "0:" minutes field
    EXPECT_EQ(h->lane(5).laps[6], QStringLiteral(" 1:30.00"));
    EXPECT_EQ(h->lane(5).lapNo, 4);
    EXPECT_EQ(h->lane(5).distance, QStringLiteral("150m"));
    // The touch that ends the last lap is the goal, without a question.
    const RecordOutcome goal = h->apply(timing('5', '0', " 2:01.99", 'L'), 0);
    EXPECT_TRUE(goal.goal);
    EXPECT_EQ(h->lane(5).laps[8], QStringLiteral(" 2:01.99"));
    EXPECT_EQ(h->lane(5).distance, QStringLiteral("Fin."));
    EXPECT_EQ(h->lane(5).place, QStringLiteral("10"));
    EXPECT_TRUE(boxes.shown().empty());
}

// "ゴール済み" is asked only for a touch after the lane's goal was taken: never for the
// first and only touch of a 50 m race in a 50 m pool, nor for a last-lap touch.
TEST_F(IntakeHeatTest, TheFinishedQuestionComesOnlyAfterTheGoalWasTaken) {
    auto fifty = loaded(4, 1);
    ASSERT_EQ(fifty->lapCount(), 1);
    EXPECT_TRUE(fifty->apply(timing('2', '1', "   25.50", 'L'), 0).goal);
    EXPECT_EQ(fifty->lane(2).laps[2], QStringLiteral("   25.50"));
    EXPECT_EQ(fifty->lane(2).time, QStringLiteral("   25.50"));
    EXPECT_TRUE(boxes.shown().empty());
    fifty.reset();

    auto h = loaded(1, 1);  // 100 m: 2 laps
    EXPECT_FALSE(h->apply(timing('3', '1', "   30.00", 'L'), 0).goal);
    EXPECT_TRUE(h->apply(timing('3', '1', " 1:02.34", 'L'), 0).goal);
    EXPECT_TRUE(boxes.shown().empty());
    // A further touch of the finished lane: the heat asks (it shows nothing itself) and
    // changes nothing until it has the answer; No drops the record, Yes takes it as the goal.
    const TimingRecord late = timing('3', '1', " 1:05.00", 'L');
    const RecordOutcome asks = h->apply(late, 7);
    EXPECT_EQ(asks.action, RecordOutcome::Ask);
    EXPECT_EQ(asks.question.kind, IntakeQuestion::LateTouchAsGoal);
    EXPECT_EQ(asks.question.text, QStringLiteral("3水路はゴール済みです。この記録をゴールとして取り込みますか？"));
    EXPECT_EQ(asks.question.style, vbYesNo + vbQuestion);
    EXPECT_EQ(asks.lane, 3);
    EXPECT_FALSE(asks.applied);
    EXPECT_EQ(h->lane(3).laps[4], QStringLiteral(" 1:02.34"));
    EXPECT_TRUE(h->lane(3).records.isEmpty());
    IntakeAnswers no;
    no.give(IntakeQuestion::LateTouchAsGoal, false);
    const RecordOutcome dropped = h->apply(late, 7, no);
    EXPECT_EQ(dropped.action, RecordOutcome::Taken);
    EXPECT_FALSE(dropped.applied);
    EXPECT_EQ(dropped.status, OnlineStatus::kCheckHeat);
    EXPECT_EQ(h->lane(3).laps[4], QStringLiteral(" 1:02.34"));
    IntakeAnswers yes;
    yes.give(IntakeQuestion::LateTouchAsGoal, true);
    const RecordOutcome taken = h->apply(late, 7, yes);
    EXPECT_EQ(taken.action, RecordOutcome::Taken);
    EXPECT_TRUE(taken.goal);
    EXPECT_EQ(h->lane(3).laps[4], QStringLiteral(" 1:05.00"));
    EXPECT_EQ(h->lane(3).records, QList<qint64>{7});  // once
    EXPECT_TRUE(boxes.shown().empty());
}

// A record that cannot be applied is set aside, with why; the queue goes on.
TEST_F(IntakeHeatTest, RecordsThatCannotBeAppliedAreSetAsideWithTheirReason) {
    auto h = loaded(1, 1);
    struct Case {
        const char* name;
        QString text;
        QString reason;
        OnlineStatus::Code status;
    };
    constexpr auto kFrame = OnlineStatus::kFrameSize;
    constexpr auto kSignal = OnlineStatus::kSignalError;
    const Case cases[] = {
        {"fifteen", QStringLiteral("\x02  31  1:02.34G"), QStringLiteral("フレームサイズエラー"), kFrame},
        {"a double-byte pair", QStringLiteral("\x02  31 1:02.34") + QChar(0x3042) + QStringLiteral("\x03"),
         QStringLiteral("フレームサイズエラー"), kFrame},
        {"an undecodable byte", QStringLiteral("\x02  31  1:02.3") + QChar(0xFFFD) + QStringLiteral("G\x03"),
         QStringLiteral("受信文字エラー"), kFrame},
        {"a control byte", QStringLiteral("\x02  31  1:02.3\x1AG\x03"), QStringLiteral("受信文字エラー"), kFrame},
        {"unknown kind", record('3', '1', " 1:02.34", 'l'), QStringLiteral("信号エラー:PT=l"), kSignal},
        {"a signal error of the unit", record('3', '1', " 1:02.34", 'Q'), QStringLiteral("信号エラー:PT=Q"), kSignal},
        {"letters for a time", record('3', '1', "ABCDEFGH", 'G'), QStringLiteral("タイムエラー"), kSignal},
        {"a letter in the time", record('3', '1', " 1:0x.12", 'G'), QStringLiteral("タイムエラー"), kSignal},
        {"no time", record('3', '1', "99:99.99", 'L'), QStringLiteral("タイムエラー"), kSignal},
        {"take-over garbage", record('3', '1', "  abcdef", 'K'), QStringLiteral("引継タイムエラー"), kSignal},
        {"reaction garbage", record('3', '1', "   x0.6z", 'J'), QStringLiteral("リアクションタイムエラー"), kSignal},
        {"a lane no box carries", record('9', '1', " 1:02.34", 'G'), QStringLiteral("レーンボックス設定なし"),
         OnlineStatus::kNoLaneBox},
    };
    for (const Case& c : cases) {
        const RecordOutcome out = h->apply(parseTimingRecord(c.text), 0);
        EXPECT_EQ(out.action, RecordOutcome::SetAside) << c.name;
        EXPECT_EQ(out.reason, c.reason) << c.name;
        EXPECT_EQ(out.status, c.status) << c.name;
    }
    // The touches set aside for their times took their places: lane 3 is at its goal, its
    // count to be stored; nothing else changed.
    EXPECT_EQ(h->lane(3).lapNo, h->lapCount());
    for (int lane = 1; lane <= 10; ++lane) EXPECT_EQ(h->lane(lane).changed, lane == 3) << lane;
    for (int lane = 1; lane <= 10; ++lane) EXPECT_TRUE(h->lane(lane).time.isEmpty()) << lane;
    // A good record still goes in.
    EXPECT_TRUE(h->apply(timing('3', '1', " 1:02.34", 'G'), 0).applied);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(IntakeHeatTest, AResetAfterDataAsksBeforeTheNextRecord) {
    const TimingRecord reset = parseTimingRecord(QStringLiteral("\x02 R31  1:02.34G\x03"));
    auto h = loaded(1, 1);
    EXPECT_EQ(h->apply(parseTimingRecord(QStringLiteral("\x02 R  ")), 0).action, RecordOutcome::SetAside);  // too short even for a reset
    EXPECT_EQ(h->apply(reset, 0).status, OnlineStatus::kTimerReset);  // reset, reset, data: no question
    EXPECT_EQ(h->apply(timing('3', '1', "   30.00", 'L'), 0).action, RecordOutcome::Taken);
    EXPECT_EQ(h->apply(reset, 0).status, OnlineStatus::kTimerReset);
    // Data after the reset: the heat asks first, every time until it is answered.
    const TimingRecord lap = timing('4', '1', "   31.00", 'L');
    for (int i = 0; i < 2; ++i) {
        const RecordOutcome asks = h->apply(lap, 0);
        EXPECT_EQ(asks.action, RecordOutcome::Ask);
        EXPECT_EQ(asks.question.kind, IntakeQuestion::ContinueAfterReset);
        EXPECT_EQ(asks.question.text, QStringLiteral("データの取り込みを継続しますか？"));
        EXPECT_EQ(asks.question.style, vbYesNo + vbInformation);
    }
    // No stops taking records, the record first in the queue; asked again next time.
    IntakeAnswers no;
    no.give(IntakeQuestion::ContinueAfterReset, false);
    const RecordOutcome stopped = h->apply(lap, 0, no);
    EXPECT_EQ(stopped.action, RecordOutcome::Stop);
    EXPECT_EQ(stopped.status, OnlineStatus::kTimerReset);
    EXPECT_TRUE(h->lane(4).laps[2].isEmpty());
    EXPECT_EQ(h->apply(lap, 0).action, RecordOutcome::Ask);
    IntakeAnswers yes;
    yes.give(IntakeQuestion::ContinueAfterReset, true);
    EXPECT_EQ(h->apply(lap, 0, yes).action, RecordOutcome::Taken);
    EXPECT_EQ(h->lane(4).laps[2], QStringLiteral("   31.00"));
    // Taking goes on: the next record asks nothing.
    EXPECT_EQ(h->apply(timing('5', '1', "   32.00", 'L'), 0).action, RecordOutcome::Taken);
    EXPECT_TRUE(boxes.shown().empty());
}

// The heat applies a record as it was read when it came in: its text is not read again.
TEST_F(IntakeHeatTest, ARecordIsAppliedAsItWasReadWhenItCameIn) {
    auto h = loaded(1, 1);
    TimingRecord goal = timing('3', '2', " 1:02.34", 'G');
    goal.text = QStringLiteral("\x02  41  1:09.99L\x03");
    const RecordOutcome out = h->apply(goal, 0);
    EXPECT_EQ(out.lane, 3);
    EXPECT_TRUE(out.goal);
    EXPECT_EQ(h->lane(3).time, QStringLiteral(" 1:02.34"));
    EXPECT_EQ(h->lane(3).place, QStringLiteral(" 2"));
    EXPECT_TRUE(h->lane(4).time.isEmpty());
}

// A text that is no time, typed over a lap, the goal, the reaction or a take-over,
// changes nothing: the lane keeps its value and stays as it was (unchanged, unjudged).
// An emptied cell is no refusal: the lap, and with the goal the time, is emptied.
TEST_F(IntakeHeatTest, ATypedTextThatIsNoTimeChangesNothing) {
    auto h = loaded(1, 1);
    h->apply(timing('3', '1', "   27.25", 'L'), 0);
    h->apply(timing('3', '1', "   +0.65", 'J'), 0);
    h->apply(timing('3', '1', " 1:02.34", 'G'), 0);
    ASSERT_EQ(h->save(0, nullptr).result, IntakeHeat::Save::Saved);
    ASSERT_FALSE(h->changed());
    const IntakeLane before = h->lane(3);
    ASSERT_EQ(before.laps[2], QStringLiteral("   27.25"));
    ASSERT_EQ(before.reaction, QStringLiteral("+0.65"));
    struct Case {
        const char* cell;
        std::function<std::optional<QString>()> typed;
    };
    const Case cases[] = {
        {"lap: letters", [&] { return h->editLap(3, 2, QStringLiteral("abc")); }},
        {"lap: a time with a letter", [&] { return h->editLap(3, 2, QStringLiteral("27.2x")); }},
        {"lap: 60 seconds", [&] { return h->editLap(3, 2, QStringLiteral("1:60.00")); }},
        {"goal: letters", [&] { return h->editLap(3, 4, QStringLiteral("abc")); }},
        {"goal: two colons", [&] { return h->editLap(3, 4, QStringLiteral("1:02:34")); }},
        {"reaction: letters", [&] { return h->editReaction(3, QStringLiteral("abc")); }},
        {"reaction: two points", [&] { return h->editReaction(3, QStringLiteral("0.6.5")); }},
        {"reaction: a blank inside", [&] { return h->editReaction(3, QStringLiteral("0. 65")); }},
        {"take-over: letters", [&] { return h->editTakeOver(3, 1, QStringLiteral("abc")); }},
        {"take-over: a sign after", [&] { return h->editTakeOver(3, 1, QStringLiteral("0.05-")); }},
        // Digits beyond what the cell keeps would be kept cut to another number.
        {"reaction: eight digits", [&] { return h->editReaction(3, QStringLiteral("12345678")); }},
        {"reaction: five digits", [&] { return h->editReaction(3, QStringLiteral("12345")); }},
        {"reaction: a sign and three decimals", [&] { return h->editReaction(3, QStringLiteral(" +0.654 ")); }},
        {"take-over: eight digits", [&] { return h->editTakeOver(3, 1, QStringLiteral("12345678")); }},
        {"take-over: three digits", [&] { return h->editTakeOver(3, 1, QStringLiteral("123")); }},
        {"take-over: seven characters", [&] { return h->editTakeOver(3, 1, QStringLiteral("-0.0345")); }},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.typed(), std::nullopt) << c.cell;
        const IntakeLane& l = h->lane(3);
        EXPECT_EQ(l.laps, before.laps) << c.cell;
        EXPECT_EQ(l.time, before.time) << c.cell;
        EXPECT_EQ(l.reaction, before.reaction) << c.cell;
        EXPECT_EQ(l.takeOvers, before.takeOvers) << c.cell;
        EXPECT_EQ(l.recordItems, before.recordItems) << c.cell;
        EXPECT_FALSE(h->changed()) << c.cell;
    }
    EXPECT_TRUE(boxes.shown().empty()) << "the screen says that it refuses";

    // What is a time is taken: the unit's marks for none, a sign, nothing at all.
    EXPECT_EQ(h->editReaction(3, QStringLiteral("-----")), QStringLiteral("-----"));
    EXPECT_EQ(h->editReaction(3, QStringLiteral(".7")), QStringLiteral(".7"));
    EXPECT_EQ(h->editTakeOver(3, 1, QStringLiteral("------")), QStringLiteral("------"));
    EXPECT_EQ(h->editTakeOver(3, 2, QStringLiteral(" -0.05")), QStringLiteral("-0.05"));
    EXPECT_EQ(h->editTakeOver(3, 3, QStringLiteral("+0.21")), QStringLiteral("+0.21"));
    EXPECT_EQ(h->editReaction(3, QStringLiteral("  ")), QString());
    EXPECT_EQ(h->editLap(3, 2, QStringLiteral(" ")), QString());
    EXPECT_EQ(h->editLap(3, 4, QString()), QString());
    EXPECT_TRUE(h->lane(3).time.isEmpty());
    EXPECT_TRUE(h->changed());
}

// Every value the operator can type is stored as it is shown: typed, saved and loaded
// again, each comes back the same.
TEST_F(IntakeHeatTest, EveryTypedValueIsStoredAsItIsShown) {
    auto h = loaded(1, 1);
    EXPECT_EQ(h->editLap(3, 2, QStringLiteral("31.5")), QStringLiteral("   31.50"));
    EXPECT_EQ(h->editLap(3, 4, QStringLiteral("1:04.2")), QStringLiteral(" 1:04.20"));
    EXPECT_EQ(h->lane(3).time, QStringLiteral(" 1:04.20"));  // the goal slot is the time
    EXPECT_EQ(h->editLap(4, 4, QStringLiteral("1:0x")), std::nullopt);  // no time: refused
    EXPECT_EQ(h->setLapCounter(4, QStringLiteral("99")), 2);
    EXPECT_EQ(h->setLapCounter(5, QStringLiteral("0")), 1);
    EXPECT_EQ(h->editReaction(3, QStringLiteral(" +0.65 ")), QStringLiteral("+0.65"));
    EXPECT_EQ(h->editReaction(4, QStringLiteral("0.654")), QStringLiteral("0.654"));
    h->setReason(4, 2);
    ASSERT_EQ(h->save(0, nullptr).result, IntakeHeat::Save::Saved);
    EXPECT_FALSE(h->changed());
    const IntakeLane shown3 = h->lane(3);
    const IntakeLane shown4 = h->lane(4);
    h->releaseMark();
    auto again = loaded(1, 1);
    EXPECT_EQ(again->lane(3).laps, shown3.laps);
    EXPECT_EQ(again->lane(3).time, shown3.time);
    EXPECT_EQ(again->lane(3).reaction, shown3.reaction);
    EXPECT_EQ(again->lane(4).reaction, shown4.reaction);
    EXPECT_EQ(again->lane(3).lapNo, shown3.lapNo);
    EXPECT_EQ(again->lane(4).lapNo, shown4.lapNo);
    EXPECT_EQ(again->lane(4).reason, 2);
    EXPECT_EQ(stored(1, 1, 3, QStringLiteral("ゴール")).toString(), QStringLiteral(" 1:04.20"));
    EXPECT_EQ(stored(1, 1, 4, QStringLiteral("事由表示")).toInt(), 1);
}

// The goal of one lane writes that lane only; a function key's save writes the lanes
// changed since the last save, nothing else.
TEST_F(IntakeHeatTest, ASaveWritesTheChangedLanesOnly) {
    auto h = loaded(1, 1);
    const QVariant before4 = stored(1, 1, 4, QStringLiteral("ラップ１"));
    h->apply(timing('4', '1', "   30.00", 'L'), 0);
    h->apply(timing('3', '1', " 1:02.34", 'G'), 0);
    ASSERT_EQ(h->save(3, nullptr).result, IntakeHeat::Save::Saved);
    EXPECT_EQ(stored(1, 1, 3, QStringLiteral("ゴール")).toString(), QStringLiteral(" 1:02.34"));
    EXPECT_EQ(stored(1, 1, 4, QStringLiteral("ラップ１")), before4);
    EXPECT_TRUE(h->lane(4).changed);
    EXPECT_EQ(rows(1), 2);  // no bare rows for the lanes nobody touched
    ASSERT_EQ(h->save(0, nullptr).result, IntakeHeat::Save::Saved);
    EXPECT_EQ(stored(1, 1, 4, QStringLiteral("ラップ１")).toString().mid(9, 9), QStringLiteral("   30.00 "));
    EXPECT_EQ(rows(1), 2);
    // A lane without a row gets one when its results are saved.
    h->apply(timing('7', '2', " 1:03.00", 'G'), 0);
    ASSERT_EQ(h->save(0, nullptr).result, IntakeHeat::Save::Saved);
    EXPECT_EQ(stored(1, 1, 7, QStringLiteral("ゴール")).toString(), QStringLiteral(" 1:03.00"));
    EXPECT_EQ(stored(1, 1, 7, QStringLiteral("競技番号")).toInt(), 1);
}

// A mark that could not be taken for a database error is told by that error alone: the
// heat is not said to be edited elsewhere on top of it.
TEST_F(IntakeHeatTest, AMarkThatCannotBeTakenForAnErrorIsToldByItsErrorAlone) {
    gdbMain.Execute(QStringLiteral("DROP TABLE ACCESS_TABLE"));
    IntakeHeat h(owner);
    const IntakeHeat::LoadOutcome loaded = h.load(1, 1);
    EXPECT_EQ(loaded.result, IntakeHeat::Load::Loaded);
    ASSERT_EQ(boxes.prompts().size(), 1) << boxes.prompts().join(u'|').toStdString();
    EXPECT_TRUE(boxes.prompts()[0].startsWith(QStringLiteral("DBWrite_Check: TB=1016 Flg=True ("))) << boxes.prompts()[0].toStdString();
    EXPECT_FALSE(loaded.notice) << loaded.notice.text.toStdString();
    EXPECT_FALSE(h.markHeld());

    // The save tries the mark again; still failing, it is told by its error and the save
    // stops there: no question about another holder, nothing written without the mark.
    h.apply(timing('3', '1', " 1:02.34", 'G'), 0);
    boxes.clear();
    const IntakeHeat::SaveOutcome saved = h.save(3, nullptr);
    EXPECT_EQ(saved.result, IntakeHeat::Save::Failed);
    ASSERT_EQ(boxes.prompts().size(), 1) << boxes.prompts().join(u'|').toStdString();
    EXPECT_TRUE(boxes.prompts()[0].startsWith(QStringLiteral("DBWrite_Check: TB=1016 Flg=True ("))) << boxes.prompts()[0].toStdString();
    EXPECT_FALSE(h.markHeld());
    EXPECT_NE(stored(1, 1, 3, QStringLiteral("ゴール")).toString(), QStringLiteral(" 1:02.34"));
}

// A heat whose mark was refused at load asks before every save, and No writes nothing.
TEST_F(IntakeHeatTest, ARefusedMarkAsksBeforeSavingAndNoWritesNothing) {
    WriteMarkOwner other;
    ASSERT_TRUE(DBWrite_Check(1016, true, 1, 1, other));
    boxes.answer(vbOK);
    IntakeHeat h(owner);
    const IntakeHeat::LoadOutcome loaded = h.load(1, 1);
    ASSERT_EQ(loaded.result, IntakeHeat::Load::Loaded);
    EXPECT_EQ(loaded.notice.text, QStringLiteral("他の処理でこの組を編集中です。ご確認ください。"));
    EXPECT_EQ(loaded.notice.style, vbCritical);
    EXPECT_TRUE(boxes.prompts().isEmpty()) << "the screen shows the notice";
    EXPECT_FALSE(h.markHeld());
    h.apply(timing('3', '1', " 1:02.34", 'G'), 0);
    boxes.clear();
    // Every save asks first (the heat shows nothing itself); No writes nothing.
    for (int lane : {3, 0}) {
        const IntakeHeat::SaveOutcome asks = h.save(lane, nullptr);
        EXPECT_EQ(asks.result, IntakeHeat::Save::Ask);
        EXPECT_EQ(asks.question.kind, IntakeQuestion::WriteOverMark);
        EXPECT_EQ(asks.question.text, kOtherHolderQuestion);
        EXPECT_EQ(asks.question.style, vbYesNo + vbCritical);
    }
    IntakeAnswers no;
    no.give(IntakeQuestion::WriteOverMark, false);
    EXPECT_EQ(h.save(3, nullptr, no).result, IntakeHeat::Save::Declined);
    EXPECT_TRUE(stored(1, 1, 3, QStringLiteral("ゴール")).toString().trimmed().isEmpty());
    EXPECT_TRUE(h.changed());
    IntakeAnswers yes;
    yes.give(IntakeQuestion::WriteOverMark, true);
    EXPECT_EQ(h.save(0, nullptr, yes).result, IntakeHeat::Save::Saved);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(stored(1, 1, 3, QStringLiteral("ゴール")).toString(), QStringLiteral(" 1:02.34"));
    EXPECT_FALSE(h.markHeld());
    EXPECT_FALSE(DBWrite_Check(1016, true, 1, 1, WriteMarkOwner()));  // still the other's mark
}

// A lane another writer changed after the heat was loaded is not written over without
// the operator: the save names it and asks; No writes nothing.
TEST_F(IntakeHeatTest, ALaneAnotherWriterChangedIsNotOverwrittenWithoutAsking) {
    auto h = loaded(1, 1);
    h->apply(timing('3', '1', " 1:02.34", 'G'), 0);
    h->apply(timing('4', '2', " 1:03.00", 'G'), 0);
    // The heat editor saves lane 3 meanwhile (it does not care for marks here).
    gdbMain.Execute(QStringLiteral("UPDATE 記録マスター SET ゴール = ' 1:09.99' WHERE UID = 1 AND 組 = 1 AND 水路 = 3"));
    // The question names the heat, and the time stored with the time the save would write.
    const QString question = QStringLiteral(
        "競技No.1 1組の次の水路は、この画面に読み込んだ後に他の処理で変更されています。\r\n3水路 ゴール 1:09.99 → 1:02.34\r\n"
        "このまま登録を行うと、その変更は失われます。\r\nここでの登録を行いますか？");
    boxes.answer(vbNo);
    EXPECT_EQ(h->save(0, nullptr).result, IntakeHeat::Save::Declined);
    EXPECT_EQ(boxes.prompts(), QStringList{question});
    EXPECT_EQ(stored(1, 1, 3, QStringLiteral("ゴール")).toString(), QStringLiteral(" 1:09.99"));
    EXPECT_TRUE(stored(1, 1, 4, QStringLiteral("ゴール")).toString().trimmed().isEmpty());  // nothing of the save
    // A lane this screen does not write may change freely: saving lane 4 alone asks nothing.
    boxes.clear();
    EXPECT_EQ(h->save(4, nullptr).result, IntakeHeat::Save::Saved);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(stored(1, 1, 4, QStringLiteral("ゴール")).toString(), QStringLiteral(" 1:03.00"));
    boxes.answer(vbYes);
    EXPECT_EQ(h->save(0, nullptr).result, IntakeHeat::Save::Saved);
    EXPECT_EQ(boxes.prompts(), QStringList{question});
    EXPECT_EQ(stored(1, 1, 3, QStringLiteral("ゴール")).toString(), QStringLiteral(" 1:02.34"));
    // What this screen wrote is what it compares with from now on.
    boxes.clear();
    h->editReaction(3, QStringLiteral("+0.70"));
    EXPECT_EQ(h->save(0, nullptr).result, IntakeHeat::Save::Saved);
    EXPECT_TRUE(boxes.shown().empty());
}

// The heat editor disqualifies lane 3 and sets its time after the intake loaded the heat;
// the intake then takes a time for lane 3. The record finds the editor's time, shown now,
// and waits for the operator's word about it; let in, it is taken. Lane 3's result is then
// asked about for the editor's 失格: Yes stores the lane's result as the intake shows it,
// the time with no 失格 beside it; lane 4's record mark, which is no part of its result,
// stays the editor's.
TEST_F(IntakeHeatTest, YesToTheQuestionStoresTheLanesResultAsTheIntakeShowsIt) {
    auto h = loaded(1, 1);
    Workspace ws;
    Database editor = meet.openSecondTerminal(ws);
    editor.Execute(QStringLiteral("UPDATE 記録マスター SET ゴール = ' 1:09.99 ', 事由入力ステータス = 2,"
                                  " 棄権印刷マーク = '失格', 棄権電光マーク = 'DQ   DSQ', 事由表示 = 1"
                                  " WHERE UID = 1 AND 組 = 1 AND 水路 = 3"));
    editor.Execute(QStringLiteral("UPDATE 記録マスター SET 標準１ = 'A' WHERE UID = 1 AND 組 = 1 AND 水路 = 4"));
    EXPECT_EQ(h->apply(timing('3', '1', " 1:02.34", 'G'), 0).action, RecordOutcome::Guarded);
    EXPECT_EQ(h->cellText(3, 4), QStringLiteral(" 1:09.99"));
    const RecordPermission yes{3, 4, QStringLiteral(" 1:09.99"), QStringLiteral(" 1:02.34")};
    EXPECT_EQ(h->apply(timing('3', '1', " 1:02.34", 'G'), 0, {}, {.decision = {RecordDecision::Yes, RaceHeat{1, 1}, yes}}).action, RecordOutcome::Taken);
    EXPECT_EQ(h->apply(timing('4', '2', " 1:03.00", 'G'), 0).action, RecordOutcome::Taken);
    boxes.answer(vbYes);
    EXPECT_EQ(h->save(0, nullptr).result, IntakeHeat::Save::Saved);
    ASSERT_EQ(1u, boxes.shown().size());
    EXPECT_TRUE(boxes.last().prompt.contains(QStringLiteral("\r\n3水路（棄権印刷マーク・棄権電光マーク・事由入力ステータス・事由表示）")))
        << boxes.last().prompt.toStdString();
    EXPECT_FALSE(boxes.last().prompt.contains(QStringLiteral("4水路")));
    EXPECT_EQ(stored(1, 1, 3, QStringLiteral("ゴール")).toString(), QStringLiteral(" 1:02.34"));
    EXPECT_EQ(stored(1, 1, 3, QStringLiteral("事由入力ステータス")).toInt(), 0);
    EXPECT_TRUE(stored(1, 1, 3, QStringLiteral("棄権印刷マーク")).toString().trimmed().isEmpty());
    EXPECT_EQ(stored(1, 1, 4, QStringLiteral("ゴール")).toString(), QStringLiteral(" 1:03.00"));
    EXPECT_EQ(stored(1, 1, 4, QStringLiteral("標準１")).toString(), QStringLiteral("A"));
}

// After a save the intake still shows, of the fields it did not write, what it loaded,
// and its next save compares with that: the save, which left the result alone, asked
// nothing and wrote only what it changed. A time the heat editor stored meanwhile, which
// the intake never showed, shows when a goal comes for it later, and the goal waits for
// the operator's word about that time: a Yes for the time it showed before lets nothing in.
TEST_F(IntakeHeatTest, AGoalTakenLaterOverTheHeatEditorsTimeIsAskedAfterASaveInBetween) {
    gdbMain.Execute(QStringLiteral("UPDATE 記録マスター SET ゴール = ' 1:02.02 ' WHERE UID = 1 AND 組 = 1 AND 水路 = 3"));
    auto h = loaded(1, 1);
    ASSERT_EQ(h->lane(3).time, QStringLiteral(" 1:02.02"));
    Workspace ws;
    Database editor = meet.openSecondTerminal(ws);
    editor.Execute(QStringLiteral("UPDATE 記録マスター SET ゴール = ' 1:02.50 ' WHERE UID = 1 AND 組 = 1 AND 水路 = 3"));

    EXPECT_EQ(h->setLapCounter(3, QStringLiteral("2")), 2);
    ASSERT_EQ(h->save(0, nullptr).result, IntakeHeat::Save::Saved);
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'|').toStdString();
    EXPECT_EQ(stored(1, 1, 3, QStringLiteral("LapCount")).toInt(), 2);
    EXPECT_EQ(stored(1, 1, 3, QStringLiteral("ゴール")).toString(), QStringLiteral(" 1:02.50 "));
    EXPECT_EQ(h->lane(3).time, QStringLiteral(" 1:02.02"));

    // A Yes for the time shown before: the goal finds the editor's time and waits.
    const RecordPermission before{3, 4, QStringLiteral(" 1:02.02"), QStringLiteral(" 1:03.00")};
    EXPECT_EQ(h->apply(timing('3', '1', " 1:03.00", 'G'), 0, {}, {.decision = {RecordDecision::Yes, RaceHeat{1, 1}, before}}).action, RecordOutcome::Guarded);
    EXPECT_EQ(h->lane(3).time, QStringLiteral(" 1:02.50"));
    EXPECT_FALSE(h->lane(3).changed);
    // A Yes for the editor's time lets it in; the save asks nothing more.
    const RecordPermission yes{3, 4, QStringLiteral(" 1:02.50"), QStringLiteral(" 1:03.00")};
    ASSERT_EQ(h->apply(timing('3', '1', " 1:03.00", 'G'), 0, {}, {.decision = {RecordDecision::Yes, RaceHeat{1, 1}, yes}}).action, RecordOutcome::Taken);
    EXPECT_EQ(h->save(0, nullptr).result, IntakeHeat::Save::Saved);
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'|').toStdString();
    EXPECT_EQ(stored(1, 1, 3, QStringLiteral("ゴール")).toString(), QStringLiteral(" 1:03.00"));
    EXPECT_FALSE(h->lane(3).changed);
}

// A lane's result is one: 棄権 set here over the time the heat editor stored, and a time
// taken here beside its 失格, are asked about, each lane named with what the editor
// changed; No writes nothing.
TEST_F(IntakeHeatTest, AReasonOverTheHeatEditorsTimeAndATimeBesideItsStatusAreAsked) {
    auto h = loaded(1, 1);
    Workspace ws;
    Database editor = meet.openSecondTerminal(ws);
    editor.Execute(QStringLiteral("UPDATE 記録マスター SET ゴール = ' 1:03.33 ' WHERE UID = 1 AND 組 = 1 AND 水路 = 4"));
    editor.Execute(QStringLiteral("UPDATE 記録マスター SET 事由入力ステータス = 2, 棄権印刷マーク = '失格',"
                                  " 棄権電光マーク = 'DQ   DSQ', 事由表示 = 1 WHERE UID = 1 AND 組 = 1 AND 水路 = 3"));
    h->setReason(4, 1);
    h->apply(timing('3', '1', "   58.12", 'G'), 0);
    struct Case {
        int lane;
        QString named;
    };
    for (const Case& c : {Case{4, QStringLiteral("4水路 ゴール 1:03.33 → （空欄）")},
                          Case{3, QStringLiteral("3水路（棄権印刷マーク・棄権電光マーク・事由入力ステータス・事由表示）")}}) {
        boxes.clear();
        boxes.answer(vbNo);
        EXPECT_EQ(h->save(c.lane, nullptr).result, IntakeHeat::Save::Declined) << c.lane;
        EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("競技No.1 1組の次の水路は、この画面に読み込んだ後に他の処理で変更されています。\r\n") +
                                               c.named +
                                               QStringLiteral("\r\nこのまま登録を行うと、その変更は失われます。\r\n"
                                                              "ここでの登録を行いますか？")});
        EXPECT_TRUE(h->lane(c.lane).changed) << c.lane;
    }
    EXPECT_EQ(stored(1, 1, 4, QStringLiteral("事由入力ステータス")).toInt(), 0);
    EXPECT_EQ(stored(1, 1, 4, QStringLiteral("ゴール")).toString(), QStringLiteral(" 1:03.33 "));
    EXPECT_TRUE(stored(1, 1, 3, QStringLiteral("ゴール")).toString().trimmed().isEmpty());
    EXPECT_EQ(stored(1, 1, 3, QStringLiteral("事由入力ステータス")).toInt(), 2);
}

TEST_F(IntakeHeatTest, PlacesAndTheirOrder) {
    auto h = loaded(1, 1);
    const char* times[] = {nullptr, " 1:03.00", " 1:02.00", " 1:02.00", " 1:01.00"};
    for (int lane = 1; lane <= 4; ++lane) h->editLap(lane, 4, QString::fromLatin1(times[lane]));
    for (int lane : {1, 2}) h->setReason(lane, 0);  // lanes without rows: the operator sets "0:"
    h->setReason(4, 2);  // disqualified: no place
    h->setPlaceOrder(true);
    // Placed lanes by place, then the others by reason and lane.
    EXPECT_EQ(h->order(), (std::vector<int>{2, 3, 1, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(h->lane(2).place, QStringLiteral("1"));
    EXPECT_EQ(h->lane(3).place, QStringLiteral("1"));
    EXPECT_EQ(h->lane(1).place, QStringLiteral("3"));
    EXPECT_TRUE(h->lane(4).place.isEmpty());
    h->setPlaceOrder(false);
    EXPECT_EQ(h->order(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

// The journal's records are done exactly when their lane is saved.
TEST_F(IntakeHeatTest, TheRecordsOfASavedLaneAreDoneInTheSameSave) {
    TimingJournal journal;
    ASSERT_TRUE(journal.isOpen()) << journal.problem().toStdString();
    const QString lap = record('4', '1', "   30.00", 'L');
    const QString goal = record('3', '1', " 1:02.34", 'G');
    const qint64 lapId = journal.add(lap);
    const qint64 goalId = journal.add(goal);
    auto h = loaded(1, 1);
    h->apply(parseTimingRecord(lap), lapId);
    h->apply(parseTimingRecord(goal), goalId);
    ASSERT_EQ(h->save(3, &journal).result, IntakeHeat::Save::Saved);
    QList<qint64> waiting;
    for (const TimingJournal::Entry& e : journal.waiting()) waiting << e.id;
    EXPECT_EQ(waiting, QList<qint64>{lapId});
    // Closing without saving gives the lap back.
    EXPECT_EQ(h->takeBackRecords(), QList<qint64>{lapId});
    EXPECT_TRUE(h->takeBackRecords().isEmpty());
}

// The journal keeps what it is given, in order, across a restart; what is done or set
// aside on an earlier day goes; one running program uses it at a time.
TEST_F(IntakeHeatTest, TheJournalKeepsItsRecordsForOneProgram) {
    const QDateTime yesterday = QDateTime::currentDateTime().addDays(-1);
    {
        TimingJournal journal;
        ASSERT_TRUE(journal.isOpen()) << journal.problem().toStdString();
        TimingJournal second;
        EXPECT_FALSE(second.isOpen());
        EXPECT_EQ(second.problem(), QStringLiteral("受信記録ファイルは他のプログラムが使用中です。"));
        const qint64 old = journal.add(record('1', '1', "   30.00", 'L'), yesterday);
        const qint64 oldAside = journal.add(record('2', '1', "ABCDEFGH", 'G'), yesterday);
        const qint64 oldWaiting = journal.add(record('3', '1', "   31.00", 'L'), yesterday);
        const qint64 a = journal.add(record('4', '1', "   32.00", 'L'));
        const qint64 b = journal.add(record('5', '1', "   33.00", 'L'));
        EXPECT_LT(oldWaiting, a);
        EXPECT_LT(a, b);
        EXPECT_TRUE(journal.done({old}));
        EXPECT_TRUE(journal.setAside(oldAside, QStringLiteral("タイムエラー")));
    }
    TimingJournal again;
    ASSERT_TRUE(again.isOpen());
    QStringList texts;
    for (const TimingJournal::Entry& e : again.all()) texts << e.text;
    // Yesterday's done and set-aside records are gone; what waits stays, in order.
    EXPECT_EQ(texts, (QStringList{record('3', '1', "   31.00", 'L'), record('4', '1', "   32.00", 'L'),
                                  record('5', '1', "   33.00", 'L')}));
    EXPECT_EQ(again.waiting().size(), 3);
    EXPECT_TRUE(again.setAsideOn(yesterday.date()).isEmpty());
    EXPECT_GT(again.add(record('6', '1', "   34.00", 'L')), 0);
}

// The placement of the intake screen's controls: nothing overlaps, nothing leaves the screen.
TEST(IntakeLayoutTest, EveryControlLiesWithinTheScreenAndNoneOverlaps) {
    for (const QSize client : {QSize(16350, 13200), QSize(19200, 14400), QSize(12675, 9420)}) {
        IntakeLayoutSizes sizes;
        sizes.client = client;
        sizes.shiftLabel = QSize(2400, 270);
        const IntakeLayout l = placeIntakeControls(sizes);
        const QRect screen(QPoint(0, 0), client);
        QList<QRect> parts{l.result, l.lap, l.records, l.frame};
        for (int i = 1; i <= 10; ++i) parts << l.buttons[size_t(i)];
        for (int a = 0; a < parts.size(); ++a) {
            EXPECT_TRUE(screen.contains(parts[a])) << client.width() << " part " << a;
            for (int b = a + 1; b < parts.size(); ++b)
                EXPECT_FALSE(parts[a].intersects(parts[b])) << client.width() << " parts " << a << " " << b;
        }
        EXPECT_EQ(l.result.width(), client.width());
        EXPECT_EQ(l.lap.top(), l.result.bottom() + 1);
        EXPECT_EQ(l.records.right(), client.width() - 1);
        EXPECT_LT(l.buttons[9].left(), l.buttons[10].left());
        EXPECT_EQ(l.editLabel, l.buttons[5]);
    }
}

}  // namespace

// A goal is judged against the event's records in hundredths, whatever form the record
// was stored in: typed in the records screen, saved from the heat editor with a trailing
// blank, imported to the tenth, taken with a mark. An equal time ties the record.
TEST_F(IntakeHeatTest, AGoalIsJudgedAgainstTheRecordsInHundredthsWhateverTheirForm) {
    gdbMain.Execute(QStringLiteral("DELETE FROM 新記録名称"));
    meet.insert(QStringLiteral("新記録名称"), {{QStringLiteral("記録区分番号"), 0}, {QStringLiteral("記録名称番号"), 1},
                                               {QStringLiteral("記録名称"), QStringLiteral("大会")},
                                               {QStringLiteral("カナ"), QStringLiteral("TK")}});
    struct Case {
        const char* record;  // as stored in 新記録
        const char* goal;    // the goal field of the timing record, or typed (a short text)
        const char* mark;    // the print mark the lane gets
    };
    const Case cases[] = {
        {"   56.00", "   56.00", "ﾀｲ大会"},   {"   56.00 ", "   56.00", "ﾀｲ大会"}, {"   56.0 ", "   56.00", "ﾀｲ大会"},
        {"   56.0#", "   56.00", "ﾀｲ大会"},   {"   56.00 ", " 0:56.00", "ﾀｲ大会"}, {"   56.00 ", "56", "ﾀｲ大会"},
        {"   56.00 ", "   55.99", "新大会"},  {"   56.0 ", "   55.99", "新大会"},  {"   56.00 ", "   56.01", ""},
        {"   56.0 ", "   56.01", ""},         {" 1:00.00 ", "   59.99", "新大会"}, {"   59.99", " 1:00.00", ""},
        {"99:99.99", "   56.00", ""},         {"        ", "   56.00", ""},
    };
    for (const Case& c : cases) {
        const QString goal = QString::fromLatin1(c.goal);
        SCOPED_TRACE(std::string(c.record) + " / " + c.goal);
        gdbMain.Execute(QStringLiteral("DELETE FROM 新記録"));
        meet.insert(QStringLiteral("新記録"),
                    {{QStringLiteral("記録区分番号"), 0}, {QStringLiteral("記録名称番号"), 1}, {QStringLiteral("性別"), 1},
                     {QStringLiteral("種目"), QStringLiteral("自由形")}, {QStringLiteral("距離"), QStringLiteral(" 100m")},
                     {QStringLiteral("記録"), QString::fromLatin1(c.record)}});
        auto h = loaded(1, 1);
        if (goal.size() == 8)
            h->apply(timing('3', '1', c.goal, 'G'), 0);
        else
            h->editLap(3, h->goalSlot(), goal);
        EXPECT_EQ(h->lane(3).printMark.trimmed(), QString::fromUtf8(c.mark));
        EXPECT_EQ(h->lane(3).recordItems.size(), *c.mark ? 2 : 1);
    }
}

// A goal equal to a record is the record's 新 only for the result that set it: its swimmer
// is the record's (the record update names the swimmer, the main affiliation and the
// day) and no earlier swim of that swimmer that day holds the same time. The same
// swimmer's equal goal in a later round of that day, or on another day, ties it, as does
// another swimmer's. What the result's marks hold as stored decides nothing.
TEST_F(IntakeHeatTest, OnlyTheResultThatSetARecordKeepsItsNewWhenItsGoalIsTakenAgain) {
    // The 100 m is event 2 of the day; event 1 is another 100 m freestyle.
    gdbMain.Execute(QStringLiteral("UPDATE プログラム SET 日付 = '2024/05/03', 競技番号 = 2 WHERE UID = 1"));
    meet.addEvent({.uid = 9, .eventNumber = 1, .distance = QStringLiteral(" 100m"), .extra = {{"日付", "2024/05/03"}}});
    gdbMain.Execute(QStringLiteral("DELETE FROM 新記録名称"));
    meet.insert(QStringLiteral("新記録名称"), {{QStringLiteral("記録区分番号"), 0}, {QStringLiteral("記録名称番号"), 1},
                                               {QStringLiteral("記録名称"), QStringLiteral("大会")},
                                               {QStringLiteral("カナ"), QStringLiteral("GR")}});
    struct Case {
        const char* why;
        const char* day;      // the record's
        const char* stored;   // lane 3's print mark as stored
        const char* earlier;  // swimmer 101's goal in event 1, "" for none
        bool kept;
    };
    const Case cases[] = {
        {"the result that set it", "2024/05/03", "新大会", "", true},
        {"stored by the heat editor", "2024/05/03", "大会新", "", true},
        {"stored as a tie", "2024/05/03", "ﾀｲ大会", "", true},
        {"a later round that day", "2024/05/03", "新大会", "   56.00 ", false},
        {"a later round than a slower one", "2024/05/03", "", "   56.10 ", true},
        {"another day", "2024/05/02", "新大会", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        gdbMain.Execute(QStringLiteral("DELETE FROM 新記録"));
        meet.insert(QStringLiteral("新記録"),
                    {{QStringLiteral("記録区分番号"), 0}, {QStringLiteral("記録名称番号"), 1}, {QStringLiteral("性別"), 1},
                     {QStringLiteral("種目"), QStringLiteral("自由形")}, {QStringLiteral("距離"), QStringLiteral(" 100m")},
                     {QStringLiteral("記録"), QStringLiteral("   56.00")}, {QStringLiteral("記録保持者"), QStringLiteral("山田太郎")},
                     {QStringLiteral("所属"), QStringLiteral("テストクラブ")}, {QStringLiteral("日付"), QString::fromLatin1(c.day)}});
        gdbMain.Execute(QStringLiteral("UPDATE 記録マスター SET ゴール = '   56.00', 新記録印刷マーク = ?"
                                       " WHERE UID = 1 AND 組 = 1 AND 水路 = 3"),
                        {funLeftB(QString::fromUtf8(c.stored), 30)});
        gdbMain.Execute(QStringLiteral("DELETE FROM 記録マスター WHERE UID = 9"));
        if (*c.earlier) meet.addLane({.uid = 9, .heat = 1, .lane = 5, .swimmer = 101, .goal = QString::fromLatin1(c.earlier)});
        auto h = loaded(2, 1);
        h->apply(timing('3', '1', "   56.00", 'G'), 0);
        h->apply(timing('4', '1', "   56.00", 'G'), 0);
        EXPECT_EQ(h->lane(3).printMark.trimmed(), c.kept ? QStringLiteral("新大会") : QStringLiteral("ﾀｲ大会"));
        EXPECT_EQ(h->lane(3).boardMark.trimmed(), c.kept ? QStringLiteral("GR") : QStringLiteral("TR"));
        EXPECT_EQ(h->lane(4).printMark.trimmed(), QStringLiteral("ﾀｲ大会"));
    }
}

// A relay's lead-off split equal to the leg's record keeps its 新 only for the result
// that set it: the record names the first leg and the team marked "(ﾘﾚｰ)", and no earlier
// round of that team with that first leg holds the same split that day.
TEST_F(IntakeHeatTest, OnlyTheRelayThatSetALegRecordKeepsTheNewOfItsSplit) {
    gdbMain.Execute(QStringLiteral("DELETE FROM 新記録名称"));
    meet.insert(QStringLiteral("新記録名称"), {{QStringLiteral("記録区分番号"), 0}, {QStringLiteral("記録名称番号"), 1},
                                               {QStringLiteral("記録名称"), QStringLiteral("大会")},
                                               {QStringLiteral("カナ"), QStringLiteral("GR")}});
    meet.insert(QStringLiteral("新記録"),
                {{QStringLiteral("記録区分番号"), 0}, {QStringLiteral("記録名称番号"), 1}, {QStringLiteral("性別"), 1},
                 {QStringLiteral("種目"), QStringLiteral("自由形")}, {QStringLiteral("距離"), QStringLiteral(" 100m")},
                 {QStringLiteral("記録"), QStringLiteral("   56.00")}, {QStringLiteral("記録保持者"), QStringLiteral("山田太郎")},
                 {QStringLiteral("所属"), QStringLiteral("チームＡ(ﾘﾚｰ)")}, {QStringLiteral("日付"), QStringLiteral("2024/05/03")}});
    const QString relay = QStringLiteral("リレー"), d400 = QStringLiteral(" 400m");
    meet.addTeam({.number = 201, .name = QStringLiteral("チームＡ"), .legs = {101, 102}})
        .addEvent({.uid = 5, .eventNumber = 5, .stroke = relay, .distance = d400})
        .addEvent({.uid = 6, .eventNumber = 2, .stroke = relay, .distance = d400})
        .addLane({.uid = 5, .heat = 1, .lane = 2, .swimmer = 201, .legs = {101, 102}});
    gdbMain.Execute(QStringLiteral("UPDATE プログラム SET 日付 = '2024/05/03' WHERE UID IN (5, 6)"));
    struct Case {
        const char* why;
        const char* stored;  // lane 2's split marks as stored
        QList<int> earlier;  // the legs of the team's earlier round with that split; none when empty
        bool kept;
    };
    const Case cases[] = {
        {"the relay that set it", "新大会", {}, true},
        {"stored as a tie", "ﾀｲ大会", {}, true},
        {"a later round that day", "新大会", {101, 102}, false},
        {"a later round than one of another first leg", "", {102, 101}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        gdbMain.Execute(QStringLiteral("UPDATE 記録マスター SET 中間新記録マーク = ? WHERE UID = 5 AND 組 = 1 AND 水路 = 2"),
                        {funLeftB(QString::fromUtf8(c.stored), 30)});
        gdbMain.Execute(QStringLiteral("DELETE FROM 記録マスター WHERE UID = 6"));
        if (!c.earlier.isEmpty())
            meet.addLane({.uid = 6, .heat = 1, .lane = 4, .swimmer = 201, .legs = c.earlier,
                          .goal = QStringLiteral(" 3:50.00 "), .extra = {{"中間記録", "   56.00 "}}});
        auto h = loaded(5, 1);
        h->apply(timing('2', '1', "   27.00", 'L'), 0);
        h->apply(timing('2', '1', "   56.00", 'L'), 0);
        EXPECT_EQ(h->lane(2).splitMark.trimmed(), c.kept ? QStringLiteral("新大会") : QStringLiteral("ﾀｲ大会"));
    }
}

// A meet that prints ages shows each swimmer's age at the meet's reference date, from
// every form a birth date is stored in; a meet without a reference date or a first day
// counts at today.
TEST_F(IntakeHeatTest, AgesAreCountedAtTheMeetsReferenceDateFromEveryStoredBirthDate) {
    meet.setting(QStringLiteral("学校"), 3);
    gdbMain.Execute(QStringLiteral("UPDATE 選手マスター SET 生年月日 = '2012/4/2' WHERE 選手番号 = 101"));
    gdbMain.Execute(QStringLiteral("UPDATE 選手マスター SET 生年月日 = '2012/08/02' WHERE 選手番号 = 102"));
    meet.setting(QStringLiteral("基準日"), QStringLiteral("2026/08/01"));
    {
        auto h = loaded(1, 1);
        EXPECT_EQ(h->lane(3).entrant.school, QStringLiteral("14"));
        EXPECT_EQ(h->lane(4).entrant.school, QStringLiteral("13"));
    }
    // A birth date after the reference date (a mistyped year) gives no age, as in the
    // heat editor and the judging.
    gdbMain.Execute(QStringLiteral("UPDATE 選手マスター SET 生年月日 = '2030/01/01' WHERE 選手番号 = 102"));
    {
        auto h = loaded(1, 1);
        EXPECT_EQ(h->lane(4).entrant.school, QString());
    }
    meet.setting(QStringLiteral("基準日"), QVariant());
    meet.setting(QStringLiteral("始期間"), QVariant());
    {
        auto h = loaded(1, 1);
        EXPECT_EQ(h->lane(3).entrant.school, QString::number(funCalcAge(QDate(2012, 4, 2), QDate::currentDate())));
    }
}

