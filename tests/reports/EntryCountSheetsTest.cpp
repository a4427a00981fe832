// The entry count sheets of all entered events, in key order and in competition order,
// drawn on the recording target: their lines with tab stops, rules under every tenth
// line, pages of 50 lines, and what they say when there is nothing to list.
#include <gtest/gtest.h>

#include "ParticipantMeet.h"
#include "reports/EntryCountSheets.h"
#include "reports/Rpt030300.h"

namespace {

class EntryCountSheetsTest : public ParticipantMeetTest {
protected:
    void SetUp() override {
        ParticipantMeetTest::SetUp();
        glPrtPara[0] = 1;
    }
    // Puts the list type where the report reads it: 1 lists in key order, 2 in competition order.
    // The default last page of 0 sets no limit, as 51 keys still give both pages. The result is
    // the page count of the whole list, 0 when there is nothing to list and negative when reading
    // fails.
    qint32 draw(RecordingTarget& t, int listType, qint32 first = 1, qint32 last = 0) {
        glPrtPara[2] = listType;
        return funRpt030300(t, first, last, {});
    }
    // The first n keys in key order: by sex, then the strokes and distances of the code
    // tables in their order; one entry each.
    void keys(int n) {
        const QStringList strokes = {"自由形", "背泳ぎ", "平泳ぎ", "バタフライ", "個人メドレー"};
        const QStringList distances = {"  25m", "  50m", " 100m", " 200m", " 400m", " 800m", "1500m"};
        // Five strokes by seven distances make 35 keys for each sex, so i / 35 steps the sex, and
        // the remainder gives the stroke (divided by 7) and the distance (modulo 7). For the 51st
        // key i is 50: sex 2, remainder 15, stroke index 2 and distance index 1, which is 女子 平泳ぎ
        // 50m. Up to 70 keys stay within the sexes 1 and 2.
        for (int i = 0; i < n; ++i) {
            const int sex = 1 + i / 35;
            swimmer(i + 1, QStringLiteral("選手%1").arg(i + 1), sex);
            entry(i + 1, strokes[i % 35 / 7], distances[i % 7], QStringLiteral("  1:00.00 "));
        }
    }
    // A text with "_" for every blank, as the expected lines are written here.
    static QString shown(const QString& text) { return QString(text).replace(u'_', u' '); }
    // Blanks that bring a text to its next column. 自由形 takes 6 places from place 8 and ends at 14,
    // so ten blanks reach the stop at 24; the caption 種目 takes 4 and needs twelve.
    const QString u10 = QString(10, u'_');
    const QString u12 = QString(12, u'_');
    const QString u14 = QString(14, u'_');
    // Counts the thin rules under the tenth lines. The rule closing the captions at y 60 is just
    // as thin and has to be left out; the frame lines at 54 and 268 have width 4 and drop out by
    // their width.
    static int rulesOn(const RecordingTarget& t, int page) {
        int n = 0;
        for (const auto& l : t.lines())
            if (l.page == page && l.drawWidth == 1 && qAbs(l.y1 - 60) > 0.01) ++n;
        return n;
    }
};

// Widths count in places: a full-width character takes two, a half-width kana one. "   男子" ends at
// 7 and gets one blank, ｴﾝﾄﾘｰ ends at 5 and gets three. A text that already ends on a stop, such
// as the eight digits, moves on a full eight places.
TEST_F(EntryCountSheetsTest, TabsAdvanceToStopsOfEightPlaces) {
    EXPECT_EQ(expandTabs(QStringLiteral("   男子\tab")), QStringLiteral("   男子 ab"));
    EXPECT_EQ(expandTabs(QStringLiteral("12345678\tx")), QStringLiteral("12345678        x"));
    EXPECT_EQ(expandTabs(QStringLiteral("\t\t")), QString(16, u' '));
    EXPECT_EQ(expandTabs(QStringLiteral("ｴﾝﾄﾘｰ\t!")), QStringLiteral("ｴﾝﾄﾘｰ   !"));
}

TEST_F(EntryCountSheetsTest, OneLinePerKeyIndividualKeysThenRelayKeys) {
    swimmer(1, QStringLiteral("一"));
    swimmer(2, QStringLiteral("二"), 2);
    entry(1, QStringLiteral("自由形"), QStringLiteral("  50m"), QStringLiteral("   30.00 "));
    // The withdrawn entry still gives its key a line, with a count of 0, so a key is listed
    // because it was entered and not because someone will swim.
    entry(2, QStringLiteral("背泳ぎ"), QStringLiteral(" 100m"), QStringLiteral("  1:10.00 "), true);  // withdrawn: 0
    team(501, QStringLiteral("Ａ"), QStringLiteral("  2:00.00 "), 3, QStringLiteral("メドレーリレー"), QStringLiteral(" 400m"));
    // Same key as team 501, so both teams fall into one line with the count 2. Sex 3 prints as 混合,
    // and relay lines count in ﾁｰﾑ where individual ones count in 名.
    team(502, QStringLiteral("Ｂ"), QStringLiteral("  2:00.00 "), 3, QStringLiteral("メドレーリレー"), QStringLiteral(" 400m"));
    RecordingTarget t(true);
    EXPECT_EQ(draw(t, 1), 1);
    t.endDoc();
    EXPECT_EQ(t.pagesDrawn(), 1);

    EXPECT_EQ(at(t, 1, 21, 15), QStringLiteral("第１回春季水泳大会"));
    EXPECT_EQ(at(t, 1, 21, 23), QStringLiteral("東京都  辰巳国際水泳場"));
    EXPECT_EQ(at(t, 1, 79, 30), QStringLiteral("エントリー人数一覧"));
    EXPECT_EQ(at(t, 1, 185, 19), QStringLiteral("Page   1"));
    // Captions and lines share the tab stops: 性別 to 8, 種目 (14) to 24, 距離 (5) to 32.
    EXPECT_EQ(at(t, 1, 30, 56), shown(QStringLiteral("___性別_種目") + u12 + QStringLiteral("_距離___エントリー数")));
    EXPECT_EQ(at(t, 1, 30, 64), shown(QStringLiteral("___男子_自由形") + u10 + QStringLiteral("__50m______1_名")));
    EXPECT_EQ(at(t, 1, 30, 68), shown(QStringLiteral("___女子_背泳ぎ") + u10 + QStringLiteral("_100m______0_名")));
    // メドレーリレー fills all 14 places of its column, from 8 to 22, so just the two blanks to the stop
    // at 24 and the leading blank of " 400m" stand after it.
    EXPECT_EQ(at(t, 1, 30, 72), shown(QStringLiteral("___混合_メドレーリレー___400m______2_ﾁｰﾑ")));
    EXPECT_TRUE(lineAt(t, 1, 15, 54, 205, 54, 4));
    EXPECT_TRUE(lineAt(t, 1, 15, 60, 205, 60, 1));
    EXPECT_TRUE(lineAt(t, 1, 15, 268, 205, 268, 4));
    EXPECT_EQ(rulesOn(t, 1), 0);  // three lines: no rule under a tenth
    for (const auto& text : t.texts())
        if (text.x == 30 && text.y > 56) EXPECT_EQ(text.fontSize, 10.0);
}

TEST_F(EntryCountSheetsTest, FiftyKeysFillAPageAndTheFiftyFirstOpensTheNext) {
    keys(51);
    RecordingTarget t(true);
    EXPECT_EQ(draw(t, 1), 2);
    t.endDoc();
    EXPECT_EQ(t.pagesDrawn(), 2);
    EXPECT_EQ(rulesOn(t, 1), 5);
    for (int r : {10, 20, 30, 40, 50}) EXPECT_TRUE(lineAt(t, 1, 15, 60 + 4 * r + 3.6, 205, 60 + 4 * r + 3.6)) << r;
    EXPECT_EQ(rulesOn(t, 2), 0);
    EXPECT_EQ(at(t, 2, 30, 64), shown(QStringLiteral("___女子_平泳ぎ") + u10 + QStringLiteral("__50m______1_名")));
    EXPECT_TRUE(at(t, 2, 30, 68).isNull());

    // The preview of page 2 draws that page alone.
    RecordingTarget preview(false);
    // The result is the page count of the whole list although one page is drawn. The target
    // numbers its own pages from 1, so list page 2 is looked up as page 1 and known by its printed
    // number.
    EXPECT_EQ(draw(preview, 1, 2, 2), 2);
    EXPECT_EQ(at(preview, 1, 185, 19), QStringLiteral("Page   2"));
    EXPECT_EQ(preview.pagesDrawn(), 1);
}

TEST_F(EntryCountSheetsTest, WithClassesTheClassNameStandsBeforeTheCount) {
    meet.setting(QStringLiteral("クラス分け"), true).setting(QStringLiteral("大会名印刷"), 0);
    meet.addClass({.number = 1, .name = QStringLiteral("小学生")});
    swimmer(1, QStringLiteral("一"));
    swimmer(2, QStringLiteral("二"));
    entry(1, QStringLiteral("自由形"), QStringLiteral("  50m"), QStringLiteral("   30.00 "), false, 1);
    // Same sex, stroke and distance as the entry before, but another class, so it makes a key of
    // its own. Class 8 was never added to the meet, and its line says クラス名なし.
    entry(2, QStringLiteral("自由形"), QStringLiteral("  50m"), QStringLiteral("   30.00 "), false, 8);
    RecordingTarget t(true);
    EXPECT_EQ(draw(t, 1), 1);
    EXPECT_TRUE(at(t, 1, 21, 15).isNull());
    EXPECT_EQ(at(t, 1, 30, 56), shown(QStringLiteral("___性別_種目") + u12 + QStringLiteral("_距離___クラス") + u14 + QStringLiteral("____エントリー数")));
    EXPECT_EQ(at(t, 1, 30, 64), shown(QStringLiteral("___男子_自由形") + u10 + QStringLiteral("__50m___小学生") + u14 + QStringLiteral("_______1_名")));
    // クラス名なし takes 12 places from 32 to 44 and the tab leads to 48, while a class name filled up
    // to 20 places ends at 52 and leads to 56. The count therefore stands eight places further
    // left here.
    EXPECT_EQ(at(t, 1, 30, 68), shown(QStringLiteral("___男子_自由形") + u10 + QStringLiteral("__50m___クラス名なし_______1_名")));
}

TEST_F(EntryCountSheetsTest, CompetitionOrderListsTheKeysThatHaveAHeatOrTimedFinalByEventNumber) {
    // The first event carries the higher number, 30, so the expected order shows that the event
    // number decides and not the order of adding. It also puts a relay before an individual event,
    // which key order would not do.
    event(1, 30, QStringLiteral("自由形"), QStringLiteral("  50m"));
    event(2, 4, QStringLiteral("リレー"), QStringLiteral(" 200m"), QStringLiteral("タイム決勝"));
    event(3, 9, QStringLiteral("背泳ぎ"), QStringLiteral(" 100m"), QStringLiteral("決勝"));  // a final: not matched
    swimmer(1, QStringLiteral("一"));
    swimmer(2, QStringLiteral("二"));
    entry(1, QStringLiteral("自由形"), QStringLiteral("  50m"), QStringLiteral("   30.00 "));
    entry(2, QStringLiteral("自由形"), QStringLiteral("  50m"), QStringLiteral("   31.00 "));
    entry(2, QStringLiteral("背泳ぎ"), QStringLiteral(" 100m"), QStringLiteral("  1:10.00 "));
    team(501, QStringLiteral("Ａ"), QStringLiteral("  2:00.00 "));
    RecordingTarget t(true);
    EXPECT_EQ(draw(t, 2), 1);
    EXPECT_EQ(at(t, 1, 79, 30), QStringLiteral("競技順エントリー人数一覧"));
    EXPECT_EQ(at(t, 1, 30, 56), shown(QStringLiteral("___競技番号_____性別____種目") + u12 + QStringLiteral("_距離___エントリー数")));
    EXPECT_EQ(at(t, 1, 30, 64), shown(QStringLiteral("_______4________男子____リレー") + u10 + QStringLiteral("_200m______1_ﾁｰﾑ")));
    EXPECT_EQ(at(t, 1, 30, 68), shown(QStringLiteral("______30________男子____自由形") + u10 + QStringLiteral("__50m______2_名")));
    EXPECT_TRUE(at(t, 1, 30, 72).isNull());
    // The 背泳ぎ entry has no matching event and is left out without a message, since other keys were
    // listed.
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

TEST_F(EntryCountSheetsTest, NothingEnteredOrNothingMatchedIsToldAsNoData) {
    RecordingTarget t(true);
    EXPECT_EQ(draw(t, 1), 0);
    EXPECT_EQ(draw(t, 2), 0);
    swimmer(1, QStringLiteral("一"));
    entry(1, QStringLiteral("自由形"), QStringLiteral("  50m"), QStringLiteral("   30.00 "));
    EXPECT_EQ(draw(t, 2), 0);  // a key, but no event of it
    EXPECT_EQ(boxes.prompts(), QStringList(3, QStringLiteral("funRpt030300該当ﾃﾞｰﾀがありません。 ")));
    EXPECT_TRUE(t.texts().empty());
    // Empties the recorded messages so that the one counted below can come only from the failed
    // read.
    boxes.clear();
    // Without this table the read fails, which must differ from an empty list: a negative result
    // and a message that starts with the name of the failing procedure.
    gdbMain.Execute(QStringLiteral("DROP TABLE mt1100"));
    EXPECT_LT(draw(t, 1), 0);
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_TRUE(boxes.prompts()[0].startsWith(QStringLiteral("[funRpt030300ALL:"))) << boxes.prompts()[0].toStdString();
}

}  // namespace
