// The results-list sheet builders over fixture results: the blocks of plain, 1500 m and
// relay events, places with ties, the school notes, mixed events, classes, pages; the
// team points sheet ranked by points as numbers.
#include <gtest/gtest.h>

#include "platform/db/MeetConnection.h"
#include "platform/db/Workspace.h"
#include "report/ResultsListSelection.h"
#include "meet/GameSetting.h"
#include "sheets/ResultsListSheet.h"
#include "sheets/TeamPointsSheet.h"
#include "support/MeetFixture.h"

// gtest looks for PrintTo in the namespace of the type it prints. QString lives in the global one,
// so this stays outside the unnamed namespace below; otherwise a failed EXPECT_EQ would not show
// the texts in readable form.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

// Builds a selection line in the form the list itself gives. The leading number is 1 for whatever
// event is asked: tests select two different events both numbered 1 and get both blocks, so the
// event is found by stroke, distance and round.
QString item(const QString& stroke, const QString& distance, const QString& round = QStringLiteral("タイム決勝")) {
    return resultsListItem(1, stroke, distance, round);
}

// gtest makes a new object of this class for each test, so the rows, settings and selection one
// test changes do not reach the next. Most tests follow one path: add lanes, fill selection, call
// build(), read cells.
class ResultsListSheetTest : public ::testing::Test {
protected:
    // The common ground of the tests: one boys' 50 m freestyle with UID 1 and six boys of a middle
    // school. The grades n % 3 run 1, 2, 0, 1, 2, 0, so swimmers 3 and 6 have grade 0. The names
    // end in a space, which the sheet is expected to drop.
    ResultsListSheetTest() {
        meet.setting(QStringLiteral("学校"), 1).setting(QStringLiteral("選手使用所属"), 2);
        meet.addEvent({.uid = 1, .sex = 1, .stroke = QStringLiteral("自由形"), .distance = QStringLiteral("  50m")});
        for (int n = 1; n <= 6; ++n)
            meet.addSwimmer({.number = n, .sex = 1, .name = QStringLiteral("選手%1 ").arg(n),
                             .extra = {{"学校", "中学"}, {"学年", n % 3}}});
    }
    // Reads the settings from the meet at each call, so a test may change a setting between two
    // builds. EXPECT_TRUE is used because gtest's ASSERT macros do not compile in a function that
    // returns a value.
    BuiltSheet build(int sex = 1) {
        GameSetting gs;
        EXPECT_TRUE(funGetGameSetting(gs));
        return buildResultsSheet(sex, selection, gs);
    }
    // A lane of heat 1. The goal is passed with its padding, as in "   30.50"; extra adds or fills
    // further columns of the lane's row.
    void lane(int uid, int lane, int swimmer, const QString& goal, const QVariantMap& extra = {}) {
        meet.addLane({.uid = uid, .heat = 1, .lane = lane, .swimmer = swimmer, .goal = goal, .extra = extra});
    }

    MeetFixture meet;
    ResultsListSelection selection;
};

}  // namespace

// Four events give three lines, because the boys' and the girls' 50 m freestyle differ in sex
// alone and share one. Both freestyle lines come before backstroke, and the 100 m heats stand
// before the 50 m timed final, so the lines are not in order of rising distance.
TEST_F(ResultsListSheetTest, ItemsGiveOneLinePerStrokeDistanceAndRoundInStrokeOrder) {
    meet.addEvent({.uid = 2, .sex = 2, .stroke = QStringLiteral("自由形"), .distance = QStringLiteral("  50m")});
    meet.addEvent({.uid = 3, .sex = 1, .stroke = QStringLiteral("背泳ぎ"), .distance = QStringLiteral(" 100m")});
    meet.addEvent({.uid = 4, .sex = 1, .stroke = QStringLiteral("自由形"), .distance = QStringLiteral(" 100m"),
                   .round = QStringLiteral("予選")});
    const QStringList items = resultsListItems();
    ASSERT_EQ(items.size(), 3);
    const QString gap(2, u' ');
    // The columns are padded by printed width, a Japanese character counting as two. The stroke
    // fills 14: three characters make 6, plus 8 spaces. The round fills 10: 予選 makes 4 and needs 6
    // spaces, while タイム決勝 fills it alone.
    const QString stroke1 = QStringLiteral("自由形") + QString(8, u' ');
    EXPECT_EQ(items[0], QStringLiteral("1  ") + gap + stroke1 + gap + QStringLiteral(" 100m") + gap + QStringLiteral("予選      "));
    EXPECT_EQ(items[1], QStringLiteral("2  ") + gap + stroke1 + gap + QStringLiteral("  50m") + gap + QStringLiteral("タイム決勝"));
    EXPECT_EQ(items[2], QStringLiteral("3  ") + gap + QStringLiteral("背泳ぎ") + QString(8, u' ') + gap +
                            QStringLiteral(" 100m") + gap + QStringLiteral("タイム決勝"));
    // The key is the line without its number and the gap after it, so it stays the same when other
    // events move the line up or down the list.
    EXPECT_EQ(resultsListItemKey(items[1]), stroke1 + gap + QStringLiteral("  50m") + gap + QStringLiteral("タイム決勝"));
}

// Six lanes for three places: one winner, three swimmers tied at 31.00, one without a time and one
// disqualified. The disqualified 29.00 is the fastest goal of all, so it would head the block if
// the status were not looked at.
TEST_F(ResultsListSheetTest, PlainBlockListsPlacesWithTiesNotesAndOnlyRankedResults) {
    lane(1, 1, 1, QStringLiteral("   30.50"), {{"新記録印刷マーク", "大会新"}});
    lane(1, 2, 2, QStringLiteral("   31.00"));
    lane(1, 3, 3, QStringLiteral("   31.00"));
    lane(1, 4, 4, QStringLiteral("   31.00"));
    lane(1, 5, 5, QStringLiteral("99:99.99"));                                   // no time
    lane(1, 6, 6, QStringLiteral("   29.00"), {{"事由入力ステータス", 2}});   // disqualified
    selection.events = {item(QStringLiteral("自由形"), QStringLiteral("  50m"))};
    selection.places = 3;
    const BuiltSheet sheet = build();
    ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
    // A plain block is four rows high whatever the number of places, since the places run across
    // the sheet and not down it.
    ASSERT_EQ(sheet.rowCount(), 4);
    // text() takes the column first and then the row, both counted from 1. Column 1 holds the
    // heading; each place then takes two columns, so first place is in 2 and 3, second in 4 and 5,
    // third in 6 and 7.
    EXPECT_EQ(sheet.text(1, 1), QStringLiteral("自由形 "));
    EXPECT_EQ(sheet.text(1, 2), QStringLiteral("50m "));
    EXPECT_EQ(sheet.text(1, 3), QStringLiteral("タイム決勝"));
    // The stroke in row 1 is not looked at here; the distance and the round, in rows 2 and 3 of
    // the first column, must be marked for right alignment.
    EXPECT_TRUE(sheet.col1Right.contains(2) && sheet.col1Right.contains(3));
    EXPECT_EQ(sheet.text(2, 1), QStringLiteral("選手1"));
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("中1"));
    EXPECT_EQ(sheet.text(2, 2), QStringLiteral("テストクラブ"));
    EXPECT_EQ(sheet.text(2, 3), QStringLiteral("30.50"));
    EXPECT_EQ(sheet.text(2, 4), QStringLiteral("(大会新)"));
    EXPECT_EQ(sheet.text(4, 1), QStringLiteral("選手2"));
    EXPECT_EQ(sheet.text(5, 1), QStringLiteral("中2"));
    // The first swimmer of a tie gets no note. Only those after it are marked, as swimmer 3 is
    // below with the shared rank 2.
    EXPECT_EQ(sheet.text(4, 4), QString());
    EXPECT_EQ(sheet.text(6, 1), QStringLiteral("選手3"));
    EXPECT_EQ(sheet.text(7, 1), QStringLiteral("中"));  // grade 0: the school type alone
    EXPECT_EQ(sheet.text(6, 4), QStringLiteral("(同2位)"));
    EXPECT_EQ(sheet.text(8, 1), QString());  // three places asked: the fourth is left out, tied or not
    // The text lists the row where each page ends, after a leading 0: "0,4" is one page of rows 1
    // to 4.
    EXPECT_EQ(sheet.pageRowsText(), QStringLiteral("0,4"));
    EXPECT_EQ(sheet.pageCount(), 1);
}

// One heat is printed under each value of the setting 学校. The swimmers are chosen so that each
// option meets one it can print and one it can't: grade 7 has no circled number, 塾 gives no school
// mark even with grade 2, and 不明 is no date of birth.
TEST_F(ResultsListSheetTest, SchoolOptionsGiveGradeCircledNumberOrAge) {
    meet.addSwimmer({.number = 7, .sex = 1, .extra = {{"学校", "中学"}, {"学年", 7}, {"生年月日", "2012/04/02"}}});
    meet.addSwimmer({.number = 8, .sex = 1, .extra = {{"学校", "塾"}, {"学年", 2}, {"生年月日", "不明"}}});
    lane(1, 1, 2, QStringLiteral("   30.00"));
    lane(1, 2, 7, QStringLiteral("   31.00"));
    lane(1, 3, 8, QStringLiteral("   32.00"));
    // The day ages are counted at. Swimmer 7, born 2012/04/02, turns 14 one day later, so 13 is
    // expected; subtracting the years alone would give 14.
    meet.setting(QStringLiteral("基準日"), QStringLiteral("2026/04/01"));
    selection.events = {item(QStringLiteral("自由形"), QStringLiteral("  50m"))};
    struct Case {
        int option;
        QString first, second, third;
    };
    // Each row holds the option and the texts expected in columns 3, 5 and 7, the second column of
    // the first three places. Swimmer 2 has no date of birth here, so option 3 leaves the first
    // one empty.
    const Case cases[] = {{1, QStringLiteral("中2"), QStringLiteral("中7"), QString()},
                          {2, QStringLiteral("②"), QString(), QString()},
                          {3, QString(), QStringLiteral("13"), QString()},
                          {4, QString(), QString(), QString()}};
    for (const Case& c : cases) {
        meet.setting(QStringLiteral("学校"), c.option);
        const BuiltSheet sheet = build();
        EXPECT_EQ(sheet.text(3, 1), c.first) << c.option;
        EXPECT_EQ(sheet.text(5, 1), c.second) << c.option;
        EXPECT_EQ(sheet.text(7, 1), c.third) << c.option;
    }
    EXPECT_EQ(resultsPrintMode(2), QStringLiteral("学年印字      "));
    EXPECT_EQ(resultsPrintMode(4), QString());
}

// Covers the two taller block kinds in one sheet: the 1500 m block takes rows 1 to 6 and the relay
// block rows 7 to 15, which makes the 15 rows expected.
TEST_F(ResultsListSheetTest, LongAndRelayBlocksCarrySplitsAndLegs) {
    meet.addEvent({.uid = 2, .sex = 1, .stroke = QStringLiteral("自由形"), .distance = QStringLiteral("1500m")});
    lane(2, 1, 1, QStringLiteral("16:01.20"), {{"中間記録", " 8:30.00"}, {"中間新記録マーク", "大会新"}});
    lane(2, 2, 2, QStringLiteral("16:10.00"), {{"中間記録", " 8:40.00"}});
    meet.addEvent({.uid = 3, .sex = 1, .stroke = QStringLiteral("リレー"), .distance = QStringLiteral(" 200m")});
    meet.addTeam({.number = 901, .name = QStringLiteral("Ａチーム"), .sex = 1, .extra = {{"学校", "高校"}}});
    meet.addTeam({.number = 902, .name = QStringLiteral("Ｂチーム"), .sex = 1});
    // Leg 3 names swimmer 99, who does not exist. The build must go on without an error and leave
    // just that leg's cells empty.
    meet.addLane({.uid = 3, .lane = 1, .swimmer = 901, .legs = {1, 2, 99, 4}, .goal = QStringLiteral(" 1:50.00"),
                  .extra = {{"中間記録", "   27.00"}}});
    meet.addLane({.uid = 3, .lane = 2, .swimmer = 902, .legs = {5, 6, 3, 1}, .goal = QStringLiteral(" 1:52.00")});
    selection.events = {item(QStringLiteral("自由形"), QStringLiteral("1500m")),
                        item(QStringLiteral("リレー"), QStringLiteral(" 200m"))};
    const BuiltSheet sheet = build();
    ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
    ASSERT_EQ(sheet.rowCount(), 15);
    EXPECT_EQ(sheet.text(3, 3), QStringLiteral("Fin."));
    // The split keeps the padding it is stored with, unlike the goal, which is printed trimmed: "
    // 1:50.00" comes out as "1:50.00" further down.
    EXPECT_EQ(sheet.text(2, 5), QStringLiteral(" 8:30.00"));
    EXPECT_EQ(sheet.text(3, 5), QStringLiteral("800"));
    EXPECT_EQ(sheet.text(2, 6), QStringLiteral("(大会新)"));
    // The second 800 stands beside the record note of the split, so it depends on that note. The
    // second swimmer has a split but no mark, and gets the first 800 alone.
    EXPECT_EQ(sheet.text(3, 6), QStringLiteral("800"));
    EXPECT_EQ(sheet.text(5, 5), QStringLiteral("800"));
    EXPECT_EQ(sheet.text(5, 6), QString());  // no split record: no second 800
    // The relay block from row 7.
    EXPECT_EQ(sheet.text(1, 7), QStringLiteral("リレー "));
    EXPECT_EQ(sheet.text(2, 7), QStringLiteral("Ａチーム"));
    EXPECT_EQ(sheet.text(3, 7), QStringLiteral("高"));
    // The legs run down rows 8 to 11, one row each in swimming order; the final time follows in
    // row 12 and the first leg's split in row 14.
    EXPECT_EQ(sheet.text(2, 8), QStringLiteral("選手1"));
    EXPECT_EQ(sheet.text(2, 10), QString());  // leg 3 matches no swimmer
    EXPECT_EQ(sheet.text(3, 10), QString());
    EXPECT_EQ(sheet.text(2, 11), QStringLiteral("選手4"));
    EXPECT_EQ(sheet.text(2, 12), QStringLiteral("1:50.00"));
    EXPECT_EQ(sheet.text(3, 12), QStringLiteral("Fin."));
    EXPECT_EQ(sheet.text(2, 14), QStringLiteral("   27.00"));
    EXPECT_EQ(sheet.text(3, 14), QStringLiteral("1st."));
    EXPECT_EQ(sheet.text(4, 10), QStringLiteral("選手3"));  // the second team's leg 3
    EXPECT_EQ(sheet.text(5, 10), QStringLiteral("中"));

    // An individual line after the relay line: its block as the first one.
    selection.events << item(QStringLiteral("自由形"), QStringLiteral("1500m"));
    const BuiltSheet again = build();
    ASSERT_TRUE(again.error.isEmpty()) << again.error.toStdString();
    // The 15 rows from before plus 6 for the added block. The loop below compares it cell by cell
    // with rows 1 to 6, so that nothing of the relay layout carries over into an individual block.
    ASSERT_EQ(again.rowCount(), 21);
    for (int r = 1; r <= 6; ++r)
        for (int c = 1; c <= again.cols; ++c) EXPECT_EQ(again.text(c, 15 + r), sheet.text(c, r)) << c << "," << r;
}

// Sex 3 is the mixed event. Its results are split by the swimmer's own sex, so each sheet shows
// and ranks its own swimmers alone.
TEST_F(ResultsListSheetTest, MixedEventsGiveASecondBlockOfTheSheetsSex) {
    meet.addEvent({.uid = 2, .sex = 3, .stroke = QStringLiteral("自由形"), .distance = QStringLiteral("  50m")});
    meet.addSwimmer({.number = 20, .sex = 2, .name = QStringLiteral("女子選手")});
    lane(1, 1, 1, QStringLiteral("   30.00"));
    lane(2, 1, 2, QStringLiteral("   31.00"));
    lane(2, 2, 20, QStringLiteral("   29.00"));
    selection.events = {item(QStringLiteral("自由形"), QStringLiteral("  50m"))};
    selection.mixed = true;
    const BuiltSheet boys = build(1);
    // Two blocks of four rows: the boys' event, then the mixed one from row 5. Swimmer 2 leads the
    // second block with 31.00 although the girl swam 29.00.
    ASSERT_EQ(boys.rowCount(), 8);
    EXPECT_EQ(boys.text(2, 1), QStringLiteral("選手1"));
    EXPECT_EQ(boys.text(2, 5), QStringLiteral("選手2"));
    const BuiltSheet girls = build(2);
    ASSERT_EQ(girls.rowCount(), 4);  // the mixed event's girl only
    EXPECT_EQ(girls.text(2, 1), QStringLiteral("女子選手"));
    selection.mixed = false;
    EXPECT_EQ(build(2).rowCount(), 50);  // no block: the sheet keeps its designed rows
    EXPECT_EQ(build(2).pageRowsText(), QStringLiteral("0,50"));
}

// The class number is used in two ways. With classPick off it picks the events of that class; with
// it on, events of every class count and the class stored with each lane decides.
TEST_F(ResultsListSheetTest, ClassesFilterEventsOrResults) {
    meet.setting(QStringLiteral("クラス分け"), true);
    meet.addClass({.number = 1, .name = QStringLiteral("一般")}).addClass({.number = 2, .name = QStringLiteral("学童")});
    // The fixture's constructor has already stored event 1 without a class, so the class is set
    // afterwards by SQL.
    gdbMain.Execute(QStringLiteral("UPDATE プログラム SET クラス番号 = 1 WHERE UID = 1"));
    meet.addEvent({.uid = 2, .sex = 1, .stroke = QStringLiteral("自由形"), .distance = QStringLiteral("  50m"), .classNo = 2});
    meet.addLane({.uid = 1, .lane = 1, .swimmer = 1, .classNo = 1, .goal = QStringLiteral("   30.00")});
    meet.addLane({.uid = 2, .lane = 1, .swimmer = 2, .classNo = 2, .goal = QStringLiteral("   29.00")});
    // A class 2 swimmer in the class 1 event. This lane tells the two ways apart: it is missing
    // from the first build and wins the second with 28.00.
    meet.addLane({.uid = 1, .lane = 2, .swimmer = 3, .classNo = 2, .goal = QStringLiteral("   28.00")});
    selection.events = {item(QStringLiteral("自由形"), QStringLiteral("  50m"))};
    selection.classNo = 2;
    BuiltSheet sheet = build();
    EXPECT_EQ(sheet.text(2, 1), QStringLiteral("選手2"));  // the event of class 2
    EXPECT_EQ(sheet.text(4, 1), QString());
    selection.classPick = true;
    sheet = build();
    // Results from both events are ranked together in one block: 28.00 from event 1, then 29.00
    // from event 2. The 30.00 of class 1 is left out.
    EXPECT_EQ(sheet.text(2, 1), QStringLiteral("選手3"));  // every event, results of class 2
    EXPECT_EQ(sheet.text(4, 1), QStringLiteral("選手2"));
}

TEST_F(ResultsListSheetTest, BlocksNeverRunOverAPageAndAStoppedBuildClosesItsLastPage) {
    lane(1, 1, 1, QStringLiteral("   30.00"));
    // The same line selected twelve times is not merged: it gives twelve blocks, 48 rows in all.
    for (int i = 0; i < 12; ++i) selection.events << item(QStringLiteral("自由形"), QStringLiteral("  50m"));
    BuiltSheet sheet = build();
    // Ten blocks of four rows on the first page (40 rows), then the count starts at 1.
    EXPECT_EQ(sheet.pageRowsText(), QStringLiteral("0,40,48"));
    EXPECT_EQ(sheet.pageCount(), 2);

    // Takes the stroke out of its master table while the event and the selection still name it, so
    // the next build stops at the first block.
    gdbMain.Execute(QStringLiteral("DELETE FROM mt1100 WHERE sKind = '自由形'"));
    sheet = build();
    EXPECT_EQ(sheet.error, QStringLiteral("[Form_Load:存在しない種目が選択されています。このDBは使用できません。"));
    // Even when stopped before any block is done, the sheet has one closed page of its designed 50
    // rows and not an open or missing one.
    EXPECT_EQ(sheet.pageRowsText(), QStringLiteral("0,50"));
    EXPECT_EQ(sheet.pageCount(), 1);
}

TEST_F(ResultsListSheetTest, EveryBuildLeavesTheMeetFreeForAnotherTerminalsSaves) {
    // The sheet is read as one read of the meet: built, stopped or failed, it ends that
    // read, so that another terminal saves a result at once.
    meet.addEvent({.uid = 2, .sex = 1, .stroke = QStringLiteral("背泳ぎ"), .distance = QStringLiteral(" 100m")});
    lane(1, 1, 1, QStringLiteral("   30.00"));
    lane(2, 1, 2, QStringLiteral(" 1:10.00"));
    selection.events = {item(QStringLiteral("自由形"), QStringLiteral("  50m")),
                        item(QStringLiteral("背泳ぎ"), QStringLiteral(" 100m"))};
    Workspace ws;
    // A second connection to the same meet, standing for another terminal. ws is declared first
    // and so outlives it.
    Database other = meet.openSecondTerminal(ws);
    // Saves a time from the other terminal and reads it back through the fixture. Each call uses a
    // new time, 29.00, 28.00 and then 27.00, so a save that did not go through can't pass by
    // matching the value already there.
    auto saveThere = [&](const QString& goal) {
        other.Execute(QStringLiteral("UPDATE 記録マスター SET ゴール = ? WHERE UID = 1 AND 水路 = 1"), {goal});
        EXPECT_EQ(meet.scalar(QStringLiteral("SELECT ゴール FROM 記録マスター WHERE UID = 1 AND 水路 = 1")).toString(), goal);
    };

    BuiltSheet sheet = build();
    ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
    EXPECT_EQ(sheet.text(2, 3), QStringLiteral("30.00"));
    EXPECT_EQ(sheet.text(2, 7), QStringLiteral("1:10.00"));
    saveThere(QStringLiteral("   29.00"));

    gdbMain.Execute(QStringLiteral("DELETE FROM mt1100 WHERE sKind = '背泳ぎ'"));
    sheet = build();
    EXPECT_EQ(sheet.error, QStringLiteral("[Form_Load:存在しない種目が選択されています。このDBは使用できません。"));
    // The build stopped at the second event, but the block finished before it stays in the sheet.
    // It shows 29.00, the other terminal's save, so each build reads the meet anew.
    EXPECT_EQ(sheet.text(2, 3), QStringLiteral("29.00"));
    saveThere(QStringLiteral("   28.00"));

    // Makes the build fail in the middle of reading, by a database error and not by a check of its
    // own; the read must be ended on this road too.
    gdbMain.Execute(QStringLiteral("DROP TABLE チームマスター"));
    sheet = build();
    EXPECT_TRUE(sheet.error.startsWith(QStringLiteral("[Set_seiseki:"))) << sheet.error.toStdString();
    saveThere(QStringLiteral("   27.00"));
}

// Tests the ranking alone, without a meet. Equal points share a rank and the next rank skips the
// shared places; a tie that would run past the last place asked becomes one line giving the number
// of teams.
TEST(TeamPointsRanking, EqualPointsShareARankAndAGroupPastTheLastPlaceCollapses) {
    auto name = [](const QString& unit) { return QStringLiteral("U") + unit; };
    // Numbers the units 1, 2, 3 in the order given, so the expected names U1, U2 and so on tell
    // which total landed where. The cases list their points from high to low.
    auto totals = [](std::initializer_list<const char*> points) {
        std::vector<PointTotal> out;
        int n = 1;
        for (const char* p : points) out.push_back({QString::number(n++), QString::fromLatin1(p)});
        return out;
    };
    struct Case {
        std::vector<PointTotal> totals;
        int places;
        std::vector<std::tuple<int, QString, QString, int>> shown;
    };
    // Expected are rank, name, points and the position within a tie. With 3 places, 100, 90, 90
    // fills them exactly and both 90s are shown. Three teams at 80.0 from rank 3 would reach place
    // 5, so they collapse; three at 100.0 with 2 places collapse at rank 1 in the same way.
    const Case cases[] = {
        {totals({" 100.0", "  90.0", "  90.0", "  80.0"}), 3,
         {{1, "U1", "100.0", 1}, {2, "U2", "90.0", 1}, {2, "U3", "90.0", 2}}},
        {totals({" 100.0", "  90.0", "  80.0", "  80.0", "  80.0", "  70.0"}), 3,
         {{1, "U1", "100.0", 1}, {2, "U2", "90.0", 1}, {3, "※同3チーム", "80.0", 1}}},
        {totals({" 100.0", " 100.0", " 100.0", "  90.0"}), 2, {{1, "※同3チーム", "100.0", 1}}},
        {totals({"  9.0", "9"}), 3, {{1, "U1", "9.0", 1}, {1, "U2", "9", 2}}},  // equal as numbers
    };
    for (const Case& c : cases) {
        const std::vector<PointEntry> shown = rankPointBlock(c.totals, c.places, name);
        // Must be an ASSERT: the loop indexes both lists by the same i and would read past the end
        // of the shorter one.
        ASSERT_EQ(shown.size(), c.shown.size());
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].rank, std::get<0>(c.shown[i]));
            EXPECT_EQ(shown[i].name, std::get<1>(c.shown[i]));
            EXPECT_EQ(shown[i].points, std::get<2>(c.shown[i]));
            EXPECT_EQ(shown[i].tieCount, std::get<3>(c.shown[i]));
        }
    }
}

// Compared as text, "9" sorts above "  10.0", so an order by text would put 東京 first. As numbers
// 神奈川 leads with 10, and 東京 and 岩手 share second place although one is stored as "9" and the other
// as "   9.0".
TEST_F(ResultsListSheetTest, PointsSheetOrdersPointsAsNumbersByClassAndSlot) {
    meet.setting(QStringLiteral("FLDB"), 1).setting(QStringLiteral("FLDD"), 1);
    meet.insert(QStringLiteral("加盟団体"), {{"加盟団体番号", 13}, {"加盟団体名称", "東京"}});
    meet.insert(QStringLiteral("加盟団体"), {{"加盟団体番号", 14}, {"加盟団体名称", "神奈川"}});
    meet.insert(QStringLiteral("加盟団体"), {{"加盟団体番号", 5}, {"加盟団体名称", "岩手"}});
    auto total = [&](int unit, const QString& slot, const QString& points, int classNo = 0) {
        meet.insert(QStringLiteral("SWPTOT"), {{"FLDA", "11"}, {"FLDB", QString::number(unit)}, {"FLDC", slot},
                                               {"FLDD", classNo}, {"FLDE", points}});
    };
    total(13, QStringLiteral("1"), QStringLiteral("9"));  // not padded: must still rank below 10
    total(14, QStringLiteral("1"), QStringLiteral("  10.0"));
    total(5, QStringLiteral("1"), QStringLiteral("   9.0"));
    total(13, QStringLiteral("3"), QStringLiteral("  20.0"));
    GameSetting gs;
    ASSERT_TRUE(funGetGameSetting(gs));
    EXPECT_EQ(buildPointsSheet(selection, gs).pageCount(), 0);  // なし: nothing
    selection.points = true;
    const BuiltSheet sheet = buildPointsSheet(selection, gs);
    ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
    // Two blocks of three rows, for slots 1 and 3; slot 2 has no totals and takes no room. Here a
    // place is one column wide, with the name, the points and the tie note below each other.
    ASSERT_EQ(sheet.rowCount(), 6);
    EXPECT_EQ(sheet.text(1, 1), QStringLiteral("総合"));
    EXPECT_EQ(sheet.text(1, 2), QStringLiteral("男子"));
    EXPECT_EQ(sheet.text(2, 1), QStringLiteral("神奈川"));
    EXPECT_EQ(sheet.text(2, 2), QStringLiteral("10.0"));
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("東京"));
    EXPECT_EQ(sheet.text(4, 1), QStringLiteral("岩手"));
    EXPECT_EQ(sheet.text(4, 3), QStringLiteral("（同2位）"));
    EXPECT_EQ(sheet.text(1, 5), QStringLiteral("総合"));
    EXPECT_EQ(sheet.text(2, 4), QStringLiteral("東京"));
    EXPECT_EQ(sheet.pageRowsText(), QStringLiteral("0,6"));

    total(14, QStringLiteral("2"), QStringLiteral("   1.0"), 7);  // class 7 is not in クラス
    // A total whose class can't be found is not skipped: this one row makes the whole build report
    // an error, though the totals before it printed well.
    EXPECT_TRUE(buildPointsSheet(selection, gs).error.startsWith(QStringLiteral("[Set_Tokuten:3021]")));
}
