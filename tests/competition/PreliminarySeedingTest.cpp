// funYosenHan on a fixture meet: the rows written to 記録マスター, プログラム.組 and the
// programme list, the seeding order of the entrants, the re-seeding question and the
// events that are not seeded.
#include "SeedingTestSupport.h"

#include "competition/PreliminarySeeding.h"
#include "meet/WriteMarks.h"
#include "support/StatementTrap.h"

#include <functional>

namespace {

// The seeding takes its input from the fixture meet and from globals such as giEventSex and
// giSexOrder, so a test must set those to suit its event before it calls seed().
class PreliminarySeedingTest : public SeedingMeet {
protected:
    void SetUp() override { giEventSex = 1; }
    // Some tests pose as another terminal. Clearing the source here keeps that identity from
    // reaching the next test, even when an ASSERT ends a test early.
    void TearDown() override { setWriteMarkHolderSource({}); }
    // listIndex is the row of the programme list that receives the new state, and the first key of
    // list.cells.
    qint16 seed(int uid, int listIndex = 1) { return funYosenHan(uid, listIndex, &list); }
    RecordingProgrammeList list;
};

// By time the order is 101, 103, 104, 114, 102, 109, 105, 111, 112. A full heat of eight would
// leave one swimmer alone, so heat 2 takes the first six and heat 1 the other three. Faster
// swimmers are in the later heat, and each heat fills lanes 4, 5, 3, 6, 2, 7 in that order.
TEST_F(PreliminarySeedingTest, SeedsEveryHeatAndLaneOfATimedFinal) {
    meet.addEvent({.uid = 7, .eventNumber = 12, .sex = 1});
    // 109 and 102 share a time (numbers decide); 111 has no time and 112 a Null time,
    // which come last (111 first by number); 113 withdrew; 114 swims open; 120 is a woman.
    const std::pair<int, QVariant> entries[] = {
        {109, "   30.50"}, {101, "   30.00"}, {102, "   30.50"}, {103, "   30.10"}, {104, "   30.20"},
        {111, "99:99.99"}, {112, QVariant()},  {113, "   29.00"}, {114, "   30.30"}, {105, "   30.60"},
    };
    for (const auto& [number, time] : entries) meet.addEntry({.swimmer = number, .sex = 1, .entryTime = time});
    meet.exec(QStringLiteral("UPDATE エントリー SET 不参加 = 1 WHERE 選手番号 = 113"));
    meet.exec(QStringLiteral("UPDATE エントリー SET オープン = 1 WHERE 選手番号 = 114"));
    // Her 20.00 is the fastest time of the meet, so she would show up in lane 4 of heat 2 if the
    // entries were not filtered by sex.
    meet.addEntry({.swimmer = 120, .sex = 2, .entryTime = "   20.00"});

    EXPECT_EQ(kYosenSeeded, seed(7, 3));
    EXPECT_TRUE(boxes.prompts().isEmpty());
    // Nine entrants on eight lanes: the last three go together into heat 1.
    EXPECT_EQ(2, heats(7));
    // Two heats of eight lanes: a row is written for the empty lanes as well.
    EXPECT_EQ(16, rows(7));
    EXPECT_EQ(QStringLiteral("- 102 104 101 103 114 109 -"), heat(7, 2));
    EXPECT_EQ(QStringLiteral("- - 112 105 111 - - -"), heat(7, 1));
    // These values pair by position with openColumns below. Lane 6 of heat 2 is swimmer 114, the
    // fourth fastest; the spaces in the last mark are part of the expected value.
    const QVariantList open = {4, 7, QStringLiteral("OPEN"), QStringLiteral("OP   OP ")};
    const QString openSql = QStringLiteral("SELECT %1 FROM 記録マスター WHERE UID = 7 AND 組 = 2 AND 水路 = 6");
    const char* openColumns[] = {"事由入力ステータス", "事由表示", "棄権印刷マーク", "棄権電光マーク"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(open[i], meet.scalar(openSql.arg(QString::fromUtf8(openColumns[i]))));
    // Lane 4 holds 101, who does not swim open and so keeps status 0.
    EXPECT_EQ(0, meet.scalar(QStringLiteral("SELECT 事由入力ステータス FROM 記録マスター WHERE UID = 7 AND 組 = 2 AND 水路 = 4")));
    // Lane 3 of heat 1 is swimmer 112, whose Null entry time is written as the no-time value
    // 99:99.99.
    EXPECT_EQ(QStringLiteral("99:99.99"),
              meet.scalar(QStringLiteral("SELECT エントリータイム FROM 記録マスター WHERE UID = 7 AND 組 = 1 AND 水路 = 3")));
    EXPECT_EQ(12, meet.scalar(QStringLiteral("SELECT MIN(競技番号) FROM 記録マスター WHERE UID = 7")));
    // The 3 is the list index passed to seed(), not the event's UID. The extra parentheses keep
    // the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(QStringLiteral("2"), (list.cells[{3, kListHeats}]));
    EXPECT_EQ(QStringLiteral("済"), (list.cells[{3, kListSeeded}]));
}

// The same call is made twice, first answered No and then Yes. No must leave the two old rows and
// the programme list untouched; Yes must leave nothing of the earlier seeding.
TEST_F(PreliminarySeedingTest, ReseedingAsksFirstAndReplacesEveryRowOfTheEvent) {
    meet.addEvent({.uid = 3, .eventNumber = 5, .sex = 1, .round = QStringLiteral("予選")});
    addEntrants(1, 5);
    // A result and an alternate of an earlier seeding.
    meet.addLane({.uid = 3, .heat = 1, .lane = 4, .swimmer = 99, .goal = "   29.99"});
    meet.addLane({.uid = 3, .heat = 1, .lane = 50, .swimmer = 98});

    // An answer is queued before the call that will ask for it.
    boxes.answer(vbNo);
    EXPECT_EQ(kYosenSkipped, seed(3));
    ASSERT_EQ(1u, boxes.shown().size());
    EXPECT_EQ(QStringLiteral("№5は、既に班組が行われています。続けますか？"), boxes.last().prompt);
    EXPECT_EQ(QStringLiteral("[Warning]"), boxes.last().title);
    EXPECT_EQ(vbYesNo, boxes.last().style);
    EXPECT_EQ(2, rows(3));
    EXPECT_TRUE(list.cells.empty());

    boxes.answer(vbYes);
    EXPECT_EQ(kYosenSeeded, seed(3));
    // One heat of eight lanes. Had the old alternate in lane 50 survived, there would be nine
    // rows.
    EXPECT_EQ(8, rows(3));
    EXPECT_EQ(QStringLiteral("- 5 3 1 2 4 - -"), heat(3, 1));
    EXPECT_EQ(0, meet.scalar(QStringLiteral("SELECT COUNT(*) FROM 記録マスター WHERE UID = 3 AND ゴール IS NOT NULL")));
}

TEST_F(PreliminarySeedingTest, ReseedingAnEventWithResultsRemovesItsPointsInTheSameWrite) {
    meet.addEvent({.uid = 3, .eventNumber = 5, .sex = 1, .round = QStringLiteral("予選"),
                   .extra = {{"Point", 1}, {"計算", true}}});
    addEntrants(1, 5);
    meet.addLane({.uid = 3, .heat = 1, .lane = 4, .swimmer = 99, .goal = "   29.99"});
    // FLDA holds the event number, 5, not the UID, 3. The second row belongs to event 6 and shows
    // that the deletion stays within one event.
    meet.insert(QStringLiteral("SWRSTN"), {{"FLDA", 5}, {"FLDB", "11"}, {"FLDC", "13"}, {"FLDE", "  10.0"}, {"FLDSex", "1"}});
    meet.insert(QStringLiteral("SWRSTN"), {{"FLDA", 6}, {"FLDB", "11"}, {"FLDC", "13"}, {"FLDE", "   6.0"}, {"FLDSex", "1"}});
    boxes.answer(vbYes);
    EXPECT_EQ(kYosenSeeded, seed(3, 2));
    EXPECT_EQ(0, meet.scalar(QStringLiteral("SELECT COUNT(*) FROM SWRSTN WHERE FLDA = 5")).toInt());
    EXPECT_EQ(1, meet.scalar(QStringLiteral("SELECT COUNT(*) FROM SWRSTN WHERE FLDA = 6")).toInt());  // another event's
    // The flag was set to true above; once the points are gone, the event must no longer count as
    // calculated.
    EXPECT_FALSE(meet.scalar(QStringLiteral("SELECT 計算 FROM プログラム WHERE UID = 3")).toBool());
    // The programme list says what the event holds now.
    EXPECT_EQ(QStringLiteral("済"), (list.cells[{2, kListSeeded}]));
    EXPECT_EQ(QStringLiteral("未"), (list.cells[{2, kListResults}]));
    EXPECT_EQ(QStringLiteral("未"), (list.cells[{2, kListPoints}]));
}

// Covers both directions of the lock between terminals: first a heat held elsewhere stops the
// seeding, then the seeding in progress stops a heat from being opened.
TEST_F(PreliminarySeedingTest, ASeedingIsRefusedWhileAHeatOfTheEventIsOpenAndNoHeatOpensWhileItWrites) {
    meet.addEvent({.uid = 3, .eventNumber = 5, .sex = 1, .round = QStringLiteral("予選")});
    addEntrants(1, 12);
    meet.addLane({.uid = 3, .heat = 1, .lane = 4, .swimmer = 1});
    meet.addLane({.uid = 3, .heat = 3, .lane = 4, .swimmer = 2});
    // Another terminal's heat editor shows heat 3.
    Workspace ws;
    // The second terminal tries to open its heat from inside the seeding's own write, which cannot
    // finish until that attempt returns. A short timeout keeps this wait brief.
    ws.setBusyTimeout(20);
    Database other = meet.openSecondTerminal(ws);
    const WriteMarkHolder terminal2 = otherTerminal();
    // Marks heat 3 of the event with UID 3 as open. The seeding would replace the rows of every
    // heat, so one open heat is enough to refuse it, and the message must name that heat.
    ASSERT_TRUE(otherTerminalMark(true, 1016, 3, 3));

    EXPECT_EQ(kYosenSkipped, seed(3));
    ASSERT_EQ(1, boxes.prompts().size());
    EXPECT_TRUE(boxes.prompts().front().startsWith(QStringLiteral("競技№5の3組は他の処理（端末") + terminal2.hostKey))
        << boxes.prompts().front().toStdString();
    // heat() prints a cell for each stored row, so the single row in lane 4 reads "1" without
    // dashes. Dashes elsewhere in these tests stand for rows that exist but hold no swimmer.
    EXPECT_EQ(QStringLiteral("1"), heat(3, 1));
    EXPECT_EQ(2, rows(3));

    // The editor there closes and opens heat 1 again just as the seeding writes: it gets
    // the heat only once the seeding is done.
    ASSERT_TRUE(otherTerminalMark(false, 1016, 3, 3));
    // Starts as true so that the check below fails if the attempt is never made.
    bool openedWhileWriting = true;
    {
        // The callback runs at the seeding's first insert and plays the other terminal by swapping
        // the global workspace, database and mark holder. They must be put back before it returns,
        // because the seeding goes on with the same globals.
        StatementTrap trap(QStringLiteral("INSERT INTO 記録マスター"), [&] {
            const Workspace ws1 = gwsMain;
            const Database db1 = gdbMain;
            gwsMain = ws;
            gdbMain = other;
            setWriteMarkHolderSource([terminal2] { return terminal2; });
            // Shortens the waits between tries for the mark, so that the refused attempt ends
            // quickly.
            setWriteMarkWaitUnit(0.001);
            boxes.answer(vbNo);  // "データ管理情報が取得できませんでした。再取得しますか？"
            openedWhileWriting = DBWrite_Check(1016, true, 3, 1);
            setWriteMarkWaitUnit(0);
            setWriteMarkHolderSource({});
            gwsMain = ws1;
            gdbMain = db1;
        });
        reopenProgramMeet(meet.path());
        boxes.clear();
        // This Yes is for the re-seeding question, asked because the event still has two rows. The
        // No queued in the callback is for the other terminal's question about trying again.
        boxes.answer(vbYes);
        EXPECT_EQ(kYosenSeeded, seed(3));
        // Checked inside the block, while the trap still exists; without it, a statement that no
        // longer matches would go unnoticed.
        ASSERT_TRUE(trap.fired());
    }
    EXPECT_FALSE(openedWhileWriting);
    // No mark may be left set, neither by the seeding nor by the refused attempt; a leftover one
    // would keep the heats locked.
    EXPECT_EQ(0, meet.scalar(QStringLiteral("SELECT COUNT(*) FROM ACCESS_TABLE WHERE 番号 = 1016 AND フラグ <> 0")).toInt());
    // Twelve entrants need two heats, so the old heat 3 must be gone too.
    EXPECT_EQ(2, heats(3));
}

// Lanes 2 to 7 remain: lane 1 is closed by its flag and lane 8 has no row, and both must come out
// the same. A full heat of six would leave two swimmers over, so heat 2 gives one up and the split
// is 5 and 3.
TEST_F(PreliminarySeedingTest, ClosedAndMissingLaneBoxesStayEmptyInEveryHeat) {
    meet.addEvent({.uid = 1, .sex = 1});
    addEntrants(1, 8);
    meet.exec(QStringLiteral("UPDATE レーンボックス SET 班組使用水路 = 0 WHERE 番号 = 1"));
    meet.exec(QStringLiteral("DELETE FROM レーンボックス WHERE 番号 = 8"));
    // Box 11 is flagged usable, yet it must not add a lane: the heats below still have eight cells
    // and six places.
    meet.insert(QStringLiteral("レーンボックス"), {{"番号", 11}, {"レーンボックス", 1}, {"班組使用水路", true}});
    EXPECT_EQ(kYosenSeeded, seed(1));
    EXPECT_EQ(2, heats(1));
    // Six lanes: the last three entrants go together into heat 1.
    EXPECT_EQ(QStringLiteral("- 5 3 1 2 4 - -"), heat(1, 2));
    EXPECT_EQ(QStringLiteral("- - 8 6 7 - - -"), heat(1, 1));
}

// Two outcomes are told apart: kYosenSkipped when this event cannot be seeded as it stands, and
// kYosenStop when the settings or master data are missing. In both, neither the result rows, the
// heat count nor the programme list may change.
TEST_F(PreliminarySeedingTest, EventsThatCannotBeSeededWriteNothing) {
    struct Case {
        const char* name;
        const char* sql;  // what makes the event unseedable
        int entrants;
        qint16 result;
        QString message;
        int style;
    };
    // 24 entrants are one short of the 25 that the message for 混合 asks for, so this case sits
    // right at the limit.
    const Case cases[] = {
        {"no entrants", "", 0, kYosenSkipped, QStringLiteral("班組を行うエントリーがありません。"), vbOKOnly},
        {"no usable lane", "UPDATE レーンボックス SET 班組使用水路 = 0", 3, kYosenSkipped,
         QStringLiteral("割り当てる水路がありません。"), vbOKOnly},
        {"too few for 混合", "UPDATE 大会設定 SET iHan = 3", 24, kYosenSkipped,
         QStringLiteral("この班組パターンでは25人以上のエントリー者が必要です。"), vbOKOnly},
        {"no lane box", "DELETE FROM レーンボックス", 3, kYosenStop, QStringLiteral("Error:パラメータがありません"),
         vbOKOnly},
        {"stroke unknown", "DELETE FROM mt1100 WHERE sKind = '自由形'", 3, kYosenStop,
         QStringLiteral("[funYosenHan:ﾌﾟﾛｸﾞﾗﾑﾃｰﾌﾞﾙに対象のﾃﾞｰﾀがありません。このDBは使用できません。"), vbCritical},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own meet and message box, so an UPDATE or DELETE does not carry over
        // to the next. The checks must therefore read fresh and local, not the meet and boxes of
        // the fixture.
        MeetFixture fresh;
        ScriptedMsgBox local;
        fresh.addEvent({.uid = 1, .sex = 1});
        for (int k = 1; k <= c.entrants; ++k)
            fresh.addEntry({.swimmer = k, .sex = 1, .entryTime = QStringLiteral("   3%1.00").arg(k % 10)});
        // An empty string starts with its terminating zero, so the case without SQL runs no
        // statement.
        if (*c.sql) fresh.exec(QString::fromUtf8(c.sql));
        EXPECT_EQ(c.result, funYosenHan(1, 1, &list));
        EXPECT_EQ(c.message, local.last().prompt);
        EXPECT_EQ(c.style, local.last().style);
        EXPECT_EQ(0, fresh.scalar(QStringLiteral("SELECT COUNT(*) FROM 記録マスター")).toInt());
        // The event row keeps its heat count of 0, so the programme does not show heats that were
        // never written.
        EXPECT_EQ(0, fresh.scalar(QStringLiteral("SELECT 組 FROM プログラム WHERE UID = 1")).toInt());
    }
    EXPECT_TRUE(list.cells.empty());
}

// An event whose programme row cannot be read is told by the read's error alone (the
// run stops): it is not said to be missing from the programme as well.
TEST_F(PreliminarySeedingTest, AnEventThatCannotBeReadIsToldByTheErrorAlone) {
    meet.addEvent({.uid = 1, .sex = 1});
    for (int k = 1; k <= 3; ++k) meet.addEntry({.swimmer = k, .sex = 1, .entryTime = QStringLiteral("   3%1.00").arg(k)});
    // Makes the read of the event's row fail, although the row exists. The meet is reopened after
    // the trap is set and before the seeding, as in the other test that uses a trap.
    StatementTrap trap(QStringLiteral("SELECT * FROM プログラム WHERE UID"), StatementTrap::failStatement);
    reopenProgramMeet(meet.path());
    EXPECT_EQ(kYosenStop, seed(1));
    ASSERT_TRUE(trap.fired());
    // Exactly one message, and its prefix must name funGetProgSetting, where the read failed. A
    // second one from funYosenHan would wrongly report the event as missing.
    ASSERT_EQ(1, boxes.prompts().size()) << qPrintable(boxes.prompts().join(u'|'));
    EXPECT_TRUE(boxes.prompts()[0].startsWith(QStringLiteral("[funGetProgSetting:")));
    EXPECT_EQ(0, meet.scalar(QStringLiteral("SELECT COUNT(*) FROM 記録マスター")).toInt());
    EXPECT_TRUE(list.cells.empty());
}

// Tests both sides of the limit: with only lane 4 usable, the number of entrants equals the number
// of heats, so 99 must pass and 100 must fail.
TEST_F(PreliminarySeedingTest, NinetyNineHeatsAreSeededAndAHundredRefused) {
    // One usable lane: a heat per entrant.
    meet.exec(QStringLiteral("UPDATE レーンボックス SET 班組使用水路 = 0 WHERE 番号 <> 4"));
    meet.addEvent({.uid = 1, .sex = 1});
    addEntrants(1, 99);
    EXPECT_EQ(kYosenSeeded, seed(1));
    EXPECT_EQ(99, heats(1));
    // Closed lanes get rows too: 99 heats of 8 lanes make 792 rows, although each heat has one
    // swimmer.
    EXPECT_EQ(99 * 8, rows(1));
    EXPECT_EQ(QStringLiteral("- - - 60 - - - -"), heat(1, 99));  // 30.00, the fastest

    // The second event has another stroke, so the 99 entries of the first do not count towards its
    // 100.
    meet.addEvent({.uid = 2, .sex = 1, .stroke = QStringLiteral("背泳ぎ")});
    addEntrants(1, 100, 1, QStringLiteral("背泳ぎ"));
    EXPECT_EQ(kYosenSkipped, seed(2));
    EXPECT_EQ(QStringLiteral("１種目の組数が１００組以上になりました。\r\n100組　　ｴﾝﾄﾘｰ数：100\r\n班組が行えません。"),
              boxes.last().prompt);
    EXPECT_EQ(vbCritical, boxes.last().style);
    EXPECT_EQ(QStringLiteral("Warning"), boxes.last().title);
    // The refusal comes before anything is written; there must be no first 99 heats left behind.
    EXPECT_EQ(0, rows(2));
}

// With giSexOrder 0 only time counts, giving the order 1, 2, 3, 4. With 1 the men go first, each
// sex by time: 2, 4, 1, 3. Swimmer 2 then takes lane 4, although swimmer 1 is faster.
TEST_F(PreliminarySeedingTest, MixedEventsReadEverySexAndPutMenFirstWhenAsked) {
    meet.addEvent({.uid = 1, .sex = 3});
    meet.addEntry({.swimmer = 1, .sex = 2, .entryTime = "   30.00"});
    meet.addEntry({.swimmer = 2, .sex = 1, .entryTime = "   31.00"});
    meet.addEntry({.swimmer = 3, .sex = 2, .entryTime = "   32.00"});
    meet.addEntry({.swimmer = 4, .sex = 1, .entryTime = "   33.00"});
    giEventSex = 3;
    giSexOrder = 0;
    EXPECT_EQ(kYosenSeeded, seed(1));
    EXPECT_EQ(QStringLiteral("- - 3 1 2 4 - -"), heat(1, 1));
    giSexOrder = 1;
    // The event was seeded just above, so the second seeding asks first.
    boxes.answer(vbYes);
    EXPECT_EQ(kYosenSeeded, seed(1));
    EXPECT_EQ(QStringLiteral("- - 1 2 4 3 - -"), heat(1, 1));
    // A single-sex event reads the entries of its own sex only.
    giEventSex = 2;
    meet.addEvent({.uid = 2, .sex = 2});
    EXPECT_EQ(kYosenSeeded, seed(2));
    EXPECT_EQ(QStringLiteral("- - - 1 3 - - -"), heat(2, 1));
}

TEST_F(PreliminarySeedingTest, ClassesSeededTogetherOnlyForTheEventsOfTheirClasses) {
    // Classes 2 and 3 form the set seeded together. Class 1 exists but stays outside it, which the
    // second event relies on.
    meet.setting("クラス分け", true).setting("bMultiClass", true).setting("iMultiClass2", 2);
    for (int c = 1; c <= 3; ++c) meet.addClass({.number = c, .name = QStringLiteral("クラス%1").arg(c)});
    meet.insert(QStringLiteral("複数クラス指定"), {{"番号", 2}}).insert(QStringLiteral("複数クラス指定"), {{"番号", 3}});
    meet.addEntry({.swimmer = 1, .sex = 1, .classNo = 3, .entryTime = "   30.00"});
    meet.addEntry({.swimmer = 2, .sex = 1, .classNo = 2, .entryTime = "   31.00"});
    meet.addEntry({.swimmer = 3, .sex = 1, .classNo = 1, .entryTime = "   29.00"});
    meet.addEntry({.swimmer = 4, .sex = 1, .classNo = 2, .entryTime = "   32.00"});
    meet.addEvent({.uid = 1, .sex = 1, .classNo = 2});
    meet.addEvent({.uid = 2, .sex = 1, .classNo = 1});
    // Class 2 first (class order), then class 3; each class by time.
    EXPECT_EQ(kYosenSeeded, seed(1));
    EXPECT_EQ(QStringLiteral("- - 1 2 4 - - -"), heat(1, 1));
    // The row carries the swimmer's own class, 3, not class 2 of the event.
    EXPECT_EQ(3, meet.scalar(QStringLiteral("SELECT クラス番号 FROM 記録マスター WHERE UID = 1 AND 選手番号 = 1")));
    // Class 1 is not in the set: its event is seeded from class 1 alone.
    EXPECT_EQ(kYosenSeeded, seed(2));
    EXPECT_EQ(QStringLiteral("- - - 3 - - - -"), heat(2, 1));
    // Without classes in use no class filter applies and every row gets class 0.
    meet.setting("クラス分け", false);
    boxes.answer(vbYes);
    EXPECT_EQ(kYosenSeeded, seed(2));
    EXPECT_EQ(QStringLiteral("- - 2 3 1 4 - -"), heat(2, 1));
    EXPECT_EQ(0, meet.scalar(QStringLiteral("SELECT MAX(クラス番号) FROM 記録マスター WHERE UID = 2")));
}

// Team 503 has the fastest time until the UPDATE sets it to NULL. Read as no time, it moves behind
// 502 and 501 into the third place, lane 3.
TEST_F(PreliminarySeedingTest, RelaysSeedTeamsAndNullEntryFieldsReadAsDefaults) {
    meet.addEvent({.uid = 1, .sex = 1, .stroke = QStringLiteral("リレー"), .distance = QStringLiteral(" 200m")});
    meet.addTeam({.number = 501, .sex = 1, .entryTime = " 2:01.00"});
    meet.addTeam({.number = 502, .sex = 1, .entryTime = " 1:59.00"});
    meet.addTeam({.number = 503, .sex = 1, .entryTime = " 1:58.00"});
    meet.exec(QStringLiteral("UPDATE チームマスター SET エントリータイム = NULL, クラス番号 = NULL, オープン = NULL"
                             " WHERE チーム番号 = 503"));
    EXPECT_EQ(kYosenSeeded, seed(1));
    EXPECT_EQ(QStringLiteral("- - 503 502 501 - - -"), heat(1, 1));
    // A NULL open flag reads as not open, so the status is 0. Relay rows keep the team number in
    // 選手番号.
    EXPECT_EQ(0, meet.scalar(QStringLiteral("SELECT 事由入力ステータス FROM 記録マスター WHERE 選手番号 = 503")));
}

// The times run against the numbers: swimmer 10 is the slowest and 30 the fastest. Lanes 1, 2, 3
// holding 10, 20, 30 therefore prove that neither time nor the centre-out order was used.
TEST_F(PreliminarySeedingTest, FreeSettingInNumberOrderFillsLanesInTurn) {
    meet.setting("iHan", 5).setting("iHan1", 2).setting("iHan2", 2).setting("iHan3", 1);
    meet.addEvent({.uid = 1, .sex = 1});
    meet.addEntry({.swimmer = 30, .sex = 1, .entryTime = "   30.00"});
    meet.addEntry({.swimmer = 10, .sex = 1, .entryTime = "   40.00"});
    meet.addEntry({.swimmer = 20, .sex = 1, .entryTime = "   35.00"});
    EXPECT_EQ(kYosenSeeded, seed(1));
    EXPECT_EQ(QStringLiteral("10 20 30 - - - - -"), heat(1, 1));
}

}  // namespace

// One run reads the settings and the entries once for all its events; every event must
// come out as when it is seeded on its own.
TEST_F(PreliminarySeedingTest, ARunSeedsEveryEventAsItIsSeededAlone) {
    meet.setting("クラス分け", true).setting("bMultiClass", true).setting("iMultiClass2", 2);
    for (int c = 1; c <= 3; ++c) meet.addClass({.number = c, .name = QStringLiteral("クラス%1").arg(c)});
    meet.insert(QStringLiteral("複数クラス指定"), {{"番号", 2}}).insert(QStringLiteral("複数クラス指定"), {{"番号", 3}});
    struct Event {
        int uid;
        int sex;  // 3: mixed
        QString stroke;
        QString distance;
        int classNo;
    };
    // The events differ in sex, stroke, distance and class, so entries kept from one of them would
    // show as wrong swimmers in another. Events 4 and 8 belong to the set of classes 2 and 3; the
    // others are of class 1. The UID also serves as the list index.
    const Event events[] = {
        {1, 1, QStringLiteral("自由形"), QStringLiteral(" 100m"), 1},  {2, 2, QStringLiteral("自由形"), QStringLiteral(" 100m"), 1},
        {3, 3, QStringLiteral("自由形"), QStringLiteral(" 100m"), 1},  {4, 1, QStringLiteral("自由形"), QStringLiteral(" 100m"), 2},
        {5, 1, QStringLiteral("背泳ぎ"), QStringLiteral("  50m"), 1},  {6, 1, QStringLiteral("自由形"), QStringLiteral("  50m"), 1},
        {7, 1, QStringLiteral("リレー"), QStringLiteral(" 200m"), 1},  {8, 2, QStringLiteral("背泳ぎ"), QStringLiteral("  50m"), 3},
    };
    for (const Event& e : events)
        meet.addEvent({.uid = e.uid, .sex = e.sex, .stroke = e.stroke, .distance = e.distance, .classNo = e.classNo});
    const QString strokes[] = {QStringLiteral("自由形"), QStringLiteral("背泳ぎ")};
    const QString distances[] = {QStringLiteral(" 100m"), QStringLiteral("  50m")};
    // Different divisors mix sex, stroke, distance and class over the 120 swimmers. Swimmer 7, for
    // example, has a blank time and is a woman of class 2 in 背泳ぎ over 100m.
    for (int k = 1; k <= 120; ++k) {
        // Times repeat so that numbers decide; every seventh time is blank.
        const QVariant time = k % 7 == 0 ? QVariant(QStringLiteral("   ")) : QVariant(QStringLiteral("   3%1.00").arg(k % 5));
        meet.addEntry({.swimmer = k, .sex = k % 4 < 2 ? 1 : 2, .stroke = strokes[(k / 5) % 2],
                       .distance = distances[(k / 3) % 2], .classNo = 1 + k % 3, .entryTime = time});
    }
    // The team times fall as the numbers rise, from 2:04.00 for 501 to 2:00.00 for 505, so the
    // order by time is the reverse of the order by number.
    for (int t = 1; t <= 5; ++t)
        meet.addTeam({.number = 500 + t, .sex = 1, .classNo = 1, .entryTime = QStringLiteral(" 2:0%1.00").arg(5 - t)});

    // Seeds the eight events under both sex orders with the given function and returns a text line
    // for each, holding the UID, the result and the heats. The rows are deleted at the start and
    // after each sex order, so no event has an earlier seeding and no question is asked.
    const auto seedAll = [&](const std::function<qint16(int, int)>& seedOne) {
        meet.exec(QStringLiteral("DELETE FROM 記録マスター"));
        QStringList out;
        for (int sexOrder = 0; sexOrder <= 1; ++sexOrder) {
            giSexOrder = sexOrder;
            for (const Event& e : events) {
                // Set for each event in turn, so a shared run must follow the global as it changes
                // and not keep the sex of its first event.
                giEventSex = e.sex;
                const qint16 result = seedOne(e.uid, e.uid);
                QString heats;
                // The local string heats hides the fixture's method of the same name, hence
                // this->.
                for (int h = 1; h <= this->heats(e.uid); ++h) heats += u'|' + heat(e.uid, h);
                out << QStringLiteral("%1:%2%3").arg(e.uid).arg(result).arg(heats);
            }
            meet.exec(QStringLiteral("DELETE FROM 記録マスター"));
        }
        return out;
    };
    const QStringList alone = seedAll([this](int uid, int index) { return funYosenHan(uid, index, &list); });
    // One object serves all sixteen calls, across the change of giSexOrder as well, so what it
    // keeps from earlier events must not fix the order of the sexes.
    PreliminarySeedingRun run;
    const QStringList together = seedAll([&run, this](int uid, int index) { return run.seed(uid, index, &list); });
    EXPECT_EQ(alone, together);
    // Every event has entrants: the comparison covers each one's seeding order.
    EXPECT_TRUE(alone.filter(QStringLiteral(":2")).isEmpty()) << alone.join(u'\n').toStdString();
}
