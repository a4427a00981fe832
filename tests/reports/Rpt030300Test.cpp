// The participants sheet "種目別参加一覧" drawn on the recording target: the sheet of the
// selected events (pages per list, headings, team and swimmer rows, page windows of the
// printer and the preview) and the sheet of all entered events.
#include <gtest/gtest.h>

#include "ParticipantMeet.h"
#include "platform/print/CountingTarget.h"
#include "reports/Rpt030300.h"

namespace {

class Rpt030300Test : public ParticipantMeetTest {
protected:
    qint32 draw(RecordingTarget& t, const std::vector<qint32>& uids, qint32 first = 1, qint32 last = 0) {
        return funRpt030300(t, first, last, uids);
    }
    // n male swimmers entered for the men's 100 m freestyle, numbered from 1001.
    void freestyleEntrants(int n) {
        for (int i = 1; i <= n; ++i) {
            swimmer(1000 + i, QStringLiteral("選手%1").arg(i));
            entry(1000 + i, QStringLiteral("自由形"), QStringLiteral(" 100m"),
                  QStringLiteral("  1:%1.00 ").arg(i % 60, 2, 10, QLatin1Char('0')));
        }
    }
    // The relay event with a third team: no body, a time holding "#", school 一般.
    void relayEventOfThree() {
        relayEvent();
        meet.insert(QStringLiteral("チームマスター"), {{"チーム番号", 503}, {"チーム名", QStringLiteral("品川ＳＣ")}, {"性別", 1},
                                                    {"種目", QStringLiteral("リレー")}, {"距離", QStringLiteral(" 200m")},
                                                    {"エントリータイム", QStringLiteral("  1:59.0# ")}, {"学校", QStringLiteral("一般")},
                                                    {"不参加", false}});
    }
};

TEST_F(Rpt030300Test, AnEventOf51EntrantsTakesTwoPagesUnderTheFullHeading) {
    event(1, 12, QStringLiteral("自由形"), QStringLiteral(" 100m"));
    freestyleEntrants(51);
    RecordingTarget t(true);
    EXPECT_EQ(draw(t, {1}), 2);
    t.endDoc();
    EXPECT_EQ(t.pagesDrawn(), 2);

    for (int page : {1, 2}) {
        EXPECT_EQ(at(t, page, 21, 15), QStringLiteral("第１回春季水泳大会"));
        EXPECT_EQ(at(t, page, 21, 19), QStringLiteral("兼　県予選会"));
        EXPECT_EQ(at(t, page, 21, 23), QStringLiteral("東京都  辰巳国際水泳場"));
        EXPECT_EQ(at(t, page, 86, 30), QStringLiteral("種目別参加一覧"));
        EXPECT_EQ(at(t, page, 185, 19), QStringLiteral("Page   %1").arg(page));
        EXPECT_EQ(at(t, page, 21, 40), QStringLiteral("競技№：  12"));
        EXPECT_EQ(at(t, page, 56, 40), QStringLiteral("男子"));
        EXPECT_EQ(at(t, page, 70, 40), QStringLiteral(" 100m"));
        EXPECT_EQ(at(t, page, 84, 40), QStringLiteral("自由形"));
        EXPECT_EQ(at(t, page, 118, 40), QStringLiteral("予選"));
        EXPECT_TRUE(at(t, page, 70, 45).isNull());  // no classes: no class line
        EXPECT_EQ(at(t, page, 21, 48), QStringLiteral("ｴﾝﾄﾘｰ数: 51"));
        EXPECT_EQ(at(t, page, 165, 39), QStringLiteral("     "));
        EXPECT_EQ(at(t, page, 165, 44), QStringLiteral("     "));
        EXPECT_TRUE(lineAt(t, page, 15, 54, 205, 54, 4));
        EXPECT_TRUE(lineAt(t, page, 15, 60, 205, 60, 1));
        EXPECT_TRUE(lineAt(t, page, 15, 268, 205, 268, 4));
        EXPECT_EQ(at(t, page, 149, 270), QStringLiteral("KAVRO Miora"));
        // Swimmer captions.
        EXPECT_EQ(at(t, page, 26, 56), QStringLiteral("登録№"));
        EXPECT_EQ(at(t, page, 41, 56), QStringLiteral("加　盟"));
        EXPECT_EQ(at(t, page, 57, 56), QStringLiteral("氏　名"));
        EXPECT_EQ(at(t, page, 100, 56), QStringLiteral("所属名"));
        EXPECT_EQ(at(t, page, 141, 56), QStringLiteral("生年月日"));
        EXPECT_EQ(at(t, page, 162, 56), QStringLiteral("学年"));
        EXPECT_EQ(at(t, page, 187, 56), QStringLiteral("ｴﾝﾄﾘｰﾀｲﾑ"));
    }
    // Rows 4 mm apart from 64 mm, in entry-time order.
    EXPECT_EQ(at(t, 1, 17, 64), QStringLiteral("  1"));
    EXPECT_EQ(at(t, 1, 27, 64), QStringLiteral(" 1001"));
    EXPECT_EQ(at(t, 1, 41, 64), QStringLiteral("東京"));
    EXPECT_EQ(at(t, 1, 57, 64), QStringLiteral("選手1               "));
    EXPECT_EQ(at(t, 1, 100, 64), QStringLiteral("辰巳ＳＣ            "));
    EXPECT_EQ(at(t, 1, 140, 64), QStringLiteral("2012/05/01"));
    EXPECT_EQ(at(t, 1, 162, 64), QStringLiteral("中学(2年)"));
    EXPECT_EQ(at(t, 1, 187, 64), QStringLiteral("  1:01.00 "));
    EXPECT_EQ(at(t, 1, 17, 260), QStringLiteral(" 50"));
    EXPECT_EQ(at(t, 2, 17, 64), QStringLiteral(" 51"));
    EXPECT_TRUE(at(t, 2, 17, 68).isNull());
    // Nothing is drawn below the last row or over the footer.
    for (const auto& text : t.texts())
        if (text.y > 260 && text.y < 268) ADD_FAILURE() << text.text.toStdString() << " at " << text.y;
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

TEST_F(Rpt030300Test, ARelayEventWithTeamsAndSwimmersGivesEachListItsOwnPages) {
    relayEventOfThree();
    glPrtPara[1] = 2;
    meet.setting(QStringLiteral("学校"), 3);
    RecordingTarget t(true);
    EXPECT_EQ(draw(t, {2}), 2);
    t.endDoc();
    EXPECT_EQ(t.pagesDrawn(), 2);

    // Page 1: the teams, by entry time ("99:99.99" last), with team captions.
    EXPECT_EQ(at(t, 1, 21, 48), QStringLiteral("ｴﾝﾄﾘｰ数: 3"));
    EXPECT_EQ(at(t, 1, 45, 56), QStringLiteral("登録№"));
    EXPECT_EQ(at(t, 1, 60, 56), QStringLiteral("加　盟"));
    EXPECT_EQ(at(t, 1, 75, 56), QStringLiteral("チーム名"));
    EXPECT_EQ(at(t, 1, 148, 56), QStringLiteral(" 年齢 "));
    EXPECT_EQ(at(t, 1, 169, 56), QStringLiteral("ｴﾝﾄﾘｰﾀｲﾑ"));
    EXPECT_EQ(column(t, 1, 47), (QStringList{" 503", " 501", " 502"}));
    EXPECT_EQ(at(t, 1, 33, 64), QStringLiteral("   1"));
    EXPECT_EQ(at(t, 1, 170, 64), QStringLiteral("  1:59.00 "));
    EXPECT_TRUE(at(t, 1, 60, 64).isNull());  // team 503 has no body
    EXPECT_EQ(at(t, 1, 60, 68), QStringLiteral("東京"));
    EXPECT_EQ(at(t, 1, 75, 68), QStringLiteral("辰巳ＳＣ"));
    // Legs of 17 + 16 + 17 + 16 years on 2026/04/01; a team without legs counts 0.
    EXPECT_EQ(at(t, 1, 153, 68), QStringLiteral("66"));
    EXPECT_EQ(at(t, 1, 153, 72), QStringLiteral(" 0"));
    EXPECT_TRUE(at(t, 1, 170, 72).isNull());  // no entry time

    // Page 2: the swimmers entered under the relay stroke, without entry times.
    EXPECT_EQ(at(t, 2, 21, 48), QStringLiteral("ｴﾝﾄﾘｰ数: 2"));
    EXPECT_EQ(at(t, 2, 57, 56), QStringLiteral("氏　名"));
    EXPECT_EQ(at(t, 2, 162, 56), QStringLiteral("年齢"));
    EXPECT_TRUE(at(t, 2, 187, 56).isNull());
    EXPECT_EQ(column(t, 2, 27), (QStringList{"    1", "    2"}));
    EXPECT_EQ(at(t, 2, 162, 64), QStringLiteral(" 17"));
    EXPECT_TRUE(column(t, 2, 187).isEmpty());

    // Teams only: one page; swimmers only: the swimmers' page alone.
    glPrtPara[1] = 0;
    RecordingTarget teams(true);
    EXPECT_EQ(draw(teams, {2}), 1);
    glPrtPara[1] = 1;
    RecordingTarget swimmers(true);
    EXPECT_EQ(draw(swimmers, {2}), 1);
    EXPECT_EQ(at(swimmers, 1, 21, 48), QStringLiteral("ｴﾝﾄﾘｰ数: 2"));
}

TEST_F(Rpt030300Test, PagesRunOnThroughTheEventsAndThePreviewDrawsOnlyThePageAsked) {
    event(1, 12, QStringLiteral("自由形"), QStringLiteral(" 100m"));
    event(3, 2, QStringLiteral("自由形"), QStringLiteral("  50m"), QStringLiteral("決勝"));  // not a heat: left out
    freestyleEntrants(51);
    relayEventOfThree();
    glPrtPara[1] = 2;
    // Event 7 (relay) comes first by event number: pages 1 and 2; event 12 pages 3 and 4.
    RecordingTarget preview(false);
    EXPECT_EQ(draw(preview, {1, 2, 3}, 3, 3), 4);
    EXPECT_EQ(at(preview, 1, 185, 19), QStringLiteral("Page   3"));
    EXPECT_EQ(at(preview, 1, 21, 40), QStringLiteral("競技№：  12"));
    EXPECT_EQ(at(preview, 1, 17, 64), QStringLiteral("  1"));
    EXPECT_EQ(preview.pagesDrawn(), 1);

    RecordingTarget printer(true);
    EXPECT_EQ(draw(printer, {1, 2, 3}, 2, 3), 4);
    printer.endDoc();
    EXPECT_EQ(printer.pagesDrawn(), 2);
    EXPECT_EQ(at(printer, 1, 185, 19), QStringLiteral("Page   2"));
    EXPECT_EQ(at(printer, 2, 185, 19), QStringLiteral("Page   3"));

    // The counting run draws nothing; the last page 0 becomes the page count.
    giCountOnly = -1;
    CountingTarget counter;
    qint32 first = 1;
    qint32 last = 0;
    EXPECT_EQ(funRpt030300(counter, first, last, {1, 2, 3}), 4);
    EXPECT_EQ(last, 4);
    EXPECT_EQ(counter.pagesDrawn(), 0);
    giCountOnly = 0;
}

TEST_F(Rpt030300Test, NothingToListIsToldOnceAndFailuresEndTheSheet) {
    event(3, 2, QStringLiteral("自由形"), QStringLiteral("  50m"), QStringLiteral("決勝"));
    event(4, 4, QStringLiteral("自由形"), QStringLiteral("  50m"));
    RecordingTarget t(true);
    EXPECT_EQ(draw(t, {}), 0);
    EXPECT_EQ(draw(t, {3}), 0);
    EXPECT_EQ(draw(t, {4}), 0);  // a heat without entrants
    EXPECT_EQ(boxes.prompts(), QStringList(3, QStringLiteral("funRpt030300該当ﾃﾞｰﾀがありません。 ")));
    EXPECT_TRUE(t.texts().empty());

    // A record line that cannot be read: the heading's failure is told once and the
    // sheet ends as failed.
    boxes.clear();
    swimmer(1, QStringLiteral("一"));
    entry(1, QStringLiteral("自由形"), QStringLiteral("  50m"), QStringLiteral("   30.00 "));
    meet.setting(QStringLiteral("新記録上段"), -1);
    gdbMain.Execute(QStringLiteral("DROP TABLE 新記録名称"));
    EXPECT_LT(draw(t, {4}), 0);
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_TRUE(boxes.prompts()[0].startsWith(QStringLiteral("[funRpt030300HDR:"))) << boxes.prompts()[0].toStdString();

    boxes.clear();
    gdbMain.Execute(QStringLiteral("DROP TABLE エントリー"));
    EXPECT_LT(draw(t, {4}), 0);
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_TRUE(boxes.prompts()[0].startsWith(QStringLiteral("[funRpt030300:"))) << boxes.prompts()[0].toStdString();
    EXPECT_TRUE(t.texts().empty());
}

TEST_F(Rpt030300Test, ClassesAddTheClassLineAndMeetLinesCanBeLeftOut) {
    meet.setting(QStringLiteral("クラス分け"), true).setting(QStringLiteral("大会名印刷"), 2).setting(QStringLiteral("団体名"), 3);
    meet.addClass({.number = 2, .name = QStringLiteral("中学生")});
    event(1, 5, QStringLiteral("背泳ぎ"), QStringLiteral("  50m"), QStringLiteral("予選"), 2, 2);
    event(2, 6, QStringLiteral("背泳ぎ"), QStringLiteral("  50m"), QStringLiteral("予選"), 2, 9);  // no class row
    swimmer(1, QStringLiteral("一"), 2);
    swimmer(2, QStringLiteral("二"), 2);
    entry(1, QStringLiteral("背泳ぎ"), QStringLiteral("  50m"), QStringLiteral("   40.00 "), false, 2);
    entry(2, QStringLiteral("背泳ぎ"), QStringLiteral("  50m"), QStringLiteral("   41.00 "), false, 9);
    RecordingTarget t(true);
    EXPECT_EQ(draw(t, {1, 2}), 2);
    EXPECT_EQ(at(t, 1, 70, 45), QStringLiteral("中学生"));
    EXPECT_EQ(at(t, 1, 21, 48), QStringLiteral("ｴﾝﾄﾘｰ数: 1"));
    EXPECT_TRUE(at(t, 2, 70, 45).isNull());  // the class has no row: an empty line
    EXPECT_EQ(at(t, 2, 27, 64), QStringLiteral("    2"));
    EXPECT_TRUE(at(t, 1, 21, 15).isNull());
    EXPECT_TRUE(at(t, 1, 21, 23).isNull());
    EXPECT_TRUE(at(t, 1, 41, 56).isNull());  // no body caption
    EXPECT_TRUE(at(t, 1, 41, 64).isNull());  // and no body
}

// ---------------------------------------------------------------- all entered events

class Rpt030300AllTest : public Rpt030300Test {
protected:
    void SetUp() override {
        Rpt030300Test::SetUp();
        glPrtPara[0] = 1;
        glPrtPara[2] = 0;
    }
};

TEST_F(Rpt030300AllTest, EveryEnteredKeyHasItsPagesIndividualKeysFirst) {
    event(1, 12, QStringLiteral("自由形"), QStringLiteral(" 100m"));
    relayEventOfThree();  // a relay key and swimmers entered under the relay stroke (an individual key)
    freestyleEntrants(51);
    swimmer(3, QStringLiteral("三"), 2);
    entry(3, QStringLiteral("平泳ぎ"), QStringLiteral("  50m"), QStringLiteral("   40.00 "));  // no event
    swimmer(4, QStringLiteral("四"));
    entry(4, QStringLiteral("バタフライ"), QStringLiteral("  50m"), QStringLiteral("   40.00 "), true);  // withdrawn only
    RecordingTarget t(true);
    // Keys: 男子 自由形 100m (2 pages), 男子 リレー 200m swimmers, 女子 平泳ぎ 50m, then the relay key.
    EXPECT_EQ(draw(t, {}), 5);
    t.endDoc();
    EXPECT_EQ(t.pagesDrawn(), 5);
    EXPECT_EQ(at(t, 1, 21, 40), QStringLiteral("競技№：  12"));
    EXPECT_EQ(at(t, 2, 17, 64), QStringLiteral(" 51"));
    EXPECT_EQ(at(t, 2, 21, 48), QStringLiteral("ｴﾝﾄﾘｰ数: 51"));
    // The swimmers of the relay stroke: team captions (by the stroke), their entry times.
    EXPECT_EQ(at(t, 3, 84, 40), QStringLiteral("リレー"));
    EXPECT_EQ(at(t, 3, 45, 56), QStringLiteral("登録№"));
    EXPECT_EQ(at(t, 3, 187, 64), QStringLiteral("  0:30.00 "));
    // A key without a heat or timed final: no number, no round.
    EXPECT_EQ(at(t, 4, 21, 40), QStringLiteral("競技№："));
    EXPECT_TRUE(at(t, 4, 118, 40).isNull());
    EXPECT_EQ(at(t, 4, 56, 40), QStringLiteral("女子"));
    EXPECT_EQ(at(t, 4, 17, 64), QStringLiteral("  1"));
    // The relay key last.
    EXPECT_EQ(at(t, 5, 21, 40), QStringLiteral("競技№：   7"));
    EXPECT_EQ(at(t, 5, 118, 40), QStringLiteral("タイム決勝"));
    EXPECT_EQ(column(t, 5, 47), (QStringList{" 503", " 501", " 502"}));
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

TEST_F(Rpt030300AllTest, SwimmersShowTheirEntryTimesWhateverRanBeforeAndTeamsNoAge) {
    relayEventOfThree();
    meet.setting(QStringLiteral("学校"), 3);
    swimmer(3, QStringLiteral("三"));
    entry(3, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("  1:00.00 "));
    // The sheet of the selected events with the relay swimmers last ...
    glPrtPara[0] = 0;
    glPrtPara[1] = 1;
    RecordingTarget before(true);
    EXPECT_EQ(draw(before, {2}), 1);
    EXPECT_TRUE(column(before, 1, 187).isEmpty());
    // ... leaves nothing behind for the sheet of all entered events.
    glPrtPara[0] = 1;
    RecordingTarget t(true);
    EXPECT_EQ(draw(t, {}), 3);
    EXPECT_EQ(at(t, 1, 187, 56), QStringLiteral("ｴﾝﾄﾘｰﾀｲﾑ"));
    EXPECT_EQ(at(t, 1, 187, 64), QStringLiteral("  1:00.00 "));
    EXPECT_EQ(at(t, 1, 162, 56), QStringLiteral(" "));   // no word over the ages
    EXPECT_EQ(at(t, 1, 162, 64), QStringLiteral(" 13"));
    // The swimmers of the relay stroke stand under the team captions, with their times.
    EXPECT_EQ(at(t, 2, 169, 56), QStringLiteral("ｴﾝﾄﾘｰﾀｲﾑ"));
    EXPECT_EQ(at(t, 2, 148, 56), QStringLiteral(" "));
    EXPECT_EQ(at(t, 2, 187, 64), QStringLiteral("  0:30.00 "));
    // No total age of a relay team on this sheet.
    EXPECT_EQ(column(t, 3, 47).size(), 3);
    EXPECT_TRUE(column(t, 3, 153).isEmpty());
    EXPECT_TRUE(column(t, 3, 157).isEmpty());
}

TEST_F(Rpt030300AllTest, AClassWithoutItsRowGivesAnEmptyClassLineAndNoLoop) {
    meet.setting(QStringLiteral("クラス分け"), true);
    swimmer(1, QStringLiteral("一"));
    entry(1, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("  1:00.00 "), false, 4);
    RecordingTarget t(true);
    EXPECT_EQ(draw(t, {}), 1);
    EXPECT_EQ(at(t, 1, 70, 45), QString());
    EXPECT_TRUE(boxes.prompts().isEmpty());

    // Only withdrawn entries: nothing to list.
    gdbMain.Execute(QStringLiteral("UPDATE エントリー SET 不参加 = 1"));
    EXPECT_EQ(draw(t, {}), 0);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("funRpt030300該当ﾃﾞｰﾀがありません。 ")});
}

}  // namespace
