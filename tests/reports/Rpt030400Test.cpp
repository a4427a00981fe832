// The deck-seeding sheet drawn on the recording target: entrants in seeding order on the
// left, heat blocks of the round's lanes on the right, pages by ⌊60 / (L + 2)⌋ heats,
// the class and sex orders of the print dialog, and the lane count kept within 1 to 10.
#include <gtest/gtest.h>

#include "ParticipantMeet.h"
#include "reports/Rpt030400.h"
#include "meet/GameSetting.h"

namespace {

// Each test fills the meet through the base fixture, has funRpt030400 draw on a RecordingTarget
// and reads texts and lines back by page and millimetre position. Two grids with the same 4 mm
// step give the expected positions: list rows start at y = 38, and heat blocks start at y = 34 and
// are (lanes + 2) × 4 mm high. A change to either grid has to be carried into the literal
// coordinates of the tests.
class Rpt030400Test : public ParticipantMeetTest {
protected:
    // The page bounds are held by value, so tests can pass literals and see only the returned
    // count. That count covers the whole sheet and not the window drawn; a last page of 0 draws
    // through to the end.
    qint32 draw(RecordingTarget& t, const std::vector<qint32>& uids, qint32 first = 1, qint32 last = 0) {
        return funRpt030400(t, first, last, uids);
    }
    // n men entered for the 100 m freestyle, numbered from 1001 by entry time.
    void entrants(int n, const QString& stroke = QStringLiteral("自由形")) {
        // The hundredths rise with i, so the order of the numbers is also the seeding order, which
        // the expected rows rely on. This holds up to 99 entrants; from 100 on the fraction would
        // grow to three digits.
        for (int i = 1; i <= n; ++i) {
            swimmer(1000 + i, QStringLiteral("選手%1").arg(i));
            entry(1000 + i, stroke, QStringLiteral(" 100m"), QStringLiteral("  1:00.%1 ").arg(i, 2, 10, QLatin1Char('0')));
        }
    }
    // The heat labels ("7組") of a page, top to bottom.
    static QStringList heats(const RecordingTarget& t, int page, double x = 125) { return column(t, page, x); }
};

TEST_F(Rpt030400Test, EightLanesAndFortyNineEntrantsTakeTwoPagesTheLastHeatWithAllItsLanes) {
    event(1, 5, QStringLiteral("自由形"), QStringLiteral(" 100m"));
    // One more than a full page: 8 lanes give ⌊60 / 10⌋ = 6 heats, so 48 entrants fit and the 49th
    // opens page 2.
    entrants(49);
    RecordingTarget t(true);
    EXPECT_EQ(draw(t, {1}), 2);
    t.endDoc();
    EXPECT_EQ(t.pagesDrawn(), 2);

    // The heading.
    EXPECT_EQ(at(t, 1, 180, 9), QStringLiteral("Page    1"));
    EXPECT_EQ(at(t, 1, 14, 17), QStringLiteral("競技№：   5"));
    EXPECT_EQ(at(t, 1, 43, 17), QStringLiteral("男子"));
    EXPECT_EQ(at(t, 1, 55, 17), QStringLiteral(" 100m"));
    EXPECT_EQ(at(t, 1, 71, 17), QStringLiteral("自由形"));
    EXPECT_EQ(at(t, 1, 105, 17), QStringLiteral("予選"));
    EXPECT_EQ(at(t, 1, 18, 25), QStringLiteral("登録№"));
    EXPECT_EQ(at(t, 1, 35, 25), QStringLiteral("氏名"));
    EXPECT_EQ(at(t, 1, 68, 25), QStringLiteral("所属名"));
    EXPECT_EQ(at(t, 1, 102, 25), QStringLiteral("学年"));
    // The outer frame runs from 5 to 205 mm across and from 5 to 290 mm down; the rules at 13, 21
    // and 29 divide the heading. The streamed start point tells which line is absent when a check
    // fails.
    for (auto [x1, y1, x2, y2] : std::vector<std::array<double, 4>>{
             {5, 5, 205, 5}, {10, 13, 200, 13}, {10, 21, 200, 21}, {5, 29, 205, 29}, {5, 290, 205, 290},
             {5, 5, 5, 290}, {205, 5, 205, 290}})
        EXPECT_TRUE(lineAt(t, 1, x1, y1, x2, y2)) << x1 << "," << y1;
    EXPECT_TRUE(at(t, 1, 149, 270).isNull());  // no footer

    // Page 1: entrants 1 to 48 every 4 mm from 38, heats 1 to 6 in blocks of 40 mm.
    EXPECT_EQ(at(t, 1, 8, 38), QStringLiteral("   1"));
    EXPECT_EQ(at(t, 1, 18, 38), QStringLiteral("1001"));
    EXPECT_EQ(at(t, 1, 35, 38), QStringLiteral("選手1           "));
    EXPECT_EQ(at(t, 1, 68, 38), QStringLiteral("辰巳ＳＣ        "));
    EXPECT_EQ(at(t, 1, 102, 38), QStringLiteral("中２"));
    // Row 48 stands at 38 + 47 × 4 = 226. A 49th row would stand at 230, so the null check after
    // this shows that the list stops together with the sixth heat.
    EXPECT_EQ(at(t, 1, 8, 226), QStringLiteral("  48"));
    EXPECT_TRUE(at(t, 1, 8, 230).isNull());
    EXPECT_EQ(heats(t, 1), (QStringList{"1組", "2組", "3組", "4組", "5組", "6組"}));
    EXPECT_EQ(at(t, 1, 125, 34), QStringLiteral("1組"));
    EXPECT_EQ(at(t, 1, 166, 34), QStringLiteral("着順　　時間"));
    EXPECT_EQ(at(t, 1, 116, 38), QStringLiteral(" 1."));
    EXPECT_EQ(at(t, 1, 147, 38), QStringLiteral("(        )          :  ."));
    EXPECT_TRUE(lineAt(t, 1, 115, 41, 198, 41));
    // Heat 6 starts at 34 + 5 × 40 = 234, and its lane 8 stands at 234 + 8 × 4 = 266.
    EXPECT_EQ(at(t, 1, 125, 234), QStringLiteral("6組"));
    EXPECT_EQ(at(t, 1, 116, 266), QStringLiteral(" 8."));

    // Page 2: entrant 49 at the top beside heat 7, which has all eight lanes.
    EXPECT_EQ(at(t, 2, 8, 38), QStringLiteral("  49"));
    EXPECT_EQ(heats(t, 2), QStringList{"7組"});
    EXPECT_EQ(column(t, 2, 116).size(), 8);

    // The preview of page 2 shows the same numbers.
    RecordingTarget preview(false);
    // Page 1 is skipped but still has to be counted, or the numbering would restart at entrant 1
    // and heat 1. The page given to at() counts recorded pages, so it is 1 here while the printed
    // page number is 2.
    EXPECT_EQ(draw(preview, {1}, 2, 2), 2);
    EXPECT_EQ(at(preview, 1, 8, 38), QStringLiteral("  49"));
    EXPECT_EQ(at(preview, 1, 125, 34), QStringLiteral("7組"));
    EXPECT_EQ(at(preview, 1, 180, 9), QStringLiteral("Page    2"));
}

TEST_F(Rpt030400Test, TheLanesOfTheRoundDecideTheHeatsAndRowsOfAPage) {
    struct Case {
        int lanes;      // the meet's setting for 予選
        int rows;       // entrants on a page
        int heats;      // blocks on a page
    };
    // Nine lanes give ⌊60 / 11⌋ = 5 heats and 45 rows, seven give ⌊60 / 9⌋ = 6 heats and 42 rows.
    // The settings 0 and -3 count as one lane, ⌊60 / 3⌋ = 20 heats, and 12 counts as ten lanes, so
    // it matches the first case.
    for (const Case& c : std::vector<Case>{{10, 50, 5}, {4, 40, 10}, {9, 45, 5}, {5, 40, 8}, {7, 42, 6},
                                           {0, 20, 20}, {-3, 20, 20}, {12, 50, 5}}) {
        SCOPED_TRACE(c.lanes);
        meet.setting(QStringLiteral("使用水路予選"), c.lanes);
        // The settings are read again for each case, because a GameSetting filled earlier would
        // still hold the previous lane count.
        GameSetting gs;
        ASSERT_TRUE(funGetGameSetting(gs));
        const int lanes = deckLaneCount(gs, QStringLiteral("予選"));
        EXPECT_EQ(deckHeatsPerPage(lanes) * lanes, c.rows);
        EXPECT_EQ(deckHeatsPerPage(lanes), c.heats);
    }
    // Other rounds take 10 lanes; タイム決勝 its own setting.
    meet.setting(QStringLiteral("使用水路タイム決勝"), 6);
    GameSetting gs;
    ASSERT_TRUE(funGetGameSetting(gs));
    // The trailing blanks are deliberate: a padded round name must still find its own setting
    // instead of falling to the 10 lanes of other rounds.
    EXPECT_EQ(deckLaneCount(gs, QStringLiteral("タイム決勝  ")), 6);
    EXPECT_EQ(deckLaneCount(gs, QStringLiteral("決勝")), 10);

    // Four lanes on a page: 40 entrants, ten blocks of 24 mm.
    meet.setting(QStringLiteral("使用水路予選"), 4);
    event(1, 5, QStringLiteral("自由形"), QStringLiteral(" 100m"));
    // 41 entrants on four lanes fill ten heats and leave one swimmer for heat 11 on page 2.
    entrants(41);
    RecordingTarget t(true);
    EXPECT_EQ(draw(t, {1}), 2);
    EXPECT_EQ(heats(t, 1).size(), 10);
    EXPECT_EQ(at(t, 1, 125, 34 + 9 * 24), QStringLiteral("10組"));
    EXPECT_EQ(at(t, 2, 125, 34), QStringLiteral("11組"));
    // A lane setting of 0 prints one lane a heat: twenty one-lane blocks of 12 mm.
    meet.setting(QStringLiteral("使用水路予選"), 0);
    RecordingTarget one(true);
    // With 20 one-lane heats a page, the same 41 entrants need 20 + 20 + 1 rows, hence three
    // pages.
    EXPECT_EQ(draw(one, {1}), 3);
    EXPECT_EQ(heats(one, 1).size(), 20);
    EXPECT_EQ(at(one, 1, 125, 34 + 19 * 12), QStringLiteral("20組"));
}

TEST_F(Rpt030400Test, EventsStartNewPagesAndEventsWithoutEntrantsTakeNone) {
    event(1, 1, QStringLiteral("自由形"), QStringLiteral(" 100m"));
    event(2, 2, QStringLiteral("背泳ぎ"), QStringLiteral(" 100m"));
    event(3, 3, QStringLiteral("平泳ぎ"), QStringLiteral(" 100m"));
    event(4, 4, QStringLiteral("バタフライ"), QStringLiteral(" 100m"), QStringLiteral("決勝"));
    entrants(10);
    // All 60 share one entry time, so their order among themselves is open; the checks below read
    // only positions and heat numbers. 48 of them fill page 2 and the other 12 go to page 3.
    for (int i = 1; i <= 60; ++i) {
        swimmer(2000 + i, QStringLiteral("平%1").arg(i));
        entry(2000 + i, QStringLiteral("平泳ぎ"), QStringLiteral(" 100m"), QStringLiteral("  1:10.00 "));
    }
    RecordingTarget t(true);
    // The events are passed out of order to show that the sheet follows the event number. Event 2
    // has no entrants and event 4 is a final, so the pages are one for event 1 and two for event
    // 3.
    EXPECT_EQ(draw(t, {3, 2, 1, 4}), 3);
    t.endDoc();
    EXPECT_EQ(t.pagesDrawn(), 3);
    EXPECT_EQ(at(t, 1, 14, 17), QStringLiteral("競技№：   1"));
    EXPECT_EQ(at(t, 2, 14, 17), QStringLiteral("競技№：   3"));
    EXPECT_EQ(at(t, 2, 8, 38), QStringLiteral("   1"));
    EXPECT_EQ(at(t, 3, 8, 38), QStringLiteral("  49"));
    EXPECT_EQ(at(t, 3, 125, 34), QStringLiteral("7組"));
    EXPECT_EQ(at(t, 3, 180, 9), QStringLiteral("Page    3"));

    // Only a final, or nothing selected: no data.
    EXPECT_EQ(draw(t, {4}), 0);
    EXPECT_EQ(draw(t, {}), 0);
    // Two prompts for two empty runs: the successful run before them must not have raised one.
    EXPECT_EQ(boxes.prompts(), QStringList(2, QStringLiteral("funRpt030400該当ﾃﾞｰﾀがありません。 ")));
}

TEST_F(Rpt030400Test, AMixedRelayTakesEverySexByEntryTimeOrSexFirst) {
    event(1, 9, QStringLiteral("リレー"), QStringLiteral(" 200m"), QStringLiteral("タイム決勝"), 3);
    // The teams are entered in an order that matches neither expected list, so an unsorted result
    // cannot pass.
    team(501, QStringLiteral("女子Ａ"), QStringLiteral("  1:50.00 "), 2);
    team(502, QStringLiteral("混合Ｂ"), QStringLiteral("  1:40.00 "), 3);
    team(503, QStringLiteral("男子Ｃ"), QStringLiteral("  1:45.00 "), 1);
    team(504, QStringLiteral("男子Ｄ"), QStringLiteral("99:99.99"), 1);
    RecordingTarget mixed(true);
    EXPECT_EQ(draw(mixed, {1}), 1);
    // Column 18 holds the caption as well as the numbers, so the caption leads each expected list.
    // 504 comes last because 99:99.99 sorts behind the real times.
    EXPECT_EQ(column(mixed, 1, 18), (QStringList{"登録№", " 502", " 503", " 501", " 504"}));
    EXPECT_EQ(at(mixed, 1, 35, 25), QStringLiteral("チーム名"));
    EXPECT_EQ(at(mixed, 1, 77, 25), QStringLiteral("学種"));
    EXPECT_EQ(at(mixed, 1, 77, 38), QStringLiteral("高校"));
    EXPECT_EQ(at(mixed, 1, 98, 34), QStringLiteral("1組"));
    EXPECT_EQ(at(mixed, 1, 155, 34), QStringLiteral("第一泳者　着順　時間"));
    EXPECT_EQ(at(mixed, 1, 88, 38), QStringLiteral(" 1."));
    EXPECT_EQ(at(mixed, 1, 112, 38), QStringLiteral("(　　・　　・　　・　　)   :  .          :  ."));
    EXPECT_TRUE(lineAt(mixed, 1, 87, 41, 197, 41));

    giSexOrder = 1;
    RecordingTarget bySex(true);
    EXPECT_EQ(draw(bySex, {1}), 1);
    // Sex 1, then 2, then 3, and by entry time within a sex: 503 with 1:45.00 stands before 504,
    // although 502 is the fastest team of all.
    EXPECT_EQ(column(bySex, 1, 18), (QStringList{"登録№", " 503", " 504", " 501", " 502"}));

    // Ages: the sum of the legs; a team whose school is Null shows nothing.
    meet.setting(QStringLiteral("学校"), 3);
    gdbMain.Execute(QStringLiteral("UPDATE チームマスター SET 学校 = NULL WHERE チーム番号 = 504"));
    RecordingTarget ages(true);
    EXPECT_EQ(draw(ages, {1}), 1);
    EXPECT_EQ(at(ages, 1, 73, 25), QStringLiteral(" 年齢 "));
    EXPECT_EQ(at(ages, 1, 77, 38), QStringLiteral(" 0"));  // 503, sex first still
    EXPECT_TRUE(at(ages, 1, 77, 42).isNull());             // 504
}

TEST_F(Rpt030400Test, SeveralClassesTakeTheTickedClassesByClassOrEntryTime) {
    meet.setting(QStringLiteral("クラス分け"), true);
    meet.addClass({.number = 2, .name = QStringLiteral("中学")}).addClass({.number = 5, .name = QStringLiteral("高校")});
    // The last two arguments are sex 1 and class 2; the class decides who is listed while no
    // classes are ticked.
    event(1, 3, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("予選"), 1, 2);
    for (int i = 1; i <= 4; ++i) swimmer(i, QStringLiteral("選手%1").arg(i));
    entry(1, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("  1:04.00 "), false, 2);
    entry(2, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("  1:01.00 "), false, 5);
    entry(3, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("  1:02.00 "), false, 2);
    entry(4, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("  1:00.00 "), false, 7);

    RecordingTarget own(true);
    EXPECT_EQ(draw(own, {1}), 1);
    EXPECT_EQ(column(own, 1, 18), (QStringList{"登録№", "   3", "   1"}));
    EXPECT_EQ(at(own, 1, 131, 17), QStringLiteral("中学"));

    giPrtSwitch = -1;
    // The ticked classes start at index 1 and the count leaves out the leading 0. If the 0 were
    // counted, class 5 would drop out and swimmer 2 with it.
    giDeckClass = {0, 2, 5};
    giDeckClassCount = 2;
    giMultiClassOrder = 1;
    RecordingTarget byTime(true);
    EXPECT_EQ(draw(byTime, {1}), 1);
    // 1:01, 1:02 and 1:04 across both classes. Swimmer 4 has the best time but belongs to class 7,
    // which is not ticked.
    EXPECT_EQ(column(byTime, 1, 18), (QStringList{"登録№", "   2", "   3", "   1"}));
    giMultiClassOrder = 2;
    RecordingTarget byClass(true);
    EXPECT_EQ(draw(byClass, {1}), 1);
    // Class 2 comes first with swimmers 3 and 1 by time, then class 5 with swimmer 2, although
    // swimmer 2 is faster than both.
    EXPECT_EQ(column(byClass, 1, 18), (QStringList{"登録№", "   3", "   1", "   2"}));

    // Without classes the class choices change nothing.
    meet.setting(QStringLiteral("クラス分け"), false);
    // The ticked classes and the class order stay set on purpose; with classes off, all four
    // swimmers have to appear purely by time.
    RecordingTarget none(true);
    EXPECT_EQ(draw(none, {1}), 1);
    EXPECT_EQ(column(none, 1, 18), (QStringList{"登録№", "   4", "   2", "   3", "   1"}));
    EXPECT_TRUE(at(none, 1, 131, 17).isNull());
}

TEST_F(Rpt030400Test, ThePrintedEventNumberIsShownOnlyWhenTheEventHasOne) {
    meet.setting(QStringLiteral("印刷用競技番号"), 1);
    event(1, 5, QStringLiteral("自由形"), QStringLiteral(" 100m"));
    entrants(1);
    // A printed number of 0 counts as none. The heading then stays without any number and does not
    // fall back to event number 5.
    gdbMain.Execute(QStringLiteral("UPDATE プログラム SET 印刷用番号 = 0"));
    RecordingTarget t(true);
    EXPECT_EQ(draw(t, {1}), 1);
    EXPECT_TRUE(at(t, 1, 14, 17).isNull());
    gdbMain.Execute(QStringLiteral("UPDATE プログラム SET 印刷用番号 = 105"));
    RecordingTarget printed(true);
    EXPECT_EQ(draw(printed, {1}), 1);
    EXPECT_EQ(at(printed, 1, 14, 17), QStringLiteral("競技№： 105"));
}

}  // namespace
