// The record lists and the entry-limit list of 新記録: the rows the print menu chooses,
// the empty line before each new stroke, 50 lines a page counted from the real layout,
// and the columns of each list.
#include <gtest/gtest.h>

#include "ListTestSupport.h"
#include "reports/RecordTableLists.h"

namespace {

// The tests fill 新記録 through record(), choose a list in glPrtPara, print it into a RecordingTarget
// and read the texts back by page, x and y. Rows start at y 54 and lie 4 apart, so the 50th line
// of a page is at y 250, and an empty line pushes what follows down by another 4. The first entry
// of glPrtPara is the kind of list (1 records, 2 standards, 3 entry limits), the second the sex
// and the third the class group.
class RecordTableListsTest : public ListMeetTest {
protected:
    void SetUp() override {
        ListMeetTest::SetUp();
        // Records, sex 1, group 0, record name 1: the choice that record(0, 1, 1, ...) matches.
        // Tests of the other kinds assign all five entries again.
        glPrtPara = {1, 1, 0, 1, 0};
        gsRecName = QStringLiteral("大会");
        // The heading is expected as 優先記録 without the number in front, whereas the standards test
        // expects its class text whole.
        gsRecClass = QStringLiteral("  0: 優先記録");
    }
    void record(int group, int name, int sex, const QString& stroke, const QString& distance,
                const QVariantMap& extra = {}) {
        QVariantMap row{{QStringLiteral("記録区分番号"), group}, {QStringLiteral("記録名称番号"), name},
                        {QStringLiteral("性別"), sex},          {QStringLiteral("種目"), stroke},
                        {QStringLiteral("距離"), distance},     {QStringLiteral("記録"), QStringLiteral(" 1:00.00")},
                        {QStringLiteral("記録保持者"), QStringLiteral("保持者")}, {QStringLiteral("所属"), QStringLiteral("所属")},
                        {QStringLiteral("会場"), QStringLiteral("会場")}, {QStringLiteral("日付"), QStringLiteral("2020/08/01")}};
        // Must run after the defaults are in, because insert replaces the value of an existing
        // key: an extra 記録 wins over 1:00.00, and an extra QVariant() stores Null.
        for (auto it = extra.begin(); it != extra.end(); ++it) row.insert(it.key(), it.value());
        meet.insert(QStringLiteral("新記録"), row);
    }
    // n records of one stroke at distinct distances (their distance texts sort in order).
    void strokeRows(int group, int name, int sex, const QString& stroke, int n, const QString& prefix = QStringLiteral("d")) {
        // Three padded digits make text order equal number order: i = 48 gives d048, the 49th row.
        // From i = 1000 on this would no longer hold, as d1000 sorts before d101.
        for (int i = 0; i < n; ++i) record(group, name, sex, stroke, prefix + QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')));
    }
};

}  // namespace

TEST_F(RecordTableListsTest, TheRecordsOfTheChosenGroupNameAndSexInStrokeOrder) {
    // Breaststroke goes in first and 100m before 50m, so insertion order cannot pass for the
    // sorted order. The blanks after 平泳ぎ must neither hide the row nor be cut from the printed
    // text.
    record(0, 1, 1, QStringLiteral("平泳ぎ    "), QStringLiteral(" 100m"), {{QStringLiteral("記録"), QStringLiteral(" 1:0#.12")}});
    record(0, 1, 1, QStringLiteral("自由形"), QStringLiteral(" 100m"), {{QStringLiteral("記録保持者"), QVariant()}});
    record(0, 1, 1, QStringLiteral("自由形"), QStringLiteral("  50m"));
    record(0, 1, 2, QStringLiteral("自由形"), QStringLiteral("  50m"));  // another sex
    record(0, 2, 1, QStringLiteral("自由形"), QStringLiteral(" 200m"));  // another record name
    record(3, 1, 1, QStringLiteral("自由形"), QStringLiteral(" 400m"));  // another group
    record(0, 1, 1, QStringLiteral("水中歩行"), QStringLiteral(" 100m")); // a stroke mt1100 lacks
    RecordingTarget t(true);
    EXPECT_EQ(printAll(funRpt020700, t), 1);
    EXPECT_EQ(column(t, 1, 18, 54, 254), (QStringList{"自由形", "自由形", "平泳ぎ    "}));
    EXPECT_EQ(column(t, 1, 43, 54, 254), (QStringList{"  50m", " 100m", " 100m"}));
    // Freestyle takes y 54 and 58 and the gap takes 62, so breaststroke lands on 66.
    EXPECT_EQ(at(t, 1, 56, 66), QStringLiteral(" 1:00.12")) << "the gap before the new stroke, # as 0";
    EXPECT_TRUE(at(t, 1, 74, 58).isNull()) << "a Null holder prints nothing";
    EXPECT_EQ(at(t, 1, 74, 54), QStringLiteral("保持者"));
    EXPECT_EQ(at(t, 1, 119, 54), QStringLiteral("所属"));
    EXPECT_EQ(at(t, 1, 149, 54), QStringLiteral("会場"));
    EXPECT_EQ(at(t, 1, 184, 54), QStringLiteral("2020/08/01"));
    // Header and heading.
    EXPECT_EQ(at(t, 1, 84, 23), QStringLiteral("大会記録一覧"));
    EXPECT_EQ(at(t, 1, 18, 32), QStringLiteral("男子"));
    EXPECT_EQ(at(t, 1, 48, 34), QStringLiteral("優先記録"));
    EXPECT_EQ(at(t, 1, 184, 45), QStringLiteral("日付"));
    EXPECT_EQ(at(t, 1, 147, 257), QStringLiteral("KAVRO Miora"));
    expectClean(t, 255);
}

TEST_F(RecordTableListsTest, TheSexAskedForIsTheSexListedAlsoInTheVariant) {
    record(0, 1, 1, QStringLiteral("自由形"), QStringLiteral("  50m"));
    record(0, 1, 2, QStringLiteral("背泳ぎ"), QStringLiteral("  50m"));
    record(0, 1, 3, QStringLiteral("平泳ぎ"), QStringLiteral("  50m"));
    for (auto procedure : {funRpt020700, funRpt020900}) {
        for (auto [sex, stroke, word] : {std::tuple{1, "自由形", "男子"}, std::tuple{2, "背泳ぎ", "女子"}, std::tuple{3, "平泳ぎ", "混合"}}) {
            // Group 0 and record name 1 match all three records, so the sex alone decides. Each
            // sex has its own stroke, which makes a row of the wrong sex visible.
            glPrtPara[1] = sex;
            RecordingTarget t(true);
            EXPECT_EQ(printAll(procedure, t), 1);
            EXPECT_EQ(column(t, 1, 18, 54, 254), QStringList{QString::fromUtf8(stroke)}) << sex;
            EXPECT_EQ(at(t, 1, 18, 32), QString::fromUtf8(word));
        }
    }
    // The variant: three captions, the record in font 2.
    RecordingTarget t(true);
    // The loop has left glPrtPara[1] at 3, so this prints the mixed record.
    printAll(funRpt020900, t);
    EXPECT_EQ(column(t, 1, 60, 45, 45), QStringList{QStringLiteral("記録")});
    EXPECT_TRUE(at(t, 1, 74, 45).isNull());
}

TEST_F(RecordTableListsTest, FortyNineRowsAndANewStrokeMakeOnePageNotTwo) {
    strokeRows(0, 1, 1, QStringLiteral("自由形"), 49);
    record(0, 1, 1, QStringLiteral("背泳ぎ"), QStringLiteral(" 100m"));
    RecordingTarget t(true);
    // The new stroke with its gap would be lines 50 and 51: it goes onto page 2 instead
    // of running into the footer, and there is no empty page.
    EXPECT_EQ(printAll(funRpt020700, t), 2);
    EXPECT_EQ(column(t, 1, 18, 54, 254).size(), 49);
    // The gap is taken above the heading, so heading and first row both sit 4 lower than on page
    // 1: 36 instead of 32, and 58 instead of 54.
    EXPECT_EQ(at(t, 2, 18, 36), QStringLiteral("男子")) << "the gap above the heading";
    EXPECT_EQ(at(t, 2, 18, 58), QStringLiteral("背泳ぎ"));
    expectClean(t, 255);

    // 48 rows, a new stroke: its gap and itself are lines 49 and 50, still on page 1.
    gdbMain.Execute(QStringLiteral("DELETE FROM 新記録 WHERE 距離 = 'd048'"));
    RecordingTarget one(true);
    EXPECT_EQ(printAll(funRpt020700, one), 1);
    // The 48 rows end at 54 + 47 * 4 = 242, the gap takes 246 and the new stroke 250.
    EXPECT_EQ(at(one, 1, 18, 250), QStringLiteral("背泳ぎ"));
    expectClean(one, 255);

    // 50 rows of one stroke fill one page exactly.
    gdbMain.Execute(QStringLiteral("DELETE FROM 新記録"));
    strokeRows(0, 1, 1, QStringLiteral("自由形"), 50);
    RecordingTarget fifty(true);
    EXPECT_EQ(printAll(funRpt020700, fifty), 1);

    RecordingTarget page2(false);
    // Sorts after d049, so this 51st row is the one pushed to page 2.
    record(0, 1, 1, QStringLiteral("自由形"), QStringLiteral("d999"));
    EXPECT_EQ(previewPage(funRpt020700, page2, 2), 2);
    // The target holds just the previewed page, so page 2 of the list is read back as its page 1.
    EXPECT_EQ(column(page2, 1, 43, 54, 254), QStringList{QStringLiteral("d999")});
}

TEST_F(RecordTableListsTest, StandardRecordsAreTheGroupOfTheStandardAndTheClass) {
    // The stored group is the fourth entry times 100 plus the third: 3 * 100 + 2 = 302.
    glPrtPara = {2, 1, 2, 3, 0};
    gsRecName = QStringLiteral(" 標準３ ");
    gsRecClass = QStringLiteral("  2: 中学");
    record(302, 3, 1, QStringLiteral("自由形"), QStringLiteral("  50m"));
    // For standards the record name number does not filter: 7 is listed as well as 3.
    record(302, 7, 1, QStringLiteral("背泳ぎ"), QStringLiteral("  50m"));  // any record name
    record(300, 3, 1, QStringLiteral("平泳ぎ"), QStringLiteral("  50m"));  // another class
    RecordingTarget t(true);
    EXPECT_EQ(printAll(funRpt020700, t), 1);
    EXPECT_EQ(column(t, 1, 18, 54, 254), (QStringList{"自由形", "背泳ぎ"}));
    EXPECT_EQ(at(t, 1, 84, 23), QStringLiteral("標準記録一覧"));
    EXPECT_EQ(at(t, 1, 150, 26), QStringLiteral(" ( 標準３ )"));
    EXPECT_EQ(at(t, 1, 48, 34), QStringLiteral("  2: 中学"));
}

TEST_F(RecordTableListsTest, TheEntryLimitsOfAClassGroup) {
    // For limits the stored group is 1000 plus the class group, here 1000 + 0. The 9 matches no
    // record name below and the rows are still listed, so it plays no part.
    glPrtPara = {3, 2, 0, 9, 0};
    // A limit reuses the columns of a record: 日付 holds the number printed at x 85, and 記録保持者 a
    // code printed at x 103, 0 as 許可 and 1 as 不可.
    record(1000, 0, 2, QStringLiteral("自由形"), QStringLiteral("  50m"),
           {{QStringLiteral("記録"), QStringLiteral("   40.0#")}, {QStringLiteral("日付"), QStringLiteral("3")},
            {QStringLiteral("記録保持者"), QStringLiteral("0")}});
    record(1000, 0, 2, QStringLiteral("自由形"), QStringLiteral(" 100m"),
           {{QStringLiteral("日付"), QVariant()}, {QStringLiteral("記録保持者"), QStringLiteral("1")}});
    record(1000, 0, 2, QStringLiteral("背泳ぎ"), QStringLiteral("  50m"), {{QStringLiteral("記録保持者"), QVariant()}});
    record(1001, 0, 2, QStringLiteral("背泳ぎ"), QStringLiteral(" 100m"));
    RecordingTarget t(true);
    EXPECT_EQ(printAll(funRpt021000, t), 1);
    EXPECT_EQ(at(t, 1, 84, 23), QStringLiteral("エントリー制限一覧"));
    EXPECT_EQ(at(t, 1, 48, 34), QStringLiteral("優先記録"));
    EXPECT_EQ(at(t, 1, 18, 32), QStringLiteral("女子"));
    EXPECT_EQ(at(t, 1, 56, 54), QStringLiteral("   40.00"));
    EXPECT_EQ(at(t, 1, 85, 54), QStringLiteral("3"));
    EXPECT_EQ(at(t, 1, 103, 54), QStringLiteral("許可"));
    EXPECT_TRUE(at(t, 1, 85, 58).isNull());
    EXPECT_EQ(at(t, 1, 103, 58), QStringLiteral("不可"));
    EXPECT_TRUE(at(t, 1, 103, 66).isNull()) << "neither 0 nor 1: nothing";
    EXPECT_EQ(at(t, 1, 18, 66), QStringLiteral("背泳ぎ"));
    EXPECT_EQ(column(t, 1, 98, 45, 45), QStringList{QStringLiteral("オープン")});
    expectClean(t, 255);

    glPrtPara[2] = 5;  // a class group without limits
    RecordingTarget none(true);
    // Group 1005 has no rows: no page is printed, and the user gets a message instead.
    EXPECT_EQ(printAll(funRpt021000, none), 0);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("funRpt021000該当ﾃﾞｰﾀがありません。 "));
}

TEST(StrokeGapPagesTest, ARowAndItsGapStayOnOnePage) {
    // Returns the number of rows on each page, not of lines; a row marked true costs two lines,
    // its gap and itself.
    const auto shape = [](const std::vector<bool>& gaps) {
        std::vector<size_t> sizes;
        for (const auto& p : strokeGapPages(gaps, 50)) sizes.push_back(p.size());
        return sizes;
    };
    std::vector<bool> rows(49, false);
    rows.push_back(true);
    EXPECT_EQ(shape(rows), (std::vector<size_t>{49, 1}));
    rows.erase(rows.begin());
    // Now 48 + 2 = 50 lines, which still fit on one page.
    EXPECT_EQ(shape(rows), (std::vector<size_t>{49}));
    EXPECT_EQ(shape(std::vector<bool>(100, false)), (std::vector<size_t>{50, 50}));
    EXPECT_TRUE(shape({}).empty());
    // The first row has nothing before it and so no gap, and trailing blanks do not make a new
    // stroke. An empty stroke counts as a change, but the row after an empty one does not.
    EXPECT_EQ(strokeChanges({QStringLiteral("自由形"), QStringLiteral("自由形 "), QString(), QStringLiteral("背泳ぎ"),
                             QStringLiteral("平泳ぎ")}),
              (std::vector<bool>{false, false, true, false, true}));
}
