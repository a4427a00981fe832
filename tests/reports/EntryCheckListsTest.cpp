// The printed entry-check lists: the grid of the entry check screen in its two layouts,
// 50 rows a page, cells without a colon printed as they stand; and the list of the
// check's work table with its stroke gaps and the three reasons.
#include <gtest/gtest.h>

#include "ListTestSupport.h"
#include "report/EntryCheckGridSource.h"
#include "reports/EntryCheckLists.h"

namespace {

// Stands in for the entry check screen. Tests set the two fields and the report reads them through
// the interface; rows are handed out as a copy, so a change made between two prints shows in the
// next one.
class FakeEntryCheck : public QObject, public EntryCheckGridSource {
public:
    bool withClasses = true;
    std::vector<QStringList> rows;
    bool entryCheckWithClasses() const override { return withClasses; }
    std::vector<QStringList> entryCheckRows() const override { return rows; }
};

class EntryCheckListsTest : public ListMeetTest {
protected:
    // `screen` is a member of the fixture, so the address given to the print parameters stays
    // valid for the whole test body.
    void SetUp() override {
        ListMeetTest::SetUp();
        gPrintParameters.reportSource = &screen;
    }
    // Appends n rows of nine cells, the layout with classes. They differ only in the number and
    // the name, so 選手50 tells which row landed where.
    void faults(int n) {
        for (int i = 1; i <= n; ++i)
            screen.rows.push_back({QStringLiteral("1:自由形"), QStringLiteral("3: 100m"), QStringLiteral("2:中学"),
                                   QStringLiteral("1:05.00"), QStringLiteral("1:制限ﾀｲﾑ"), QString::number(i),
                                   QStringLiteral("男子"), QStringLiteral("選手%1").arg(i), QStringLiteral("所属A")});
    }
    // The work table of the check without classes, as the check makes it on this connection.
    void workTable(const std::vector<QVariantList>& rows) {
        gdbMain.Execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS EntryTemp (種目 TEXT, 距離 TEXT, エントリータイム TEXT,"
                                       " Reson INTEGER, 選手番号 INTEGER, 性別 INTEGER, 氏名 TEXT, 所属名称１ TEXT)"));
        for (const QVariantList& r : rows)
            gdbMain.Execute(QStringLiteral("INSERT INTO temp.EntryTemp VALUES (?, ?, ?, ?, ?, ?, ?, ?)"), r);
    }

    FakeEntryCheck screen;
};

}  // namespace

// Coded cells lose the part up to the colon: 1:自由形 prints 自由形. The time 1:05.00 has a colon too
// but must print whole, so the cut depends on the column and not on the text alone.
TEST_F(EntryCheckListsTest, TheGridWithClassesPrintsNineColumns) {
    faults(1);
    screen.rows.push_back({QStringLiteral("2:背泳ぎ"), QStringLiteral("2:  50m"), QString(), QString(),
                           QStringLiteral("3:Open不可"), QStringLiteral("501"), QStringLiteral("混合"),
                           QStringLiteral("チームA"), QStringLiteral("所属B")});
    RecordingTarget t(true);
    EXPECT_EQ(printAll(funRpt000004, t), 1);
    EXPECT_EQ(at(t, 1, 18, 48), QStringLiteral("自由形"));
    EXPECT_EQ(at(t, 1, 36, 48), QStringLiteral(" 100m"));
    EXPECT_EQ(at(t, 1, 54, 48), QStringLiteral("中学"));
    EXPECT_EQ(at(t, 1, 79, 48), QStringLiteral("1:05.00"));
    EXPECT_EQ(at(t, 1, 100, 48), QStringLiteral("制限ﾀｲﾑ"));
    EXPECT_EQ(at(t, 1, 121, 48), QStringLiteral("    1"));
    EXPECT_EQ(at(t, 1, 139, 48), QStringLiteral("男子"));
    EXPECT_EQ(at(t, 1, 157, 48), QStringLiteral("選手1"));
    EXPECT_EQ(at(t, 1, 183, 48), QStringLiteral("所属A"));
    // The second row, at 52, has neither class nor time; its later cells must still keep their
    // columns.
    EXPECT_TRUE(at(t, 1, 54, 52).isNull()) << "an empty class cell prints nothing";
    EXPECT_EQ(at(t, 1, 100, 52), QStringLiteral("Open不可"));
    EXPECT_EQ(at(t, 1, 54, 37), QStringLiteral("クラス"));
    EXPECT_EQ(at(t, 1, 84, 23), QStringLiteral("ｴﾝﾄﾘｰﾁｪｯｸ"));
    expectClean(t, 255);
}

// Rows have eight cells here, without the class, so each index after the distance is one lower
// than in the nine-column layout and has to follow the screen's setting.
TEST_F(EntryCheckListsTest, TheGridWithoutClassesPrintsEightAndACellWithoutAColonAsItStands) {
    screen.withClasses = false;
    screen.rows.push_back({QStringLiteral("自由形"), QStringLiteral("3: 100m"), QStringLiteral("1:05.00"),
                           QStringLiteral("2:ｴﾝﾄﾘｰ数"), QStringLiteral("7"), QStringLiteral("女子"),
                           QStringLiteral("選手7"), QStringLiteral("所属A")});
    RecordingTarget t(true);
    EXPECT_EQ(printAll(funRpt000004, t), 1);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(at(t, 1, 18, 48), QStringLiteral("自由形"));
    EXPECT_EQ(at(t, 1, 40, 48), QStringLiteral(" 100m"));
    EXPECT_EQ(at(t, 1, 61, 48), QStringLiteral("1:05.00"));
    EXPECT_EQ(at(t, 1, 83, 48), QStringLiteral("ｴﾝﾄﾘｰ数"));
    EXPECT_EQ(at(t, 1, 110, 48), QStringLiteral("    7"));
    EXPECT_EQ(at(t, 1, 177, 48), QStringLiteral("所属A"));
    EXPECT_TRUE(at(t, 1, 54, 37).isNull()) << "no class caption";
    EXPECT_EQ(at(t, 1, 58, 37), QStringLiteral("ｴﾝﾄﾘｰﾀｲﾑ"));
}

// Rows are 4 mm apart from 48, so the 50th stands at 48 + 49 × 4 = 244 and the 51st starts page 2.
TEST_F(EntryCheckListsTest, FiftyRowsAPageAndAMeetWithoutSettingsPrintsNothing) {
    faults(51);
    RecordingTarget t(true);
    EXPECT_EQ(printAll(funRpt000004, t), 2);
    EXPECT_EQ(at(t, 1, 157, 244), QStringLiteral("選手50"));
    EXPECT_EQ(column(t, 2, 157, 48, 250), QStringList{QStringLiteral("選手51")});
    expectClean(t, 255);

    // Exactly 50 rows is the edge case: a page begun after the 50th row, and not for the 51st,
    // would come out empty.
    screen.rows.resize(50);
    RecordingTarget fifty(true);
    EXPECT_EQ(printAll(funRpt000004, fifty), 1) << "no empty page after the 50th row";

    // The 50 rows are still there, so the 0 comes from the deleted settings, which a message
    // reports.
    gdbMain.Execute(QStringLiteral("DELETE FROM 大会設定"));
    RecordingTarget none(true);
    EXPECT_EQ(printAll(funRpt000004, none), 0);
    EXPECT_EQ(none.pagesDrawn(), 0);
    EXPECT_TRUE(boxes.last().prompt.startsWith(QStringLiteral("[funGetGameSetting:")));
}

// The rows go in out of order. 自由形 comes before 背泳ぎ, and 50m before 100m within a stroke. Of the
// four rows three are printed: the one with 水中歩行 is left out.
TEST_F(EntryCheckListsTest, TheWorkTableListInStrokeAndDistanceOrderWithEveryReason) {
    workTable({{QStringLiteral("背泳ぎ"), QStringLiteral(" 100m"), QStringLiteral(" 1:10.0#"), 3, 12, 2,
                QStringLiteral("選手12"), QStringLiteral("所属A")},
               {QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("99:99.99"), 2, 11, 1,
                QStringLiteral("選手11"), QVariant()},
               {QStringLiteral("自由形"), QStringLiteral("  50m"), QStringLiteral("   30.00"), 1, 10, 1,
                QStringLiteral("選手10"), QStringLiteral("所属A")},
               {QStringLiteral("水中歩行"), QStringLiteral("  50m"), QStringLiteral("   30.00"), 1, 9, 1,
                QStringLiteral("選手9"), QStringLiteral("所属A")}});
    RecordingTarget t(true);
    EXPECT_EQ(printAll(funRpt000000, t), 1);
    // The two 自由形 rows stand at 47 and 51, 55 is the gap before the new stroke, and 背泳ぎ follows at
    // 59.
    EXPECT_EQ(column(t, 1, 43, 47, 250), (QStringList{"  50m", " 100m", " 100m"}));
    EXPECT_EQ(at(t, 1, 85, 47), QStringLiteral("1:制限ﾀｲﾑ"));
    EXPECT_EQ(at(t, 1, 85, 51), QStringLiteral("2:ｴﾝﾄﾘｰ数"));
    // 99:99.99 is stored for an entry without a time and prints as nothing, like the NULL 所属名称１ of
    // the same row.
    EXPECT_TRUE(at(t, 1, 63, 51).isNull()) << "no time";
    EXPECT_TRUE(at(t, 1, 177, 51).isNull());
    EXPECT_EQ(at(t, 1, 18, 59), QStringLiteral("背泳ぎ")) << "after the empty line of the new stroke";
    EXPECT_EQ(at(t, 1, 85, 59), QStringLiteral("3:Open不可"));
    // The # in the stored time prints as 0.
    EXPECT_EQ(at(t, 1, 63, 59), QStringLiteral(" 1:10.00"));
    EXPECT_EQ(at(t, 1, 131, 59), QStringLiteral("女子"));
    EXPECT_EQ(at(t, 1, 108, 59), QStringLiteral("12"));
    expectClean(t, 255);
}

// Covers the missing table and then the empty one, so the first print has to come before
// workTable. Both end in 0 pages and a message; the boxes aren't cleared in between, hence two.
TEST_F(EntryCheckListsTest, WithoutAWorkTableTheListHasNoData) {
    RecordingTarget t(true);
    EXPECT_EQ(printAll(funRpt000000, t), 0);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("funRpt000000該当ﾃﾞｰﾀがありません。 ")});
    workTable({});
    EXPECT_EQ(printAll(funRpt000000, t), 0);
    EXPECT_EQ(boxes.shown().size(), 2u);
}
