// The lists of the regional bodies, member bodies and affiliations printed from their
// screens' grids: two columns of 50 rows a page, the selected rows only when some are
// selected, the three layouts of the family.
#include <gtest/gtest.h>

#include "ListTestSupport.h"
#include "reports/MasterGridLists.h"

namespace {

// These lists take their rows from the screen's grid alone, so the tests fill the fake grid of the
// base class and need no meet database.
class MasterGridListsTest : public ListTest {
protected:
    // n bodies numbered from 1, named 団体1 …, read ﾀﾞﾝﾀｲ1 ….
    void bodies(int n) {
        // Appends to the rows already in the grid and starts numbering at 1 again, so a test that
        // fills the grid more than once has to clear it first.
        for (int i = 1; i <= n; ++i)
            grid.add({{1, QString::number(i)}, {2, QStringLiteral("団体%1").arg(i)}, {3, QStringLiteral("ﾀﾞﾝﾀｲ%1").arg(i)}});
    }
};

}  // namespace

TEST_F(MasterGridListsTest, AGridWithoutRowsWarnsAndPrintsNoPage) {
    const std::pair<Procedure, const char*> lists[] = {
        {funRpt020100, "funRpt020100"}, {funRpt020200, "funRpt020200"}, {funRpt020300, "funRpt020300"}};
    for (const auto& [procedure, name] : lists) {
        RecordingTarget t(true);
        // A count of 0 ends the run after the counting pass, so the warning appears once for each
        // list and not a second time from a drawing pass.
        EXPECT_EQ(printAll(procedure, t), 0);
        EXPECT_EQ(boxes.last().prompt, QString::fromLatin1(name) + QStringLiteral("該当ﾃﾞｰﾀがありません。 "));
        EXPECT_EQ(boxes.last().title, QStringLiteral("[Warning]"));
        EXPECT_EQ(t.pagesDrawn(), 0);
    }
    // A screen that has closed meanwhile is a list without rows, too.
    bodies(3);
    // The grid still has its three rows; only the pointer to it is gone. The fourth message, after
    // one from each of the three lists, shows that this takes the same path as an empty grid.
    gPrintParameters.reportSource = nullptr;
    RecordingTarget t(true);
    EXPECT_EQ(printAll(funRpt020100, t), 0);
    EXPECT_EQ(boxes.shown().size(), 4u);
}

TEST_F(MasterGridListsTest, RowsFillTheLeftColumnThenTheRightThenTheNextPage) {
    struct Case {
        int rows;
        qint32 pages;
        int leftOnPage1, rightOnPage1, onPage2;
    };
    // The cases sit on the edges: 50 rows just fill the left column, 100 the whole page, and row
    // 101 alone opens a second page.
    for (const Case& c : {Case{50, 1, 50, 0, 0}, Case{100, 1, 50, 50, 0}, Case{101, 2, 50, 50, 1}}) {
        grid.rows.clear();
        bodies(c.rows);
        RecordingTarget t(true);
        EXPECT_EQ(printAll(funRpt020100, t), c.pages) << c.rows;
        // Starting at y 37 leaves out the captions above the first row. The right column repeats
        // the left one 90 mm further on, so the numbers stand at x 20 and x 110.
        EXPECT_EQ(column(t, 1, 20, 37).size(), size_t(c.leftOnPage1)) << c.rows;
        EXPECT_EQ(column(t, 1, 110, 37).size(), size_t(c.rightOnPage1)) << c.rows;
        EXPECT_EQ(column(t, 2, 20, 37).size(), size_t(c.onPage2)) << c.rows;
        expectClean(t, 287);
    }
    // Row 1 at the header's y, row 50 245 mm lower, row 51 at the top of the right column.
    EXPECT_TRUE(boxes.shown().empty());
    // The grid still holds the 101 rows of the last case. From row 1 at 37 to row 50 at 282 there
    // are 49 steps over 245 mm, 5 mm a row on average.
    RecordingTarget t(true);
    printAll(funRpt020100, t);
    EXPECT_EQ(at(t, 1, 20, 37), QStringLiteral("    1"));
    EXPECT_EQ(at(t, 1, 35, 37), QStringLiteral("団体1"));
    EXPECT_EQ(at(t, 1, 69, 37), QStringLiteral("ﾀﾞﾝﾀｲ1"));
    EXPECT_EQ(at(t, 1, 35, 282), QStringLiteral("団体50"));
    EXPECT_EQ(at(t, 1, 125, 37), QStringLiteral("団体51"));
    EXPECT_EQ(at(t, 2, 20, 37), QStringLiteral("  101"));
    EXPECT_EQ(at(t, 2, 190, 20), QStringLiteral("   2"));
    EXPECT_EQ(at(t, 2, 75, 18), QStringLiteral("地 域 団 体 名 一 覧"));
}

TEST_F(MasterGridListsTest, OnlyTheSelectedRowsArePrintedInGridOrder) {
    bodies(300);
    // The numbers are given out of order on purpose; the list follows the grid. Three rows fit one
    // page, where all 300 would need three.
    grid.selected = {250, 7, 120};
    RecordingTarget t(true);
    EXPECT_EQ(printAll(funRpt020300, t), 1);
    EXPECT_EQ(column(t, 1, 20, 36), (QStringList{"    7", "  120", "  250"}));
}

TEST_F(MasterGridListsTest, ThePreviewOfPage2DrawsItsRowsAndCountsAll) {
    bodies(150);
    RecordingTarget t(false);
    // 150 rows make two pages, and the count of both is returned though one is drawn. Rows 101 to
    // 150 just fill the left column of page 2, which the target records as its first page.
    EXPECT_EQ(previewPage(funRpt020100, t, 2), 2);
    EXPECT_EQ(t.pagesDrawn(), 1);
    const QStringList left = column(t, 1, 20, 37);
    // Stops the test here if the column has another size, because first() and last() must not be
    // called on an empty list.
    ASSERT_EQ(left.size(), 50);
    EXPECT_EQ(left.first(), QStringLiteral("  101"));
    EXPECT_EQ(left.last(), QStringLiteral("  150"));
    EXPECT_TRUE(column(t, 1, 110, 37).isEmpty());
}

TEST_F(MasterGridListsTest, TheThreeLayoutsOfTheFamily) {
    bodies(2);
    RecordingTarget member(true);
    printAll(funRpt020200, member);
    EXPECT_EQ(at(member, 1, 90, 18), QStringLiteral("加盟団体名一覧"));
    EXPECT_EQ(at(member, 1, 35, 36), QStringLiteral("団体1"));
    EXPECT_EQ(at(member, 1, 35, 28), QStringLiteral("団体名"));
    // The grid rows do carry readings in column 3, so this shows that the member body layout
    // leaves them out. No y range is given, so a caption at this x would be found as well.
    EXPECT_TRUE(column(member, 1, 69).isEmpty()) << "no reading column and no reading caption";
    EXPECT_TRUE(column(member, 1, 159).isEmpty());

    RecordingTarget affiliations(true);
    printAll(funRpt020300, affiliations);
    EXPECT_EQ(at(affiliations, 1, 80, 18), QStringLiteral("所属名一覧"));
    EXPECT_EQ(at(affiliations, 1, 175, 22), QStringLiteral("Page"));
    EXPECT_EQ(at(affiliations, 1, 69, 30), QStringLiteral("ヨミガナ"));
    EXPECT_EQ(at(affiliations, 1, 159, 30), QStringLiteral("ヨミガナ"));
    EXPECT_EQ(at(affiliations, 1, 125, 30), QStringLiteral("所属名"));
    // Rows of this list and of the member bodies start at y 36, those of the regional bodies at
    // 37; the captions stand at 30 here and at 28 in the other two.
    EXPECT_EQ(at(affiliations, 1, 69, 36), QStringLiteral("ﾀﾞﾝﾀｲ1"));

    RecordingTarget regional(true);
    printAll(funRpt020100, regional);
    EXPECT_EQ(at(regional, 1, 69, 28), QStringLiteral("カナ"));
    EXPECT_EQ(at(regional, 1, 69, 37), QStringLiteral("ﾀﾞﾝﾀｲ1"));
    // No footer: nothing below the frame.
    for (const auto& text : regional.texts()) EXPECT_LT(text.y, 287);
}

TEST_F(MasterGridListsTest, ALongNameIsCutAtItsColumnNotDrawnOverTheReading) {
    // The name has 18 full-width characters, counted as two bytes each, and only the 34 mm between
    // x 35 and the reading at x 69 to stand in. The reading is too long as well, so both columns
    // are put to the test.
    grid.add({{1, QStringLiteral("12")}, {2, QStringLiteral("とても長い地域団体の名前でございます")}, {3, QStringLiteral("ﾄﾃﾓﾅｶﾞｲﾁｲｷﾀﾞﾝﾀｲﾉﾅﾏｴﾃﾞｺﾞｻﾞｲﾏｽﾖ")}});
    RecordingTarget t(true);
    printAll(funRpt020100, t);
    EXPECT_EQ(at(t, 1, 20, 37), QStringLiteral("   12"));
    // What is drawn must be the beginning of the name and shorter than its 18 characters: cut at
    // the end, with no mark added.
    EXPECT_TRUE(QStringLiteral("とても長い地域団体の名前でございます").startsWith(at(t, 1, 35, 37)));
    EXPECT_LT(at(t, 1, 35, 37).size(), 18);
    expectClean(t, 287);
}
