// The point-system sheet (ポイント・システム設定): the point conditions in words, every
// point table a line with the points of places 1 to 20 in the print statement's form,
// 50 tables a page.
#include <gtest/gtest.h>

#include <QDate>

#include "MeetDocumentMeet.h"
#include "reports/Rpt010400.h"

namespace {

// Draws the sheet on recording targets and looks up texts by page and position, after first
// checking the two text functions that format its values. The fixture selects the report by its id
// and empties the point tables, so a test sees only the tables it adds. Drawing goes through draw,
// whose result is the page count of the whole sheet even when only some pages are requested. A
// last page of 0 means through to the end.
class PointSystemSheetTest : public MeetDocumentMeetTest {
protected:
    void SetUp() override {
        MeetDocumentMeetTest::SetUp();
        gsRptID = kPointSystemSheetId;
        gdbMain.Execute(QStringLiteral("DELETE FROM SWPNT"));
    }
    static qint32 draw(RecordingTarget& t, qint32 first, qint32 last) { return funRpt010400(t, first, last); }
    // Place columns are 9 units apart starting at 22, so place 1 is at 22, place 8 at 85 and place
    // 20 at 193.
    static double placeX(int place) { return 22 + 9 * (place - 1); }
};

}  // namespace

TEST(PointSheetTexts, PointsAndConditionCodesPrintAsThePrintStatementWritesThem) {
    struct Case {
        QVariant value;
        const char* text;
    };
    // A null value gives 0.0 while a stored zero gives 0, so the sheet tells an unset place from
    // one worth nothing. Positive numbers keep a leading blank for the sign and drop the zero
    // before the point. The float cases guard against widening: 0.1f read as a double would show
    // extra digits.
    const Case points[] = {
        {QVariant(), " 0.0"}, {0.0, " 0"}, {10.0, " 10"}, {12.5, " 12.5"}, {0.5, " .5"}, {2.5f, " 2.5"}, {0.1f, " .1"},
    };
    for (const Case& c : points) EXPECT_EQ(pointValueText(c.value), QString::fromUtf8(c.text)) << c.text;

    // The first argument is the condition's row on the sheet, from 0, and the second its stored
    // code, from 1.
    EXPECT_EQ(pointConditionText(0, 1), QStringLiteral("加盟団体番号"));
    EXPECT_EQ(pointConditionText(0, 4), QStringLiteral("検索コード"));
    EXPECT_EQ(pointConditionText(1, 3), QStringLiteral("総合・男女別"));
    EXPECT_EQ(pointConditionText(2, 2), QStringLiteral("決勝のみ"));
    EXPECT_EQ(pointConditionText(3, 3), QStringLiteral("分割(四捨五入)"));
    EXPECT_EQ(pointConditionText(4, 2), QStringLiteral("小数点以下第1位"));
    // A code without a wording is printed as a number, with a blank in the sign position unless it
    // is negative.
    EXPECT_EQ(pointConditionText(4, 3), QStringLiteral(" 3"));
    EXPECT_EQ(pointConditionText(1, 0), QStringLiteral(" 0"));
    EXPECT_EQ(pointConditionText(0, -2), QStringLiteral("-2"));
}

TEST_F(PointSystemSheetTest, TheConditionsAndEveryTableWithItsPlaces) {
    set("FLDB", 2);
    set("FLDC", 3);
    set("FLDD", 1);
    set("FLDE", 2);
    set("FLDF", 3);
    // Only eight places are given, so places 9 to 20 stay unset and print as 0.0, unlike the
    // explicit 0 in the third place of table 12.
    pointTable(1, {10, 8, 6, 5, 4, 3, 2, 1});
    pointTable(12, {12.5, 0.5, 0});
    pointTable(99, {});
    RecordingTarget t(false);
    ASSERT_EQ(draw(t, 1, 1), 1);
    EXPECT_EQ(at(t, 1, 18, 10), QStringLiteral("ポイント・システム設定"));
    EXPECT_EQ(at(t, 1, 158, 10), QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
    EXPECT_EQ(at(t, 1, 20, 21), QStringLiteral("性    別"));
    // The five conditions stand 4 units apart from y = 17 in the order FLDB to FLDF; FLDF holds 3,
    // which has no wording and shows as a number.
    EXPECT_EQ(at(t, 1, 55, 17), QStringLiteral("所属名№"));
    EXPECT_EQ(at(t, 1, 55, 21), QStringLiteral("総合・男女別"));
    EXPECT_EQ(at(t, 1, 55, 25), QStringLiteral("全競技"));
    EXPECT_EQ(at(t, 1, 55, 29), QStringLiteral("分割(切り捨て)"));
    EXPECT_EQ(at(t, 1, 55, 33), QStringLiteral(" 3"));
    EXPECT_EQ(at(t, 1, 18, 39), QStringLiteral("ポイント表"));
    EXPECT_EQ(at(t, 1, 14, 46), QStringLiteral("No."));
    EXPECT_EQ(at(t, 1, placeX(1), 46), QStringLiteral(" 1位"));
    EXPECT_EQ(at(t, 1, placeX(20), 46), QStringLiteral("20位"));

    EXPECT_EQ(at(t, 1, 14, 52), QStringLiteral("  1"));
    EXPECT_EQ(at(t, 1, placeX(1), 52), QStringLiteral(" 10"));
    EXPECT_EQ(at(t, 1, placeX(8), 52), QStringLiteral(" 1"));
    EXPECT_EQ(at(t, 1, placeX(9), 52), QStringLiteral(" 0.0"));
    // Lines follow the order of the tables, not their numbers: tables 1, 12 and 99 take y = 52, 56
    // and 60 without gaps.
    EXPECT_EQ(at(t, 1, 14, 56), QStringLiteral(" 12"));
    EXPECT_EQ(at(t, 1, placeX(1), 56), QStringLiteral(" 12.5"));
    EXPECT_EQ(at(t, 1, placeX(2), 56), QStringLiteral(" .5"));
    EXPECT_EQ(at(t, 1, placeX(3), 56), QStringLiteral(" 0"));
    EXPECT_EQ(at(t, 1, 14, 60), QStringLiteral(" 99"));
    EXPECT_EQ(at(t, 1, placeX(20), 60), QStringLiteral(" 0.0"));
    EXPECT_EQ(find(t, 1, QStringLiteral("表1")), nullptr);  // table names are not printed
    // Nineteen dotted column rules between the solid ones.
    int dotted = 0;
    // The comparison adds 1 for each dotted line; 20 place columns have 19 boundaries between
    // them.
    for (const auto& line : t.lines()) dotted += line.style == DrawStyle::Dot;
    EXPECT_EQ(dotted, 19);
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

TEST_F(PointSystemSheetTest, FiftyTablesAPageEachUnderAFullHeader) {
    // 101 tables fill two pages of 50 and leave one table for a third, which tests the page break
    // on both sides.
    for (int n = 1; n <= 101; ++n) pointTable(n, {n});
    RecordingTarget count(true);
    // In this mode the pages are counted without drawing any text. The flag is global and must
    // return to 0 before the real drawing below.
    giCountOnly = -1;
    EXPECT_EQ(draw(count, 1, 0), 3);
    EXPECT_TRUE(count.texts().empty());
    giCountOnly = 0;

    RecordingTarget page2(false);
    EXPECT_EQ(draw(page2, 2, 2), 3);
    // The target numbers the pages it receives, so the sheet's page 2 is page 1 here. It holds
    // tables 51 to 100, the last at y = 52 + 4 * 49 = 248.
    EXPECT_EQ(at(page2, 1, 14, 52), QStringLiteral(" 51"));
    EXPECT_EQ(at(page2, 1, 14, 52 + 4 * 49), QStringLiteral("100"));
    EXPECT_EQ(at(page2, 1, 55, 17), QStringLiteral("加盟団体番号"));

    RecordingTarget printer(true);
    EXPECT_EQ(draw(printer, 1, 0), 3);
    printer.endDoc();
    EXPECT_EQ(printer.pagesDrawn(), 3);
    EXPECT_EQ(at(printer, 3, 14, 52), QStringLiteral("101"));
    EXPECT_EQ(at(printer, 3, 18, 10), QStringLiteral("ポイント・システム設定"));
    // Table 101 is alone on the last page, so the next line position is empty.
    EXPECT_TRUE(at(printer, 3, 14, 56).isNull());
}

TEST_F(PointSystemSheetTest, WithoutATableTheSheetWarnsAndDrawsNothing) {
    gdbMain.Execute(QStringLiteral("DELETE FROM SWPNT"));
    RecordingTarget t(false);
    // With no tables the page count is 0, and the single message box is the only output.
    EXPECT_EQ(draw(t, 1, 1), 0);
    EXPECT_TRUE(t.texts().empty());
    EXPECT_EQ(boxes.prompts().size(), 1);
}
