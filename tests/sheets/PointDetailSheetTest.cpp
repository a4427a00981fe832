// The point detail cross table: event columns by stroke and distance in code
// order, sums per cell, totals and ranks, events without a known programme row.
#include <gtest/gtest.h>

#include "SheetMeet.h"
#include "platform/grid/GridTestSupport.h"
#include "platform/grid/SpreadGrid.h"
#include "sheets/PointDetailSheet.h"
#include "sheets/Pointsub.h"

namespace {

// Follows points from a SheetMeet through readDetailSheet into a grid and compares the cell texts.
// The fixture registers four events; each test adds its own points, reads a DetailSheet and calls
// setupDetailGrid before fillDetailGrid. In the grid, columns 1 to 5 hold rank, unit code, unit
// name, total and tie correction, and the event columns start at 6. One test builds the
// DetailSheet by hand to get more codes than the four events can give.
class PointDetailSheetTest : public ::testing::Test {
protected:
    PointDetailSheetTest() {
        // Events 1 and 3 differ only in sex and share code 22, so they fall into one column. Event
        // 2 has code 13, and the stroke of event 4 has no code.
        meet.addEvent({.uid = 1, .sex = 1, .stroke = QStringLiteral("背泳ぎ"), .distance = QStringLiteral("  50m")});
        meet.addEvent({.uid = 2, .sex = 1, .stroke = QStringLiteral("自由形"), .distance = QStringLiteral(" 100m")});
        meet.addEvent({.uid = 3, .sex = 2, .stroke = QStringLiteral("背泳ぎ"), .distance = QStringLiteral("  50m")});
        meet.addEvent({.uid = 4, .sex = 1, .stroke = QStringLiteral("横泳ぎ"), .distance = QStringLiteral(" 100m")});
    }
    // An empty sex reads the combined sheet. The class number counts only when classes is true.
    DetailSheet read(const QString& sex, bool classes = false, int classNo = 0) {
        return readDetailSheet({QStringLiteral("11"), sex, classes, classNo});
    }
    SheetMeet meet;
};

}  // namespace

TEST_F(PointDetailSheetTest, CombinedSheetSumsEventsOfOneCodeAndRanksTotals) {
    // Unit 13 gets 12.5 and 2.5 under code 22, which makes 15.0 in one cell, and 5.0 under code
    // 13: a total of 20.0.
    meet.eventPoints(1, 13, 12.5, "1").eventPoints(3, 13, 2.5, "2").eventPoints(2, 13, 5, "1");
    meet.eventPoints(1, 14, 10, "1").eventPoints(2, 14, 10, "1").eventPoints(2, 5, -1, "1");
    // The 9 points of unit 12 come from event 4, which has no column, so they are missing from its
    // total of 6.0 too.
    meet.eventPoints(3, 12, 6, "2").eventPoints(4, 12, 9, "1");
    const DetailSheet sheet = read(QString());
    EXPECT_EQ(sheet.codes, std::vector<int>({13, 22}));
    EXPECT_EQ(sheet.unknownEvents, std::vector<int>({4}));

    SpreadGrid grid;
    setupDetailGrid(grid, UnitCaptions{});
    fillDetailGrid(grid, sheet, subUnitCaptionSet(1));
    ASSERT_EQ(grid.maxRows(), 3);  // 岩手 has no points, 千葉 only its known event
    auto row = [&](int r) {
        return QStringList{grid.text(1, r), grid.text(2, r).trimmed(), grid.text(3, r), grid.text(4, r),
                           grid.text(6, r), grid.text(7, r)}
            .join(u'|');
    };
    EXPECT_EQ(row(1), QStringLiteral("1|13|東京|20.0|5.0|15.0"));
    EXPECT_EQ(row(2), QStringLiteral("1|14|神奈川|20.0|10.0|10.0"));
    // Two units share rank 1, so the next rank is 3. A cell without points stays empty and does
    // not show 0.0.
    EXPECT_EQ(row(3), QStringLiteral("3|12|千葉|6.0||6.0"));
    EXPECT_EQ(grid.text(6, 0), subEventColTitle(13).value());
    EXPECT_EQ(grid.text(7, 0), subEventColTitle(22).value());
    EXPECT_FALSE(grid.colHidden(7));
    // Two codes fill columns 6 and 7; the event columns after them are hidden.
    EXPECT_TRUE(grid.colHidden(8));
    EXPECT_TRUE(grid.colHidden(33));
    EXPECT_EQ(grid.text(2, 0), QStringLiteral("加盟団体番号"));
}

TEST_F(PointDetailSheetTest, SexSheetsAndClassesSelectTheirRows) {
    meet.eventPoints(1, 13, 4, "1", 1).eventPoints(3, 14, 3, "2", 2).eventPoints(2, 5, 2, "1", 2);
    EXPECT_EQ(read(QStringLiteral("1")).rows.size(), 2u);
    EXPECT_EQ(read(QStringLiteral("2")).rows.size(), 1u);
    const DetailSheet classTwo = read(QString(), true, 2);
    ASSERT_EQ(classTwo.rows.size(), 2u);
    // Unit 14 has 3 points and unit 5 has 2, so 14 comes first.
    EXPECT_EQ(classTwo.rows[0].unit.trimmed(), QStringLiteral("14"));
    // Class 0 selects every class, and with classes switched off the number 2 is ignored; both
    // give all three rows.
    EXPECT_EQ(read(QString(), true, 0).rows.size(), 3u);
    EXPECT_EQ(read(QString(), false, 2).rows.size(), 3u);
}

TEST_F(PointDetailSheetTest, MoreCodesThanColumnsWidenTheGrid) {
    DetailSheet sheet;
    DetailRow row;
    row.unit = SheetMeet::unit(13);
    // Gives the 32 codes 11 to 18, 21 to 28, 31 to 38 and 41 to 48. The total is kept in step by
    // hand, since readDetailSheet is not used here.
    for (int tens = 1; tens <= 4; ++tens)
        for (int units = 1; units <= 8; ++units) {
            sheet.codes.push_back(tens * 10 + units);
            row.points[tens * 10 + units] = 1;
            row.total += 1;
        }
    sheet.rows.push_back(row);
    SpreadGrid grid;
    setupDetailGrid(grid, UnitCaptions{});
    fillDetailGrid(grid, sheet, UnitCaptions{});
    EXPECT_EQ(grid.maxCols(), 5 + 32);
    EXPECT_EQ(grid.text(5 + 32, 1), QStringLiteral("1.0"));
    EXPECT_EQ(grid.text(5 + 32, 0), subEventColTitle(48).value());
    EXPECT_EQ(grid.text(4, 1), QStringLiteral("32.0"));
}

TEST_F(PointDetailSheetTest, ResortOrdersEqualTotalsByTheTieCorrectionAsANumber) {
    meet.eventPoints(1, 13, 5, "1").eventPoints(1, 14, 5, "1").eventPoints(1, 5, 5, "1").eventPoints(1, 12, 9, "1");
    SpreadGrid grid;
    setupDetailGrid(grid, UnitCaptions{});
    fillDetailGrid(grid, read(QString()), UnitCaptions{});
    ASSERT_EQ(grid.maxRows(), 4);
    // Built: by total, then unit code as text (" 5" before "13").
    EXPECT_EQ(grid.text(2, 2).trimmed(), QStringLiteral("5"));
    EXPECT_EQ(grid.text(2, 3).trimmed(), QStringLiteral("13"));
    // As numbers the corrections order the units 14, 13, 5. Compared as text, "10" would come
    // before "2" and put 5 ahead of 13.
    grid.setText(5, 2, QStringLiteral("10"));  // 5
    grid.setText(5, 3, QStringLiteral("2"));   // 13
    grid.setText(5, 4, QStringLiteral("1"));   // 14
    resortDetailGrid(grid);
    EXPECT_EQ(grid.text(2, 1).trimmed(), QStringLiteral("12"));
    EXPECT_EQ(grid.text(2, 2).trimmed(), QStringLiteral("14"));
    EXPECT_EQ(grid.text(2, 3).trimmed(), QStringLiteral("13"));
    EXPECT_EQ(grid.text(2, 4).trimmed(), QStringLiteral("5"));
    // The correction settles only the order: the three equal totals all keep rank 2.
    EXPECT_EQ(grid.text(1, 4), QStringLiteral("2"));
}

TEST_F(PointDetailSheetTest, TheTotalFollowsItsEventCellsAndTheCaptionRowHoldsTheTitles) {
    meet.eventPoints(1, 13, 12.5, "1").eventPoints(2, 13, 5, "1").eventPoints(2, 14, 4, "1");
    SpreadGrid grid;
    setupDetailGrid(grid, UnitCaptions{});
    fillDetailGrid(grid, read(QString()), UnitCaptions{});
    ASSERT_EQ(grid.text(4, 1), QStringLiteral("17.5"));
    ASSERT_EQ(grid.text(7, 1), QStringLiteral("12.5"));

    gridtest::showGrid(grid);
    gridtest::typeIntoCell(grid, 7, 1, QStringLiteral("2.5"));
    ASSERT_EQ(grid.text(7, 1), QStringLiteral("2.5"));
    // 5.0 in column 6 and the new 2.5 in column 7 make 7.5.
    EXPECT_EQ(grid.text(4, 1), QStringLiteral("7.5"));
    grid.clearRange(6, 1, 7, 1);
    // A row whose event cells are all cleared shows a total of 0.0, not an empty cell.
    EXPECT_EQ(grid.text(4, 1), QStringLiteral("0.0"));
    EXPECT_EQ(grid.text(4, 2), QStringLiteral("4.0")) << "other rows keep their totals";

    // The caption row is 85 points high, room for the longest vertical title.
    EXPECT_EQ(grid.rowHeight(0), qRound(85 * grid.logicalDpiY() / 72.0));
    const qsizetype lines = subEventColTitle(13)->split(QStringLiteral("\r\n")).size();
    EXPECT_GE(grid.rowHeight(0), lines * grid.view()->horizontalHeader()->fontMetrics().height());
    // Header sections count from 0, so section 5 is column 6, the first event column. Its title is
    // stored with CR LF breaks, but the CR must not reach the display.
    EXPECT_FALSE(grid.model()->headerData(5, Qt::Horizontal, Qt::DisplayRole).toString().contains(u'\r'));
}
