// The registered swimmers list printed from the swimmer screen's grid: a block of three
// lines per swimmer, fifteen a page.
#include <gtest/gtest.h>

#include "ListTestSupport.h"
#include "reports/Rpt020400.h"

namespace {

// Fills a swimmer screen's grid in memory, prints it through funRpt020400 onto a RecordingTarget
// and reads the texts back by page and position. Rows have to be added with swimmer() before
// printing, as the report takes its swimmers from the fixture's grid. printAll gives the number of
// pages, at the text at one spot (a null string where nothing was drawn) and column the texts down
// one x position. The paging test changes the same grid between printouts and takes a fresh target
// for each.
class Rpt020400Test : public ListTest {
protected:
    void swimmer(int number, const QString& school = QStringLiteral("3:高校"), const QString& grade = QStringLiteral("2"),
                 const QString& age = QStringLiteral("17")) {
        // Cells are keyed by the column number, counted from 1. Those written as "number:name" may
        // lose their number in print: "2:女子" comes out as 女子.
        grid.add({{1, QString::number(number)},        {2, QStringLiteral("山田花子%1").arg(number)},
                  {3, QStringLiteral("ﾔﾏﾀﾞﾊﾅｺ")},          {4, QStringLiteral("2:女子")},
                  {5, QStringLiteral("1:所属１")},         {6, QStringLiteral("7")},
                  {7, QStringLiteral("東京SC")},           {8, QStringLiteral("ﾄｳｷｮｳSC")},
                  {10, QStringLiteral("都立高校")},        {11, QStringLiteral("ﾄﾘﾂｺｳｺｳ")},
                  {13, QStringLiteral("第三所属")},        {14, QStringLiteral("ﾀﾞｲｻﾝ")},
                  {15, school},                            {16, grade},
                  {17, QStringLiteral("2009/05/01")},      {18, age},
                  {19, QStringLiteral("12:中央地区水泳協会")}, {20, QStringLiteral("13:中央")},
                  {22, QStringLiteral("1312345")},         {24, QStringLiteral("ABC")}});
    }
};

}  // namespace

TEST_F(Rpt020400Test, ASwimmersBlockHoldsItsCellsOnThreeLines) {
    swimmer(42);
    RecordingTarget t(true);
    EXPECT_EQ(printAll(funRpt020400, t), 1);
    EXPECT_EQ(at(t, 1, 25, 53), QStringLiteral("ﾔﾏﾀﾞﾊﾅｺ"));
    EXPECT_EQ(at(t, 1, 80, 53), QStringLiteral("東京SC"));
    EXPECT_EQ(at(t, 1, 113, 53), QStringLiteral("ﾄｳｷｮｳSC"));
    EXPECT_EQ(at(t, 1, 155, 53), QStringLiteral("高校"));
    EXPECT_EQ(at(t, 1, 165, 53), QStringLiteral("2年"));
    // Column 19 keeps its number but loses the end of its name, while column 20 drops "13:" and
    // stands in brackets at (35, 61).
    EXPECT_EQ(at(t, 1, 179, 53), QStringLiteral("12:中央地区"));
    EXPECT_EQ(at(t, 1, 10, 57), QStringLiteral("   42"));
    EXPECT_EQ(at(t, 1, 25, 57), QStringLiteral("山田花子42"));
    EXPECT_EQ(at(t, 1, 80, 57), QStringLiteral("都立高校"));
    EXPECT_EQ(at(t, 1, 155, 57), QStringLiteral("2009/05/01"));
    EXPECT_EQ(at(t, 1, 179, 57), QStringLiteral("1312345"));
    EXPECT_EQ(at(t, 1, 25, 61), QStringLiteral("女子"));
    EXPECT_EQ(at(t, 1, 35, 61), QStringLiteral("(中央)"));
    EXPECT_EQ(at(t, 1, 80, 61), QStringLiteral("第三所属"));
    EXPECT_EQ(at(t, 1, 155, 61), QStringLiteral("17"));
    EXPECT_EQ(at(t, 1, 179, 61), QStringLiteral("ABC"));
    EXPECT_EQ(at(t, 1, 85, 20), QStringLiteral("登録選手一覧"));
    bool dotted = false;
    for (const auto& l : t.lines()) dotted = dotted || (l.style == DrawStyle::Dot && qAbs(l.y1 - 66) < 0.01);
    EXPECT_TRUE(dotted);
    expectClean(t, 280);
}

TEST_F(Rpt020400Test, SchoolGradeAndAgeLeftOutWhereTheyMeanNothing) {
    swimmer(1, QStringLiteral("5:一般"), QStringLiteral("3"));
    swimmer(2, QStringLiteral("3:高校"), QStringLiteral("0"), QStringLiteral("0"));
    swimmer(3, QStringLiteral("3:高校"), QString(), QString());
    // rows counts from 0 where grid.add counts from 1, so index 3 clears column 4 and index 19
    // clears column 20.
    grid.rows[2][3] = QString();   // no sex
    grid.rows[2][19] = QString();  // no member body
    RecordingTarget t(true);
    printAll(funRpt020400, t);
    EXPECT_TRUE(at(t, 1, 155, 53).isNull());
    EXPECT_TRUE(at(t, 1, 165, 53).isNull());
    // Blocks stand 15 mm apart: the second swimmer's lines are at 68, 72 and 76, the third's at
    // 83, 87 and 91.
    EXPECT_EQ(at(t, 1, 155, 68), QStringLiteral("高校"));
    EXPECT_TRUE(at(t, 1, 165, 68).isNull());
    EXPECT_TRUE(at(t, 1, 155, 76).isNull()) << "an age of 0 prints nothing";
    EXPECT_TRUE(at(t, 1, 25, 91).isNull());
    EXPECT_TRUE(at(t, 1, 35, 91).isNull());
}

TEST_F(Rpt020400Test, FifteenSwimmersAPage) {
    for (int n = 1; n <= 16; ++n) swimmer(n);
    RecordingTarget t(true);
    EXPECT_EQ(printAll(funRpt020400, t), 2);
    // Block 15 starts at 53 + 14 * 15 = 263, and the number stands on its second line, 4 mm lower.
    EXPECT_EQ(at(t, 1, 10, 263 + 4), QStringLiteral("   15"));
    EXPECT_EQ(at(t, 2, 10, 57), QStringLiteral("   16"));
    expectClean(t, 280);

    RecordingTarget page2(false);
    EXPECT_EQ(previewPage(funRpt020400, page2, 2), 2);
    // The target counts only what it was given, so the list's page 2 is recorded here as page 1.
    EXPECT_EQ(column(page2, 1, 10, 53, 276), QStringList{QStringLiteral("   16")});

    grid.rows.resize(15);
    RecordingTarget fifteen(true);
    EXPECT_EQ(printAll(funRpt020400, fifteen), 1) << "no empty second page";

    // The selected swimmers print in the grid's order, not in the order listed here.
    grid.selected = {9, 2, 14};
    RecordingTarget three(true);
    EXPECT_EQ(printAll(funRpt020400, three), 1);
    EXPECT_EQ(column(three, 1, 10, 53, 276), (QStringList{"    2", "    9", "   14"}));
}
