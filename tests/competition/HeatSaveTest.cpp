// Saving a heat without the screen, on a fixture meet: what every column of a lane row
// is stored as, empty lanes, relay legs and the teams' school category, and the
// alternates rewritten under heat 1 (only when the save writes them), and which lanes a
// save writes.
#include <gtest/gtest.h>

#include "SeedingTestSupport.h"
#include "competition/Alternates.h"
#include "competition/HeatLoader.h"
#include "competition/HeatSave.h"
#include "platform/db/DbLayer.h"
#include "support/MeetFixture.h"
#include "support/ScriptedMsgBox.h"
#include "support/StatementTrap.h"

namespace {

using namespace heatcol;

class HeatSaveTest : public SeedingMeet {
protected:
    // The heat as the heat editor loads it, its alternates read; the saves compare with it.
    HeatSaveInput loaded(int uid, int heat) {
        HeatSaveInput in;
        EXPECT_TRUE(loadHeatEvent(uid, in.event));
        in.heat = heat;
        asLoaded = loadHeatAsLoaded(in.event, heat);
        loadAlternatesAsLoaded(in.event, asLoaded);
        in.lanes = asLoaded.lanes;
        return in;
    }
    bool save(const HeatSaveInput& in) { return saveHeat(in, asLoaded) == GuardedSave::Saved; }

    HeatAsLoaded asLoaded;
};

TEST_F(HeatSaveTest, EveryLaneIsStoredFromItsCells) {
    meet.addEvent({.uid = 1, .sex = 1, .distance = QStringLiteral("1500m"), .round = QStringLiteral("予選")});
    for (int n = 1; n <= 3; ++n) meet.addSwimmer({.number = n});
    meet.addLane({.uid = 1, .heat = 1, .lane = 1, .swimmer = 1,
                  .extra = {{"標準１", "A"}, {"資格級", " 3級"}, {"新記録電光マーク", "GR"}}});
    HeatSaveInput in = loaded(1, 1);
    const int lanes = in.lanes.laneCount();
    ASSERT_GE(lanes, 3);
    meet.addLane({.uid = 1, .heat = 1, .lane = lanes + 1, .swimmer = 3});  // beyond the lanes: left alone

    HeatLane& one = in.lanes.lane(1);
    one[Goal] = QStringLiteral(" 1:05.32");
    one[EntryTime] = QStringLiteral(" 1:06.00");
    one[PrintMark] = QStringLiteral("大会新");
    one[BoardMark] = QStringLiteral("GR");
    one[FirstLap] = QStringLiteral("   12.30");
    one[splitLapColumn(false, 1500)] = QStringLiteral(" 8:30.00");
    one[SplitMark] = QStringLiteral("大会新");
    one[FirstLap + 20] = QStringLiteral(" 5:00.00");
    HeatLane& two = in.lanes.lane(2);
    two[Number] = QStringLiteral("2");
    two[Status] = QStringLiteral("5:OP(失格)");
    two[PrintMark] = QStringLiteral("大会新");  // marks of a lane without a time are blank
    two[BoardMark] = QStringLiteral("GR");
    two[SplitMark] = QStringLiteral("大会新");
    in.lanes.lane(3)[Goal] = QStringLiteral("junk");  // an empty lane: stored, not a time

    ASSERT_TRUE(save(in));
    EXPECT_EQ(QStringLiteral(" 1:05.32 "), cell(1, 1, 1, "ゴール").toString());
    EXPECT_EQ(QStringLiteral(" 1:06.00"), cell(1, 1, 1, "エントリータイム").toString());
    EXPECT_EQ(QString(), cell(1, 1, 1, "予選タイム").toString());
    EXPECT_EQ(QStringLiteral("大会新"), cell(1, 1, 1, "新記録印刷マーク").toString());
    EXPECT_EQ(QStringLiteral("GR"), cell(1, 1, 1, "新記録電光マーク").toString());
    EXPECT_EQ(QStringLiteral(" 8:30.00 "), cell(1, 1, 1, "中間記録").toString());
    EXPECT_EQ(QStringLiteral("大会新"), cell(1, 1, 1, "中間新記録マーク").toString());
    const QString laps1 = cell(1, 1, 1, "ラップ１").toString();
    EXPECT_EQ(180, laps1.size());
    EXPECT_EQ(QStringLiteral("   12.30          "), laps1.left(18));
    EXPECT_EQ(QStringLiteral(" 5:00.00 "), cell(1, 1, 1, "ラップ２").toString().left(9));
    EXPECT_EQ(QStringLiteral("A"), cell(1, 1, 1, "標準１").toString());  // hidden columns go back as loaded
    EXPECT_EQ(QStringLiteral(" 3級"), cell(1, 1, 1, "資格級").toString());
    EXPECT_EQ(1, cell(1, 1, 1, "競技番号").toInt());

    EXPECT_EQ(4, cell(1, 1, 2, "事由入力ステータス").toInt());
    EXPECT_EQ(QStringLiteral("OPEN"), cell(1, 1, 2, "棄権印刷マーク").toString());
    EXPECT_EQ(QStringLiteral("OP   OP "), cell(1, 1, 2, "棄権電光マーク").toString());
    EXPECT_EQ(8, cell(1, 1, 2, "事由表示").toInt());
    EXPECT_EQ(QStringLiteral("99:99.99"), cell(1, 1, 2, "エントリータイム").toString());
    for (const char* mark : {"新記録印刷マーク", "新記録電光マーク", "中間新記録マーク", "ゴール"})
        EXPECT_EQ(QString(), cell(1, 1, 2, mark).toString()) << mark;

    // An empty lane whose cells store nothing else than as loaded (no time in its time
    // cell) is not written; nor is the row beyond the lanes.
    EXPECT_EQ(3, meet.scalar(QStringLiteral("SELECT COUNT(*) FROM 記録マスター WHERE UID = 1")).toInt());
    EXPECT_EQ(3, cell(1, 1, lanes + 1, "選手番号").toInt());
}

TEST_F(HeatSaveTest, TheStatusesAreStoredByTheirMapping) {
    struct Case { QString cell; int status; QString print; QString board; int show; };
    for (const Case& c : {Case{"", 0, "", "", 0}, Case{"0:", 0, "", "", 0}, Case{"1:棄権", 1, "棄権", "DS   DNS", 6},
                          Case{"2:失格", 2, "失格", "DQ   DSQ", 1}, Case{"3:途中棄権", 3, "途中棄権", "DF   DNF", 5},
                          Case{"4:OPEN", 4, "OPEN", "OP   OP ", 7}, Case{"6:OP(棄権)", 4, "OPEN", "OP   OP ", 9}}) {
        const StatusColumns s = statusColumnsOf(c.cell);
        EXPECT_EQ(c.status, s.status) << c.cell.toStdString();
        EXPECT_EQ(c.print, s.printMark) << c.cell.toStdString();
        EXPECT_EQ(c.board, s.boardMark) << c.cell.toStdString();
        EXPECT_EQ(c.show, s.show) << c.cell.toStdString();
    }
}

TEST_F(HeatSaveTest, ARelayStoresItsLegsItsDisqualifiedLegAndItsTeamsCategory) {
    meet.addEvent({.uid = 1, .sex = 1, .stroke = QStringLiteral("リレー"), .distance = QStringLiteral(" 400m"),
                   .round = QStringLiteral("決勝")});
    for (int n = 11; n <= 14; ++n) meet.addSwimmer({.number = n, .extra = {{"学校", "中学"}, {"学年", 2}}});
    meet.addTeam({.number = 501, .extra = {{"学校", "一般"}}});
    meet.addLane({.uid = 1, .heat = 1, .lane = 3, .swimmer = 501});
    HeatSaveInput in = loaded(1, 1);
    HeatLane& lane = in.lanes.lane(3);
    for (int k = 0; k < 4; ++k) lane[Leg1 + k] = QString::number(11 + k);
    lane[EntryTime] = QString();
    lane[Status] = QStringLiteral("2:失格");
    lane[DqLeg] = QStringLiteral("3人目");
    lane[FirstLap + 3] = QStringLiteral(" 1:00.00");  // lap 4, the first leg's 100 m

    ASSERT_TRUE(save(in));
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(11 + k, cell(1, 1, 3, QStringLiteral("第%1泳者").arg(QChar(u'１' + k)).toUtf8().constData()).toInt());
    EXPECT_EQ(3, cell(1, 1, 3, "失格泳者").toInt());
    EXPECT_EQ(3, cell(1, 1, 3, "事由表示").toInt());
    EXPECT_EQ(QStringLiteral(" 1:00.00 "), cell(1, 1, 3, "中間記録").toString());
    EXPECT_EQ(QString(), cell(1, 1, 3, "エントリータイム").toString());
    EXPECT_EQ(QString(), cell(1, 1, 3, "予選タイム").toString());  // no time, left as stored
    EXPECT_EQ(QStringLiteral("中学"), meet.scalar(QStringLiteral("SELECT 学校 FROM チームマスター WHERE チーム番号 = 501")).toString());

    lane[DqLeg] = QStringLiteral("   ");
    ASSERT_TRUE(save(in));
    EXPECT_EQ(0, cell(1, 1, 3, "失格泳者").toInt());
    EXPECT_EQ(1, cell(1, 1, 3, "事由表示").toInt());
    lane[Status] = QStringLiteral("4:OPEN");
    lane[DqLeg] = QStringLiteral("2人目");
    ASSERT_TRUE(save(in));
    EXPECT_EQ(0, cell(1, 1, 3, "失格泳者").toInt());
    EXPECT_EQ(7, cell(1, 1, 3, "事由表示").toInt());
}

TEST_F(HeatSaveTest, TheAlternatesAreWrittenUnderHeatOneAtTheirLanesOnlyWhenTheSaveWritesThem) {
    meet.addEvent({.uid = 1, .sex = 1, .round = QStringLiteral("準決勝")});
    for (int n = 1; n <= 9; ++n) meet.addSwimmer({.number = n});
    meet.addLane({.uid = 1, .heat = 1, .lane = 1, .swimmer = 1});
    meet.addLane({.uid = 1, .heat = 2, .lane = 1, .swimmer = 2});
    // Alternates as the seeding wrote them, one with legs stored beside it.
    meet.addLane({.uid = 1, .heat = 1, .lane = 50, .swimmer = 7, .legs = {1, 2, 3, 4},
                  .extra = {{"引継タイム１", "*a"}, {"予選タイム", " 1:01.00 "}}});
    meet.addLane({.uid = 1, .heat = 1, .lane = 51, .swimmer = 8});
    meet.addLane({.uid = 1, .heat = 1, .lane = 52, .swimmer = 9});

    HeatSaveInput in = loaded(1, 1);
    EXPECT_TRUE(alternatesShown(in.event, 1, false));
    EXPECT_FALSE(alternatesShown(in.event, 2, true));
    const std::vector<AlternateRow> rows = loadAlternates(in.event);
    ASSERT_EQ(3u, rows.size());
    EXPECT_EQ((std::vector<int>{rows[0].lane, rows[1].lane, rows[2].lane}), (std::vector<int>{50, 51, 52}));
    EXPECT_EQ(QStringLiteral("*a"), rows[0].cells[altcol::TieMark]);
    EXPECT_EQ(QStringLiteral(" 1:01.00 "), rows[0].cells[altcol::EntryTime]);

    // Saving heat 1 with the grid as loaded writes none of them.
    in.writeAlternates = true;
    in.alternates = rows;
    ASSERT_TRUE(save(in));
    EXPECT_EQ(QStringLiteral("1/50:7 1/51:8 1/52:9"), alternateRows(1));
    EXPECT_EQ(QStringLiteral("*a"), cell(1, 1, 50, "引継タイム１").toString());
    EXPECT_EQ(QStringLiteral(" 1:01.00 "), cell(1, 1, 50, "予選タイム").toString());
    EXPECT_EQ(4, cell(1, 1, 50, "第４泳者").toInt());

    // The second one cut (left out by the screen): deleted alone, the third keeps its lane.
    in.alternates = {rows[0], rows[2]};
    ASSERT_TRUE(save(in));
    EXPECT_EQ(QStringLiteral("1/50:7 1/52:9"), alternateRows(1));
    EXPECT_EQ((std::vector<int>{50, 52}), (std::vector<int>{asLoaded.alternates[0].lane, asLoaded.alternates[1].lane}));

    // Heat 2 saved without them leaves them; with the two moved in its grid, they take
    // each other's lanes, each swimmer's legs going with it, and no row is added.
    HeatSaveInput two = loaded(1, 2);
    ASSERT_TRUE(save(two));
    EXPECT_EQ(QStringLiteral("1/50:7 1/52:9"), alternateRows(1));
    two.writeAlternates = true;
    two.alternates = {asLoaded.alternates[1], asLoaded.alternates[0]};
    ASSERT_TRUE(save(two));
    EXPECT_EQ(QStringLiteral("1/50:9 1/52:7"), alternateRows(1));
    EXPECT_EQ(0, cell(1, 1, 50, "第１泳者").toInt());
    EXPECT_EQ(1, cell(1, 1, 52, "第１泳者").toInt());
    EXPECT_EQ(QStringLiteral("*a"), cell(1, 1, 52, "引継タイム１").toString());
    // The grid's rows keep the lanes they are stored at now: 9 (first) at 50, 7 at 52.
    EXPECT_EQ((std::vector<int>{50, 52}), (std::vector<int>{asLoaded.alternates[0].lane, asLoaded.alternates[1].lane}));
    EXPECT_EQ(QStringLiteral("9"), asLoaded.alternates[0].cells[altcol::Number]);
    EXPECT_EQ(4, meet.scalar(QStringLiteral("SELECT COUNT(*) FROM 記録マスター WHERE UID = 1")).toInt());
}

TEST_F(HeatSaveTest, WhichRoundsShowTheAlternates) {
    meet.addEvent({.uid = 1, .sex = 1, .round = QStringLiteral("決勝")});
    meet.addEvent({.uid = 2, .sex = 2, .round = QStringLiteral("決勝")});
    meet.addEvent({.uid = 3, .sex = 2, .round = QStringLiteral("Ｂ決勝")});
    meet.addEvent({.uid = 4, .sex = 1, .round = QStringLiteral("予選")});
    meet.addEvent({.uid = 5, .sex = 1, .round = QStringLiteral("スイムオフ")});
    auto shown = [](int uid, int heat) {
        HeatEvent e;
        EXPECT_TRUE(loadHeatEvent(uid, e));
        return alternatesShown(e, heat, true);
    };
    EXPECT_TRUE(shown(1, 1));
    EXPECT_TRUE(shown(1, 2));
    EXPECT_FALSE(shown(2, 1));  // the B final shows them
    EXPECT_TRUE(shown(3, 2));
    EXPECT_FALSE(shown(4, 1));
    EXPECT_FALSE(shown(5, 1));
}

// A lane left as loaded is not written, whether or not it has a row (a lane without one
// shows empty): another writer's row there is no business of this save.
TEST_F(HeatSaveTest, OnlyLanesThatWouldBeStoredOtherwiseAreSaved) {
    meet.addEvent({.uid = 1, .sex = 1, .round = QStringLiteral("予選")});
    for (int n = 1; n <= 3; ++n) meet.addSwimmer({.number = n});
    for (int lane = 1; lane <= 3; ++lane)
        meet.addLane({.uid = 1, .heat = 1, .lane = lane, .swimmer = lane, .goal = QStringLiteral("   58.00 ")});
    const HeatSaveInput loadedIn = loaded(1, 1);
    const HeatRows lanesAsLoaded = loadedIn.lanes;
    ASSERT_EQ(QStringLiteral("   58.00 "), lanesAsLoaded.lane(1)[Goal]);  // the stored form, blank and all
    ASSERT_GT(lanesAsLoaded.laneCount(), 4);
    HeatSaveInput in = loadedIn;
    in.lanes.lane(1)[Goal] = QStringLiteral("   58.00");    // checked: the same time
    in.lanes.lane(2)[Goal] = QStringLiteral("   58.01");    // another time
    in.lanes.lane(3)[Status] = QStringLiteral("1:棄権");     // another status
    in.lanes.lane(5)[Number] = QStringLiteral("1");         // a lane without a row filled
    EXPECT_EQ((std::vector<int>{2, 3, 5}), lanesToSave(in, lanesAsLoaded));

    // Only those are written: lane 1 keeps what another writer stored meanwhile, and
    // lane 4 the row another writer added.
    meet.exec(QStringLiteral("UPDATE 記録マスター SET 標準１ = 'B' WHERE UID = 1 AND 水路 = 1"));
    meet.addLane({.uid = 1, .heat = 1, .lane = 4, .swimmer = 2});
    ASSERT_TRUE(save(in));
    EXPECT_EQ(QStringLiteral("B"), cell(1, 1, 1, "標準１").toString());
    EXPECT_EQ(QStringLiteral("   58.01 "), cell(1, 1, 2, "ゴール").toString());
    EXPECT_EQ(1, cell(1, 1, 3, "事由入力ステータス").toInt());
    EXPECT_EQ(2, cell(1, 1, 4, "選手番号").toInt());
    EXPECT_EQ(1, cell(1, 1, 5, "選手番号").toInt());
    EXPECT_EQ(5, meet.scalar(QStringLiteral("SELECT COUNT(*) FROM 記録マスター WHERE UID = 1")).toInt());
}

// Another terminal saves the same heat after this one loaded it. This save writes, of the
// lanes and alternates the operator changed, only the columns changed: the other's
// status, times and alternates stay. A lane's result is one: a time typed here beside
// the other's 失格, or over the other's time, is asked about, the lane named with what
// the other changed; No writes nothing, Yes writes this one's time and keeps the other's
// other columns.
TEST_F(HeatSaveTest, AnotherTerminalsColumnsLanesAndAlternatesStayAndAResultBothChangedIsAsked) {
    meet.addEvent({.uid = 1, .sex = 1, .round = QStringLiteral("準決勝")});
    for (int n = 1; n <= 9; ++n) meet.addSwimmer({.number = n});
    for (int lane = 1; lane <= 3; ++lane) meet.addLane({.uid = 1, .heat = 1, .lane = lane, .swimmer = lane});
    meet.addLane({.uid = 1, .heat = 1, .lane = 50, .swimmer = 7});
    meet.addLane({.uid = 1, .heat = 1, .lane = 51, .swimmer = 8, .extra = {{"予選タイム", " 1:02.00 "}}});
    HeatSaveInput in = loaded(1, 1);

    Workspace ws;
    Database other = meet.openSecondTerminal(ws);
    other.Execute(QStringLiteral("UPDATE 記録マスター SET 事由入力ステータス = 2, 棄権印刷マーク = '失格', 事由表示 = 1"
                                 " WHERE UID = 1 AND 組 = 1 AND 水路 = 1"));
    other.Execute(QStringLiteral("UPDATE 記録マスター SET ゴール = '   59.10 ' WHERE UID = 1 AND 組 = 1 AND 水路 = 2"));
    other.Execute(QStringLiteral("UPDATE 記録マスター SET 引継タイム１ = '*' WHERE UID = 1 AND 組 = 1 AND 水路 = 50"));
    other.Execute(QStringLiteral("INSERT INTO 記録マスター (UID, 組, 水路, 選手番号) VALUES (1, 1, 52, 9)"));

    in.lanes.lane(1)[EntryTime] = QStringLiteral(" 1:05.00");
    in.lanes.lane(3)[Goal] = QStringLiteral("   58.00");
    in.writeAlternates = true;
    in.alternates = asLoaded.alternates;
    in.alternates[1].cells[altcol::EntryTime] = QStringLiteral(" 1:01.50");
    ASSERT_TRUE(save(in));
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'/').toStdString();
    EXPECT_EQ(QStringLiteral(" 1:05.00"), cell(1, 1, 1, "予選タイム").toString());
    EXPECT_EQ(2, cell(1, 1, 1, "事由入力ステータス").toInt());
    EXPECT_EQ(QStringLiteral("失格"), cell(1, 1, 1, "棄権印刷マーク").toString());
    EXPECT_EQ(QStringLiteral("   59.10 "), cell(1, 1, 2, "ゴール").toString());
    EXPECT_EQ(QStringLiteral("   58.00 "), cell(1, 1, 3, "ゴール").toString());
    EXPECT_EQ(QStringLiteral("1/50:7 1/51:8 1/52:9"), alternateRows(1));
    EXPECT_EQ(QStringLiteral("*"), cell(1, 1, 50, "引継タイム１").toString());
    EXPECT_EQ(QStringLiteral(" 1:01.50"), cell(1, 1, 51, "予選タイム").toString());

    // A time typed here beside the other's 失格 in lane 1; both change lane 3's time, the
    // other its status too.
    other.Execute(QStringLiteral("UPDATE 記録マスター SET ゴール = '   58.20 ', 事由入力ステータス = 1"
                                 " WHERE UID = 1 AND 組 = 1 AND 水路 = 3"));
    in.lanes.lane(1)[Goal] = QStringLiteral("   57.00");
    in.lanes.lane(3)[Goal] = QStringLiteral("   57.90");
    boxes.answer(vbNo);
    EXPECT_FALSE(save(in));
    EXPECT_EQ(QStringList{QStringLiteral("次の行は、この画面に読み込んだ後に他の処理で変更されています。\r\n"
                                         "1水路（事由入力ステータス・棄権印刷マーク・事由表示）、3水路（事由入力ステータス・ゴール）"
                                         "\r\nこのまま登録を行うと、その変更は失われます。\r\nここでの登録を行いますか？")},
              boxes.prompts());
    EXPECT_TRUE(cell(1, 1, 1, "ゴール").toString().trimmed().isEmpty());
    EXPECT_EQ(QStringLiteral("   58.20 "), cell(1, 1, 3, "ゴール").toString());
    // Yes stores each lane's result as this screen shows it: no time beside the other's status.
    boxes.answer(vbYes);
    ASSERT_TRUE(save(in));
    EXPECT_EQ(QStringLiteral("   57.00 "), cell(1, 1, 1, "ゴール").toString());
    EXPECT_EQ(0, cell(1, 1, 1, "事由入力ステータス").toInt());
    EXPECT_TRUE(cell(1, 1, 1, "棄権印刷マーク").toString().trimmed().isEmpty());
    EXPECT_EQ(QStringLiteral("   57.90 "), cell(1, 1, 3, "ゴール").toString());
    EXPECT_EQ(0, cell(1, 1, 3, "事由入力ステータス").toInt());
}

// Two terminals edit the alternates at once. An alternate added here takes the lane after
// every stored one as it is written, so the one the other added meanwhile stays; a delete
// here on a grid loaded before the other's delete deletes that alternate alone and
// brings back none; neither asks, since no one else changed what this one changed. A
// delete of the alternate the other changed is asked about, naming that one alone.
TEST_F(HeatSaveTest, TwoTerminalsAddingAndDeletingAlternatesKeepEachOthers) {
    meet.addEvent({.uid = 1, .sex = 1, .round = QStringLiteral("決勝")});
    for (int n = 1; n <= 9; ++n) meet.addSwimmer({.number = n});
    meet.addLane({.uid = 1, .heat = 1, .lane = 1, .swimmer = 1});
    meet.addLane({.uid = 1, .heat = 1, .lane = 50, .swimmer = 3});
    meet.addLane({.uid = 1, .heat = 1, .lane = 51, .swimmer = 4});
    HeatSaveInput in = loaded(1, 1);
    in.writeAlternates = true;
    Workspace ws;
    Database other = meet.openSecondTerminal(ws);

    other.Execute(QStringLiteral("INSERT INTO 記録マスター (UID, 組, 水路, 選手番号) VALUES (1, 1, 52, 7)"));
    in.alternates = asLoaded.alternates;
    AlternateRow added;
    added.cells[altcol::Number] = QStringLiteral("9");
    in.alternates.push_back(added);
    ASSERT_TRUE(save(in));
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'/').toStdString();
    EXPECT_EQ(QStringLiteral("1/50:3 1/51:4 1/52:7 1/53:9"), alternateRows(1));
    ASSERT_EQ(3u, asLoaded.alternates.size());
    EXPECT_EQ(53, asLoaded.alternates[2].lane);

    // The other deletes alternate 4; this one, its grid as before, deletes 3.
    other.Execute(QStringLiteral("DELETE FROM 記録マスター WHERE UID = 1 AND 組 = 1 AND 水路 = 51"));
    in.alternates = {asLoaded.alternates[1], asLoaded.alternates[2]};
    ASSERT_TRUE(save(in));
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'/').toStdString();
    EXPECT_EQ(QStringLiteral("1/52:7 1/53:9"), alternateRows(1));

    // The other marks 9 and 7; this one deletes 9.
    other.Execute(QStringLiteral("UPDATE 記録マスター SET 引継タイム１ = '*' WHERE UID = 1 AND 組 = 1 AND 水路 >= 52"));
    in.alternates = {asLoaded.alternates[0]};
    boxes.answer(vbNo);
    EXPECT_FALSE(save(in));
    EXPECT_EQ(QStringList{QStringLiteral("次の行は、この画面に読み込んだ後に他の処理で変更されています。\r\n53水路（引継タイム１）"
                                         "\r\nこのまま登録を行うと、その変更は失われます。\r\nここでの登録を行いますか？")},
              boxes.prompts());
    EXPECT_EQ(QStringLiteral("1/52:7 1/53:9"), alternateRows(1));
}

// A lane's result is one. 1:棄権 set here on a lane that showed no time, after the intake
// on another terminal stored its time, lap and record mark, and a time typed here over
// the other's 失格, are asked about, the lane named with what the other changed; No
// writes nothing; Yes writes the status with the time, laps and marks emptied. On one
// terminal the status asks nothing and stores what it stored before.
TEST_F(HeatSaveTest, AStatusOverAnotherTerminalsTimeAndATimeOverItsStatusAreAsked) {
    meet.addEvent({.uid = 1, .sex = 1, .round = QStringLiteral("予選")});
    for (int n = 1; n <= 3; ++n) meet.addSwimmer({.number = n});
    for (int lane = 1; lane <= 3; ++lane) meet.addLane({.uid = 1, .heat = 1, .lane = lane, .swimmer = lane});
    HeatSaveInput in = loaded(1, 1);
    const auto question = [](const QString& names) {
        return QStringLiteral("次の行は、この画面に読み込んだ後に他の処理で変更されています。\r\n") + names +
               QStringLiteral("\r\nこのまま登録を行うと、その変更は失われます。\r\nここでの登録を行いますか？");
    };

    // One terminal: 2:失格 on lane 1 stores the status; the time, laps and marks it had none of stay as stored.
    in.lanes.lane(1)[Status] = QStringLiteral("2:失格");
    ASSERT_TRUE(save(in));
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'/').toStdString();
    EXPECT_EQ(2, cell(1, 1, 1, "事由入力ステータス").toInt());
    for (const char* column : {"ラップ１", "ラップ２", "ラップ３", "新記録印刷マーク", "新記録電光マーク"})
        EXPECT_TRUE(cell(1, 1, 1, column).isNull()) << column;

    Workspace ws;
    Database other = meet.openSecondTerminal(ws);
    const QString laps = QString(27, u' ') + QStringLiteral(" 1:03.33 ") + QString(144, u' ');
    other.Execute(QStringLiteral("UPDATE 記録マスター SET ゴール = ' 1:03.33', ラップ１ = ?, 新記録印刷マーク = '大会新'"
                                 " WHERE UID = 1 AND 組 = 1 AND 水路 = 2"),
                  {laps});
    other.Execute(QStringLiteral("UPDATE 記録マスター SET 事由入力ステータス = 2, 棄権印刷マーク = '失格',"
                                 " 棄権電光マーク = 'DQ   DSQ', 事由表示 = 1 WHERE UID = 1 AND 組 = 1 AND 水路 = 3"));

    in.lanes.lane(2)[Status] = QStringLiteral("1:棄権");
    boxes.answer(vbNo);
    EXPECT_FALSE(save(in));
    EXPECT_EQ(QStringList{question(QStringLiteral("2水路（ゴール・新記録印刷マーク・ラップ１）"))}, boxes.prompts());
    EXPECT_EQ(0, cell(1, 1, 2, "事由入力ステータス").toInt());
    EXPECT_EQ(QStringLiteral(" 1:03.33"), cell(1, 1, 2, "ゴール").toString());
    boxes.clear();
    boxes.answer(vbYes);
    ASSERT_TRUE(save(in));
    EXPECT_EQ(1, cell(1, 1, 2, "事由入力ステータス").toInt());
    EXPECT_EQ(QStringLiteral("棄権"), cell(1, 1, 2, "棄権印刷マーク").toString());
    EXPECT_EQ(QString(), cell(1, 1, 2, "ゴール").toString());
    EXPECT_EQ(QString(), cell(1, 1, 2, "ラップ１").toString().trimmed());
    EXPECT_EQ(QString(), cell(1, 1, 2, "新記録印刷マーク").toString());

    in.lanes.lane(3)[Goal] = QStringLiteral("   58.12");
    in.lanes.lane(3)[FirstLap + 3] = QStringLiteral("   58.12");
    boxes.clear();
    boxes.answer(vbNo);
    EXPECT_FALSE(save(in));
    EXPECT_EQ(QStringList{question(QStringLiteral("3水路（事由入力ステータス・棄権印刷マーク・棄権電光マーク・事由表示）"))},
              boxes.prompts());
    EXPECT_EQ(QString(), cell(1, 1, 3, "ゴール").toString().trimmed());
    EXPECT_EQ(2, cell(1, 1, 3, "事由入力ステータス").toInt());
}

// The save's own messages (the event gone from the programme; the relay team's category
// that could not be written) are shown once the save has let go of its transaction: no
// other terminal waits on the lock while the box is open.
TEST_F(HeatSaveTest, TheSavesMessagesComeWithNoTransactionOpen) {
    meet.addEvent({.uid = 1, .sex = 1, .stroke = QStringLiteral("リレー"), .distance = QStringLiteral(" 400m"),
                   .round = QStringLiteral("決勝")});
    meet.addEvent({.uid = 2, .sex = 1, .round = QStringLiteral("予選")});
    for (int n = 11; n <= 14; ++n) meet.addSwimmer({.number = n});
    meet.addTeam({.number = 501});
    meet.addLane({.uid = 1, .heat = 1, .lane = 3, .swimmer = 501});
    meet.addLane({.uid = 2, .heat = 1, .lane = 1, .swimmer = 11});
    QList<int> levels;
    boxes.whileShown([&levels](const MsgBoxRequest&) { levels << gwsMain.transactionLevel(); });

    HeatSaveInput gone = loaded(2, 1);
    gone.lanes.lane(1)[Goal] = QStringLiteral("   58.00");
    meet.exec(QStringLiteral("DELETE FROM プログラム WHERE UID = 2"));
    EXPECT_FALSE(save(gone));
    EXPECT_EQ(2, boxes.prompts().size()) << boxes.prompts().join(u'/').toStdString();
    EXPECT_EQ((QList<int>{0, 0}), levels);

    HeatSaveInput relay = loaded(1, 1);
    for (int k = 0; k < 4; ++k) relay.lanes.lane(3)[Leg1 + k] = QString::number(11 + k);
    StatementTrap trap(QStringLiteral("UPDATE チームマスター SET 学校"), StatementTrap::failStatement);
    reopenProgramMeet(meet.path());
    boxes.clear();
    levels.clear();
    EXPECT_FALSE(save(relay));
    ASSERT_TRUE(trap.fired());
    ASSERT_EQ(1, boxes.prompts().size()) << boxes.prompts().join(u'/').toStdString();
    EXPECT_TRUE(boxes.prompts()[0].startsWith(QStringLiteral("[funTeamAssign:"))) << qPrintable(boxes.prompts()[0]);
    EXPECT_EQ(QList<int>{0}, levels);
    EXPECT_EQ(0, cell(1, 1, 3, "第１泳者").toInt());
    boxes.whileShown({});
}

}  // namespace
