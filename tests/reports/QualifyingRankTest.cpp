// The qualifying-grade ranking on the recording target and its text file byte by byte:
// which results are ranked, the lowest grade, the three orders, a relay under its first
// swimmer, the columns by the print settings, 60 lines a page and the warnings.
#include <gtest/gtest.h>

#include "RecordListMeet.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"
#include "platform/file/WholeFile.h"
#include "reports/QualifyingRankData.h"
#include "reports/QualifyingRankFile.h"
#include "reports/Rpt050100.h"
#include "support/StatementTrap.h"

namespace {

// Stores a small meet, runs the ranking on a recording target or into a text file, and compares
// what comes out with texts at fixed millimetre positions or with exact bytes. The lowest grade
// and the order reach both reports through the globals giQRankGrade and giQRankSort, which draw()
// and write() set before a run; they keep their values afterwards, so a test that calls a report
// directly has to set them itself. Messages to the operator collect in boxes and are cleared
// between two expected ones. The fixed day below decides the name of the text file.
const QDate kToday(2026, 12, 10);

class QualifyingRankTest : public RecordListTest {
protected:
    // Returns the page count of the whole ranking even if first and last choose only a part of it,
    // 0 if no result is ranked and -1 on an error. The defaults, 1 and 0, draw every page.
    qint32 draw(RecordingTarget& t, qint16 grade = 0, qint16 order = 1, qint32 first = 1, qint32 last = 0) {
        giQRankGrade = grade;
        giQRankSort = order;
        return funRpt050100(t, first, last);
    }
    // The grade goes in after the extra fields, so it wins if they carry a 資格級 of their own.
    static QVariantMap graded(const QString& grade, const QVariantMap& more = {}) {
        QVariantMap m = more;
        m.insert(QStringLiteral("資格級"), grade);
        return m;
    }
    // Men's 100 m heats (event 1), women's 50 m final (event 2), men's 400 m medley relay
    // (event 3) and an 800 m free relay (event 4).
    void rankedMeet() {
        // Only event 2 refers to this class. The other events have none, which leaves their class
        // column empty and lets the class order be told from the event order.
        meet.addClass({.number = 2, .name = QStringLiteral("高校")});
        individualEvent(1);
        meet.addEvent({.uid = 2, .eventNumber = 2, .sex = 2, .stroke = QStringLiteral("背泳ぎ"),
                       .distance = QStringLiteral("  50m"), .round = QStringLiteral("決勝"), .classNo = 2});
        meet.addEvent({.uid = 3, .eventNumber = 3, .stroke = QStringLiteral("メドレーリレー"),
                       .distance = QStringLiteral(" 400m"), .round = QStringLiteral("決勝")});
        meet.addEvent({.uid = 4, .eventNumber = 4, .stroke = QStringLiteral("リレー"), .distance = QStringLiteral(" 800m"),
                       .round = QStringLiteral("決勝")});
        swimmer(101, QStringLiteral("山田太郎"));
        swimmer(102, QStringLiteral("鈴木次郎"));
        swimmer(103, QStringLiteral("佐藤三郎"));
        swimmer(201, QStringLiteral("高橋花子"), 2);
        // The mark field holds marks of 10 bytes each in CP932: 大会新 takes 6 and is filled with 4
        // spaces before 県新 begins. The ranking has room for the first one, so only 大会新 is expected
        // later. The space after the time is deliberate too and must come through unchanged.
        result(1, 1, 4, 101, QStringLiteral(" 1:00.00 "), 0, graded(QStringLiteral("12級"), {{"新記録印刷マーク", "大会新    県新"}}));
        // One-digit grades are stored with a leading space. A space sorts below "1", so comparing
        // text gives the order of the numbers: "12級", "10級", " 9級". Without the space, "9級" would
        // come out above "12級".
        result(1, 1, 5, 102, QStringLiteral(" 1:05.00"), 0, graded(QStringLiteral(" 9級")));
        result(1, 2, 3, 103, QStringLiteral(" 1:06.0#"), 0, graded(QStringLiteral(" 2級")));
        result(1, 2, 4, 104, QStringLiteral(" 1:07.00"), 0, graded(QStringLiteral("    ")));  // no grade
        // Numbers 105 and 106 are not stored as swimmers. If either result were ranked, it would
        // leave an empty line among the grade 9 lines, and the evenly spaced y positions expected
        // by the first test would no longer match.
        result(1, 2, 5, 105, QStringLiteral(" 1:08.00"), 2, graded(QStringLiteral(" 9級")));   // disqualified
        result(1, 2, 6, 106, QStringLiteral("99:99.99"), 0, graded(QStringLiteral(" 9級")));  // no time
        result(2, 1, 4, 201, QStringLiteral("   31.00"), 0, graded(QStringLiteral("10級")));
        // The two teams start with different swimmers, 102 and 101, so a relay line shows by its
        // name alone whose first leg it was built from.
        team(501, QStringLiteral("辰巳Ａ"), {102, 101, 103, 101});
        team(502, QStringLiteral("辰巳Ｂ"), {101, 102, 103, 102});
        result(3, 1, 4, 501, QStringLiteral(" 4:10.00"), 0,
               graded(QStringLiteral(" 5級"), {{"中間記録", "   58.00"}, {"中間新記録マーク", "県新"}}), {102, 101, 103, 101});
        result(4, 1, 4, 502, QStringLiteral(" 8:10.00"), 0, graded(QStringLiteral(" 5級"), {{"中間記録", " 2:00.00"}}),
               {101, 102, 103, 102});
    }
};

}  // namespace

TEST_F(QualifyingRankTest, NormalResultsWithAGradeAreRankedBestGradeFirst) {
    rankedMeet();
    RecordingTarget t(true);
    ASSERT_EQ(draw(t), 1);
    t.endDoc();
    EXPECT_EQ(t.pagesDrawn(), 1);
    EXPECT_TRUE(boxes.shown().empty());
    // Grade descending as text, then event number, heat and lane.
    EXPECT_EQ(columnFrom(t, 1, 10, 40), (QStringList{"男子12級", "女子10級", "男子 9級", "男子 5級", "男子 5級", "男子 2級"}));
    // Lines stand 4 mm apart from y 40, so line n is at 40 + 4 * (n - 1). Six positions without a
    // gap mean that no result took up a line unseen.
    EXPECT_EQ(ysFrom(t, 1, 10, 40), (std::vector<double>{40, 44, 48, 52, 56, 60}));
    // Suzuki and Yamada each appear twice: once for their own heat and once as the first swimmer
    // of a relay. The two relays share grade 5, so the event number puts event 3 before event 4.
    EXPECT_EQ(columnFrom(t, 1, 36, 40), (QStringList{"山田太郎", "高橋花子", "鈴木次郎", "鈴木次郎", "山田太郎", "佐藤三郎"}));
    // The first line's columns.
    EXPECT_EQ(at(t, 1, 63, 40), QStringLiteral("辰巳ＳＣ"));
    EXPECT_EQ(at(t, 1, 92, 40), QStringLiteral("高2"));
    EXPECT_EQ(at(t, 1, 101, 40), QStringLiteral(" 1:00.00 "));
    EXPECT_EQ(at(t, 1, 117, 40), QStringLiteral("大会新"));
    EXPECT_EQ(at(t, 1, 130, 40), QStringLiteral(" 100m"));
    EXPECT_EQ(at(t, 1, 142, 40), QStringLiteral("自由形"));
    EXPECT_EQ(at(t, 1, 164, 40), QStringLiteral("予選"));
    EXPECT_EQ(at(t, 1, 183, 44), QStringLiteral("高校"));
    EXPECT_EQ(textItem(t, 1, 36, 40)->fontSize, 9);
    // A relay under its first swimmer: the first leg's split, mark, distance and stroke.
    EXPECT_EQ(at(t, 1, 24, 52), QStringLiteral("第1泳者"));
    EXPECT_EQ(at(t, 1, 101, 52), QStringLiteral("   58.00"));
    EXPECT_EQ(at(t, 1, 117, 52), QStringLiteral("県新"));
    // A leg is a quarter of the relay: 400 m gives 100 m here, and 800 m gives 200 m on the next
    // line. The medley's first leg is backstroke, while the free relay's is freestyle.
    EXPECT_EQ(at(t, 1, 130, 52), QStringLiteral(" 100m"));
    EXPECT_EQ(at(t, 1, 142, 52), QStringLiteral("背泳ぎ"));
    EXPECT_EQ(at(t, 1, 130, 56), QStringLiteral(" 200m"));
    EXPECT_EQ(at(t, 1, 142, 56), QStringLiteral("自由形"));
    EXPECT_TRUE(at(t, 1, 24, 40).isNull());
    // "#" in a time prints as 0.
    EXPECT_EQ(at(t, 1, 101, 60), QStringLiteral(" 1:06.00"));
}

TEST_F(QualifyingRankTest, TheLowestGradeAndTheOrderChooseTheLines) {
    rankedMeet();
    RecordingTarget t(true);
    // The limit is compared with the number in the grade, and a grade equal to it stays in: 3
    // drops only grade 2, and 10 below still keeps the women's grade 10.
    ASSERT_EQ(draw(t, 3), 1);
    EXPECT_EQ(columnFrom(t, 1, 10, 40), (QStringList{"男子12級", "女子10級", "男子 9級", "男子 5級", "男子 5級"}));
    RecordingTarget tenUp(true);
    ASSERT_EQ(draw(tenUp, 10), 1);
    EXPECT_EQ(columnFrom(tenUp, 1, 10, 40), (QStringList{"男子12級", "女子10級"}));

    // By the event's sex, then its class: the women's event after every men's one.
    RecordingTarget bySex(true);
    ASSERT_EQ(draw(bySex, 0, 2), 1);
    // Sex ranks above grade here, which moves the women's grade 10 from second place to last
    // although it beats four of the men's lines.
    EXPECT_EQ(columnFrom(bySex, 1, 10, 40), (QStringList{"男子12級", "男子 9級", "男子 5級", "男子 5級", "男子 2級", "女子10級"}));
    EXPECT_EQ(at(bySex, 1, 180, 21), QStringLiteral("性別順"));
    // By class first: the class-0 events before the event of class 2.
    RecordingTarget byClass(true);
    ASSERT_EQ(draw(byClass, 0, 3), 1);
    // Event 2 is the only women's event and also the only one with a class, so it comes last in
    // both orders; the label checked next is what tells them apart.
    EXPECT_EQ(columnFrom(byClass, 1, 10, 40).last(), QStringLiteral("女子10級"));
    EXPECT_EQ(at(byClass, 1, 180, 21), QStringLiteral("クラス順"));
}

TEST_F(QualifyingRankTest, TheHeaderNamesTheOrderAndTheColumns) {
    rankedMeet();
    RecordingTarget t(true);
    ASSERT_EQ(draw(t), 1);
    // Trimmed because the settings hold the meet name padded with spaces to a fixed length.
    EXPECT_EQ(at(t, 1, 11, 5).trimmed(), QStringLiteral("第１回春季水泳大会"));
    EXPECT_EQ(at(t, 1, 180, 5), QStringLiteral("Page    1"));
    EXPECT_EQ(at(t, 1, 65, 17), QStringLiteral("資格級ランキング"));
    EXPECT_EQ(textItem(t, 1, 65, 17)->fontSize, 20);
    EXPECT_EQ(at(t, 1, 180, 21), QStringLiteral("競技番号順"));
    // Captions have their own x positions, which differ from those of the data in several columns:
    // the name caption is at 40, the names themselves at 36.
    const std::pair<double, QString> captions[] = {{10, "資格級"}, {40, "氏名"}, {65, "所属名"}, {90, "学校"}, {104, "記録"},
                                                   {117, "事由"},  {130, "距離"}, {143, "種目"}, {163, "予決"}, {184, "クラス"}};
    for (const auto& [x, caption] : captions) {
        EXPECT_EQ(at(t, 1, x, 35), caption);
        EXPECT_EQ(textItem(t, 1, x, 35)->fontSize, 11);
    }
    EXPECT_TRUE(lineAt(t, 1, 39));
    EXPECT_TRUE(lineAt(t, 1, 287));
    // The value 2 switches off the meet name alone; the report title must keep its place.
    meet.setting(QStringLiteral("大会名印刷"), 2);
    RecordingTarget plain(true);
    ASSERT_EQ(draw(plain), 1);
    EXPECT_TRUE(at(plain, 1, 11, 5).isNull());
    EXPECT_EQ(at(plain, 1, 65, 17), QStringLiteral("資格級ランキング"));
}

TEST_F(QualifyingRankTest, SwimmersColumnsFollowTheSettingsAndAMissingSwimmerLeavesAnEmptyLine) {
    meet.setting(QStringLiteral("選手使用所属"), 2);
    individualEvent(1);
    // With the setting at 2, the second affiliation name is printed instead of the first. Swimmer
    // 102 has 0 as main affiliation, and that column must then stay blank whatever names are
    // stored.
    swimmer(101, QStringLiteral("第二所属"), 1, {{"主所属", 4}, {"所属名称２", "港中学校"}});
    swimmer(102, QStringLiteral("所属なし"), 1, {{"主所属", 0}});
    // The number is above 32767, so it also shows that swimmer numbers are not cut to 16 signed
    // bits on their way to the page.
    swimmer(40001, QStringLiteral("大きい番号"), 3);                          // a mixed sex code
    swimmer(103, QStringLiteral("性別なし"), 1, {{"性別", QVariant()}});
    result(1, 1, 1, 101, QStringLiteral(" 1:00.00"), 0, graded(QStringLiteral(" 8級")));
    result(1, 1, 2, 102, QStringLiteral(" 1:00.00"), 0, graded(QStringLiteral(" 7級")));
    result(1, 1, 3, 999, QStringLiteral(" 1:00.00"), 0, graded(QStringLiteral(" 6級")));  // not a swimmer
    result(1, 1, 4, 40001, QStringLiteral(" 1:00.00"), 0, graded(QStringLiteral(" 5級")));
    result(1, 1, 5, 103, QStringLiteral(" 1:00.00"), 0, graded(QStringLiteral(" 4級")));
    RecordingTarget t(true);
    ASSERT_EQ(draw(t), 1);
    EXPECT_EQ(at(t, 1, 63, 40), QStringLiteral("港中学校"));
    EXPECT_TRUE(at(t, 1, 63, 44).isNull());
    // The line of the swimmer not found stays empty but takes its place.
    EXPECT_EQ(ysFrom(t, 1, 36, 40), (std::vector<double>{40, 44, 52, 56}));
    // A sex that is neither men nor women, or is null as on the line below, prints as two
    // full-width spaces, so the grade keeps its column.
    EXPECT_EQ(at(t, 1, 10, 52), QStringLiteral("　　 5級"));
    EXPECT_EQ(at(t, 1, 36, 52), QStringLiteral("大きい番号"));
    EXPECT_EQ(at(t, 1, 10, 56), QStringLiteral("　　 4級"));

    // The same column follows the school setting: school and year by default, then the year alone,
    // the age, and nothing at all for 4.
    meet.setting(QStringLiteral("学校"), 2);
    RecordingTarget grade(true);
    ASSERT_EQ(draw(grade), 1);
    EXPECT_EQ(at(grade, 1, 92, 40), QStringLiteral("2年"));
    meet.setting(QStringLiteral("学校"), 3);
    RecordingTarget age(true);
    ASSERT_EQ(draw(age), 1);
    EXPECT_EQ(at(age, 1, 92, 40), QStringLiteral(" 16"));
    meet.setting(QStringLiteral("学校"), 4);
    RecordingTarget none(true);
    ASSERT_EQ(draw(none), 1);
    EXPECT_TRUE(at(none, 1, 92, 40).isNull());
}

TEST_F(QualifyingRankTest, SixtyLinesAPage) {
    individualEvent(1);
    {
        // One transaction around all the inserts, so that the 242 rows are not committed one by
        // one.
        Transaction tx(gwsMain);
        // 121 is two full pages of 60 and one line more. Ten lanes to a heat put swimmer 121 in
        // heat 13, lane 1, and as all grades are equal, heat and lane make that swimmer the last
        // line.
        for (int n = 1; n <= 121; ++n) {
            swimmer(1000 + n, QStringLiteral("選手%1").arg(n));
            result(1, (n - 1) / 10 + 1, (n - 1) % 10 + 1, 1000 + n, QStringLiteral(" 1:00.00"), 0, graded(QStringLiteral(" 3級")));
        }
        tx.Commit();
    }
    RecordingTarget t(true);
    ASSERT_EQ(draw(t), 3);
    t.endDoc();
    EXPECT_EQ(t.pagesDrawn(), 3);
    EXPECT_EQ(columnFrom(t, 1, 36, 40).size(), 60);
    // The sixtieth line stands at 40 + 59 * 4 = 276, above the closing rule at 287.
    EXPECT_EQ(ysFrom(t, 1, 36, 40).back(), 276);
    EXPECT_EQ(columnFrom(t, 2, 36, 40).size(), 60);
    EXPECT_EQ(columnFrom(t, 3, 36, 40), QStringList{QStringLiteral("選手121")});
    EXPECT_EQ(at(t, 3, 180, 5), QStringLiteral("Page    3"));
    EXPECT_TRUE(lineAt(t, 3, 287));

    // Page 2 alone is page 2 of the whole ranking.
    RecordingTarget preview(false);
    // The target numbers its own pages from 1, so the single page drawn is its page 1 but must
    // carry the texts of page 2, page number included. The return value stays the full count of 3.
    ASSERT_EQ(draw(preview, 0, 1, 2, 2), 3);
    EXPECT_EQ(preview.textsOfPage(1), t.textsOfPage(2));
    // Counting only draws nothing.
    giCountOnly = -1;
    RecordingTarget counter(true);
    // EXPECT and not ASSERT: a failing ASSERT would leave the test before the global is set back
    // to 0, and later tests would then only count.
    EXPECT_EQ(draw(counter), 3);
    giCountOnly = 0;
    EXPECT_TRUE(counter.texts().empty());
}

TEST_F(QualifyingRankTest, NoRankedResultWarnsAndAResultOfAnEventWithoutStrokeIsAnError) {
    individualEvent(1);
    swimmer(101, QStringLiteral("山田太郎"));
    result(1, 1, 1, 101, QStringLiteral(" 1:00.00"), 0, graded(QStringLiteral(" 3級")));
    RecordingTarget t(true);
    // The only result has grade 3, so a lowest grade of 4 leaves nothing. That is a warning with
    // return value 0, not an error.
    EXPECT_EQ(draw(t, 4), 0);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("funRpt050100該当ﾃﾞｰﾀがありません。 ")});
    boxes.clear();
    meet.addEvent({.uid = 9, .eventNumber = 9, .stroke = QStringLiteral("水中歩行")});
    result(9, 1, 1, 101, QStringLiteral(" 1:00.00"), 0, graded(QStringLiteral(" 3級")));
    EXPECT_EQ(draw(t), -1);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("[funRpt050100:0]競技番号 9 の種目が見つかりません。")});
    // The result of event 1 is still ranked and could be printed, yet no text at all was drawn:
    // the unknown stroke stops the report before its first output.
    EXPECT_TRUE(t.texts().empty());
}

// ---------------------------------------------------------------- the text file

namespace {

class QualifyingRankFileTest : public QualifyingRankTest {
protected:
    bool write(qint16 grade = 0, qint16 order = 1) {
        giQRankGrade = grade;
        giQRankSort = order;
        return RptCsvQRank(out.path(), kToday);
    }
    // The name is QR_ and the day passed to the report as two digits each of year, month and day:
    // 2026-12-10 gives 261210.
    QString file() const { return out.filePath(QStringLiteral("QR_261210.txt")); }
};

}  // namespace

TEST_F(QualifyingRankFileTest, TheFileHoldsTheRankingLineForLine) {
    rankedMeet();
    meet.setting(QStringLiteral("開催地"), QStringLiteral("辰巳"));
    // Grade 2 in heat 3 sorts after Sato's grade 2 in heat 2, so this result comes last. Like the
    // drawing, the file keeps an empty line for it, which is the last QString() in the expected
    // lines.
    result(1, 3, 1, 999, QStringLiteral(" 1:09.00"), 0, graded(QStringLiteral(" 2級")));  // no such swimmer
    ASSERT_TRUE(write());
    EXPECT_TRUE(boxes.shown().empty());
    // Four full-width characters make 8 bytes and the 6 spaces fill the rest. The file keeps this
    // padding, while the drawn text has none.
    const QString aff = QStringLiteral("辰巳ＳＣ      ");  // 14 bytes
    // The file differs from the page in the grade, which loses its leading space ("男子9級"). The
    // second field is filled only for relays, and its comma stays for the others.
    EXPECT_EQ(readAll(file()),
              fileBytes({QStringLiteral(",第１回春季水泳大会,,,,辰巳,"), QStringLiteral("資格級ランキング,競技番号順"), QString(),
                         QStringLiteral("資格級,,氏名,所属名,学校,記録,事由,距離,種目,予決,クラス"),
                         QStringLiteral("男子12級,,山田太郎,") + aff + QStringLiteral(",高2, 1:00.00 ,大会新, 100m,自由形,予選,"),
                         QStringLiteral("女子10級,,高橋花子,") + aff + QStringLiteral(",高2,   31.00,,  50m,背泳ぎ,決勝,高校"),
                         QStringLiteral("男子9級,,鈴木次郎,") + aff + QStringLiteral(",高2, 1:05.00,, 100m,自由形,予選,"),
                         QStringLiteral("男子5級,第1泳者,鈴木次郎,") + aff + QStringLiteral(",高2,   58.00,県新, 100m,背泳ぎ,決勝,"),
                         QStringLiteral("男子5級,第1泳者,山田太郎,") + aff + QStringLiteral(",高2, 2:00.00,, 200m,自由形,決勝,"),
                         QStringLiteral("男子2級,,佐藤三郎,") + aff + QStringLiteral(",高2, 1:06.00,, 100m,自由形,予選,"),
                         QString()}));
    // Hidden files are listed too, so a leftover temporary file would show up here.
    EXPECT_EQ(filesIn(out.path()), QStringList{QStringLiteral("QR_261210.txt")});
}

TEST_F(QualifyingRankFileTest, TheTitleFollowsTheOrderAndEmptyFieldsKeepTheirCommas) {
    meet.setting(QStringLiteral("学校"), 4);
    meet.addEvent({.uid = 1, .eventNumber = 1, .sex = 2});
    meet.addEvent({.uid = 2, .eventNumber = 2, .sex = 1});
    swimmer(101, QStringLiteral("所属なし"), 1, {{"主所属", 0}});
    result(1, 1, 1, 101, QStringLiteral(" 1:00.00"), 0, graded(QStringLiteral(" 3級")));
    result(2, 1, 1, 101, QStringLiteral(" 1:01.00"), 0, graded(QStringLiteral(" 3級")));
    ASSERT_TRUE(write(0, 2));
    const QStringList lines = cp932::decode(readAll(file())).split(QStringLiteral("\r\n"));
    // Title, order, blank line and captions make 4, the two results 6, and the split adds an empty
    // part after the last CR LF. Asserted first because the lines are then read by index.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[1], QStringLiteral("資格級ランキング,性別順"));
    // The men's event first; no affiliation and no school: eleven fields all the same.
    EXPECT_EQ(lines[4], QStringLiteral("男子3級,,所属なし,,, 1:01.00,, 100m,自由形,タイム決勝,"));
    // Event 1 is a women's event, yet the line begins with 男子: the printed sex is the swimmer's,
    // while the sorting uses the event's.
    EXPECT_EQ(lines[5], QStringLiteral("男子3級,,所属なし,,, 1:00.00,, 100m,自由形,タイム決勝,"));
}

TEST_F(QualifyingRankFileTest, NothingRankedSaysSoAndAFolderThatCannotBeWrittenIsNamed) {
    rankedMeet();
    EXPECT_FALSE(write(20));
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("該当ﾃﾞｰﾀがありません。")});
    EXPECT_TRUE(filesIn(out.path()).isEmpty());

    boxes.clear();
    // write(20) left the limit at 20. Without this reset, the job would stop at the warning that
    // nothing is ranked and never try the folder.
    giQRankGrade = 0;
    const QString missing = out.filePath(QStringLiteral("gone"));
    EXPECT_FALSE(RptCsvQRank(missing, kToday));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.last().prompt.startsWith(QStringLiteral("[RptCsvQRank:0]ファイル「") +
                                               QDir::toNativeSeparators(missing + QStringLiteral("/QR_261210.txt"))));
    EXPECT_TRUE(filesIn(out.path()).isEmpty());
}

// A ranking of this day that stood in the folder as the job began is replaced, as
// always. Two terminals writing the ranking at one instant: the other's file appears
// after this job began, as it reads the meet. It is kept, this job's file takes the
// next free name, and the operator is told which.
TEST_F(QualifyingRankFileTest, AFileThatAppearsAfterTheJobBeganIsKept) {
    rankedMeet();
    {
        // The inner scope closes the file before the job has to replace it.
        QFile earlier(file());
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("an earlier ranking");
    }
    ASSERT_TRUE(write());
    EXPECT_TRUE(readAll(file()).contains(cp932::encode(QStringLiteral("資格級ランキング"))));
    EXPECT_EQ(filesIn(out.path()), QStringList{QStringLiteral("QR_261210.txt")});
    EXPECT_TRUE(boxes.shown().empty());

    // The other terminal's file is written at the moment the job selects the meet settings, that
    // is, after it has begun. The first write() has already left a file of this name, so the job
    // cannot rely on existence alone: it has to notice that the file changed while it was working.
    StatementTrap trap(QStringLiteral("SELECT * FROM 大会設定"),
                       [&] { ASSERT_TRUE(writeWholeFile(file(), "other terminal")); });
    reopenProgramMeet(gdbMain.Name());
    ASSERT_TRUE(write());
    // If the trap never fired, the checks below would say nothing about two terminals, so the test
    // stops here.
    ASSERT_TRUE(trap.fired());
    EXPECT_EQ(readAll(file()), QByteArray("other terminal"));
    EXPECT_TRUE(readAll(out.filePath(QStringLiteral("QR_261210 (2).txt")))
                    .contains(cp932::encode(QStringLiteral("資格級ランキング"))));
    EXPECT_EQ(filesIn(out.path()).size(), 2) << filesIn(out.path()).join(u'|').toStdString();
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("ファイル「QR_261210 (2).txt」を作成しました。\r\n"
                                                          "同じ名前のファイル「QR_261210.txt」が他の処理で作成されていたため、"
                                                          "置き換えずに別の名前で作成しました。")});
}

TEST(QualifyingRankGrade, TheGradeTextIsTheStoredForm) {
    // The width of two with a leading space has to match the stored grades, which are compared as
    // text.
    EXPECT_EQ(qrank::gradeText(3), QStringLiteral(" 3級"));
    EXPECT_EQ(qrank::gradeText(12), QStringLiteral("12級"));
    EXPECT_EQ(qrank::orderLabel(1), QStringLiteral("競技番号順"));
    // An order outside the known ones falls back to the label of order 1.
    EXPECT_EQ(qrank::orderLabel(7), QStringLiteral("競技番号順"));
}
