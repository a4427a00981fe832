// The point totals sheets built from stored totals: ranking on exact points with
// ties, the rows each sheet keeps, class choices and ticked-class sums.
#include <gtest/gtest.h>

#include "SheetMeet.h"
#include "platform/grid/SpreadGrid.h"
#include "sheets/PointTotalsSheet.h"
#include "sheets/Pointsub.h"

namespace {

// Builds totals sheets from stored rows and checks them either as TotalsRow values or as the texts
// of a filled grid. The helper sheet() takes the whole reading path: a TotalsQuery goes to
// readTotalsRows, sheetRows arranges the result for the slot, and subGetUnitName adds the names.
// For grid checks, setupTotalsGrid comes first, then fillTotalsGrid, and rowsOf joins the first
// four columns of each row. The fixture's meet holds the data, so totals are stored before sheet()
// is called.
class PointTotalsSheetTest : public ::testing::Test {
protected:
    SheetMeet meet;

    std::vector<TotalsRow> sheet(int slot, bool classes = false, int classNo = 0, std::vector<int> ticked = {}) {
        TotalsQuery q;
        q.calcKey = QStringLiteral("11");
        q.slot = slot;
        q.classesInUse = classes;
        q.classNo = classNo;
        q.tickedClasses = std::move(ticked);
        std::vector<TotalsRow> rows = sheetRows(readTotalsRows(q), slot);
        // Names are looked up separately from the rows, with the same key the rows were read by.
        for (TotalsRow& r : rows) r.name = subGetUnitName(q.calcKey, r.unit);
        return rows;
    }
    // Column texts of the grid rows: rank, unit code (trimmed), name, points.
    static QStringList rowsOf(const SpreadGrid& grid) {
        QStringList out;
        for (int r = 1; r <= grid.maxRows(); ++r)
            out << QStringList{grid.text(1, r), grid.text(2, r).trimmed(), grid.text(3, r), grid.text(4, r)}.join(u'|');
        return out;
    }
};

}  // namespace

TEST_F(PointTotalsSheetTest, RanksOnExactPointsWithTiesAndKeepsFractions) {
    // 12.4 and 11.6 both round to 12, so ranking on rounded points would tie three units at 1. On
    // exact points the ranks are 1, 2, 2, 4.
    meet.total(13, 3, 12.4).total(14, 3, 11.6).total(5, 3, 11.6).total(12, 3, 0.0);
    SpreadGrid grid;
    setupTotalsGrid(grid, subUnitCaptionSet(1));
    fillTotalsGrid(grid, sheet(kSlotCombined), subUnitCaptionSet(1), 2);
    const QStringList rows = rowsOf(grid);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0], QStringLiteral("1|13|東京|12.4"));
    // Two units with equal points and no correction may come in either order; only their shared
    // rank is fixed.
    EXPECT_TRUE(rows[1] == QStringLiteral("2|14|神奈川|11.6") || rows[1] == QStringLiteral("2|5|岩手|11.6")) << rows[1].toStdString();
    EXPECT_TRUE(rows[2].startsWith(QStringLiteral("2|")));
    EXPECT_EQ(rows[3], QStringLiteral("4|12|千葉|0.0"));  // the combined sheet keeps 0 points
    EXPECT_EQ(grid.text(2, 0), QStringLiteral("加盟団体番号"));
    EXPECT_EQ(grid.text(3, 0), QStringLiteral("加盟団体名"));
}

TEST_F(PointTotalsSheetTest, PointsShowAsTheMeetsDigitsOptionSays) {
    meet.total(13, 3, 29, 0, {}, 0).total(14, 3, 7.5).total(5, 3, 0.0);
    struct Case {
        qint16 option;
        QStringList points;
    } cases[] = {
        {1, {"29", "7.5", "0"}},        // 整数値: whole points, a shared half point kept
        {2, {"29.0", "7.5", "0.0"}},    // 小数点以下第１位
        {0, {"29", "7.5", "0"}},        // unset reads as 整数値
    };
    for (const Case& c : cases) {
        SpreadGrid grid;
        setupTotalsGrid(grid, subUnitCaptionSet(1));
        fillTotalsGrid(grid, sheet(kSlotCombined), subUnitCaptionSet(1), c.option);
        ASSERT_EQ(grid.maxRows(), 3);
        QStringList shown, relay;
        for (int r = 1; r <= 3; ++r) {
            shown << grid.text(4, r);
            relay << grid.text(7, r);
        }
        EXPECT_EQ(shown, c.points) << c.option;
        // Column 7 holds zeros here and has to follow the same option as the points: 0.0 under
        // option 2, otherwise 0.
        EXPECT_EQ(relay, QStringList(3, c.option == 2 ? QStringLiteral("0.0") : QStringLiteral("0"))) << c.option;
    }
}

TEST_F(PointTotalsSheetTest, SexSheetsLeaveOutOnlyEmptyAndZeroPoints) {
    // 0.5 is above zero and stays, though cutting it to whole points would give 0. Unit 14 with
    // 0.0 drops out, leaving 5 with 3.0 ahead of 13.
    meet.total(13, 1, 0.5).total(14, 1, 0.0).total(5, 1, 3.0);
    const std::vector<TotalsRow> rows = sheet(kSlotMen);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].unit.trimmed(), QStringLiteral("5"));
    EXPECT_EQ(rows[1].unit.trimmed(), QStringLiteral("13"));
    EXPECT_EQ(totalsRanks(rows), QStringList({"1", "2"}));
}

TEST_F(PointTotalsSheetTest, EqualPointsFollowTheStoredTieCorrection) {
    // The corrections 2 for unit 13 and 1 for unit 14 reverse the order in which they are stored,
    // so 14 has to come first.
    meet.total(13, 2, 20, 0, 2).total(14, 2, 20, 0, 1).total(5, 2, 30);
    const std::vector<TotalsRow> rows = sheet(kSlotWomen);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].unit.trimmed(), QStringLiteral("14"));
    EXPECT_EQ(rows[2].unit.trimmed(), QStringLiteral("13"));
    // The correction settles only the order; both units keep rank 2.
    EXPECT_EQ(totalsRanks(rows), QStringList({"1", "2", "2"}));
}

TEST_F(PointTotalsSheetTest, ClassChoiceAndTickedClassesSelectTheirRows) {
    // Class 0 holds the stored totals, 10 and 9. Class 1 has 4 and 9, class 2 has 6 for unit 13
    // only.
    meet.total(13, 3, 10, 0).total(13, 3, 4, 1).total(13, 3, 6, 2).total(14, 3, 9, 0).total(14, 3, 9, 1);
    // One class: the rows of that class; "00" the totals over all classes.
    EXPECT_EQ(sheet(kSlotCombined, true, 1).size(), 2u);
    const std::vector<TotalsRow> all = sheet(kSlotCombined, true, 0);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(*all[0].points, 10);
    // Ticked: one row per unit with the sums over the ticked classes.
    const std::vector<TotalsRow> ticked = sheet(kSlotCombined, true, 0, {1, 2});
    ASSERT_EQ(ticked.size(), 2u);
    EXPECT_EQ(ticked[0].unit.trimmed(), QStringLiteral("13"));
    // 4 + 6 from classes 1 and 2. The class 0 row is left out of the sum, which would otherwise be
    // 20.
    EXPECT_DOUBLE_EQ(*ticked[0].points, 10.0);
    EXPECT_EQ(ticked[0].placings, 4);
    // Without classes every row of the key and sheet.
    EXPECT_EQ(sheet(kSlotCombined, false).size(), 5u);
}

TEST_F(PointTotalsSheetTest, NoRowsLeavesAnEmptySheetWithItsCaptions) {
    SpreadGrid grid;
    setupTotalsGrid(grid, UnitCaptions{});
    // Setup got empty captions, so the caption checked below was written by the fill, which has to
    // do so even without rows.
    fillTotalsGrid(grid, sheet(kSlotMen), subUnitCaptionSet(3), 1);
    EXPECT_EQ(grid.maxRows(), 0);
    EXPECT_EQ(grid.text(2, 0), QStringLiteral("団体番号"));
}
