// The pages of the results by event: rows a page by line units and by millimetres,
// rules under every fifth row, one page for an event without rows.
#include <gtest/gtest.h>

#include "reports/EventResultLayout.h"
#include "reports/EventResultText.h"
#include "reports/ResultLines.h"

using namespace eventresult;

namespace {

std::vector<size_t> rowsPerPage(const std::vector<PlannedPage>& pages) {
    std::vector<size_t> out;
    for (const PlannedPage& p : pages) out.push_back(p.rows.size());
    return out;
}

PlannedEvent event(int rows, RowMeasure m, PageRules rules) {
    return {rules, std::vector<RowMeasure>(static_cast<size_t>(rows), m)};
}

}  // namespace

TEST(EventResultLayout, FiftyRowsOrTwentyFiveWithTheInformationLine) {
    const PageRules rules{50, 47, 287};
    EXPECT_EQ(rowsPerPage(planPages({event(51, {1, 4}, rules)})), (std::vector<size_t>{50, 1}));
    EXPECT_EQ(rowsPerPage(planPages({event(50, {1, 4}, rules)})), (std::vector<size_t>{50}));
    EXPECT_EQ(rowsPerPage(planPages({event(26, {2, 9}, rules)})), (std::vector<size_t>{25, 1}));

    // 4 mm apart, a rule under every fifth row pushing the next one down 1 mm.
    const std::vector<PlannedPage> pages = planPages({event(7, {1, 4}, rules)});
    const auto& r = pages[0].rows;
    EXPECT_DOUBLE_EQ(r[0].y, 47);
    EXPECT_DOUBLE_EQ(r[4].y, 63);
    EXPECT_TRUE(r[4].ruleAfter);
    EXPECT_FALSE(r[3].ruleAfter);
    EXPECT_DOUBLE_EQ(r[5].y, 68);
}

TEST(EventResultLayout, EveryEventStartsAPageAndAnEventWithoutRowsTakesOne) {
    const PageRules rules{50, 47, 287};
    const std::vector<PlannedPage> pages = planPages({event(3, {1, 4}, rules), event(0, {1, 4}, rules),
                                                      event(2, {1, 4}, rules)});
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].event, 0u);
    EXPECT_EQ(pages[1].event, 1u);
    EXPECT_TRUE(pages[1].rows.empty());
    EXPECT_EQ(pages[2].event, 2u);
    EXPECT_DOUBLE_EQ(pages[2].rows[0].y, 47);
}

TEST(EventResultLayout, LapCapacitiesByLineUnits) {
    // Capacity, extra lines e, row height 9 + 5e (individual) or 7 + 4e (relay), rows a page.
    struct Case {
        int capacity;
        int extra;
        bool relay;
        size_t rows;
    };
    const Case cases[] = {{52, 0, false, 25}, {52, 1, false, 16}, {48, 1, false, 15},
                          {48, 2, false, 11}, {62, 4, true, 10},  {62, 5, true, 8}};
    for (const Case& c : cases) {
        const double height = c.relay ? 7 + 4 * c.extra : 9 + 5 * c.extra;
        const PageRules rules{c.capacity - 2, 54, c.relay ? 290.0 : 287.0};
        const auto pages = planPages({event(static_cast<int>(c.rows) + 1, {c.extra + 2, height}, rules)});
        EXPECT_EQ(rowsPerPage(pages), (std::vector<size_t>{c.rows, 1})) << c.capacity << "/" << c.extra;
        // The last row of a full page ends above the footer.
        const PlacedRow& last = pages[0].rows.back();
        EXPECT_LE(last.y + last.height, rules.bottom);
    }
}

TEST(EventResultLayout, TallRowsStopAtTheFooterWhateverTheLineUnitsAllow) {
    // Relay rows without laps: 22 mm each, 2 line units of 60: the millimetres decide.
    const PageRules rules{60, 54, 290};
    const auto pages = planPages({event(12, {2, 22}, rules)});
    EXPECT_EQ(rowsPerPage(pages), (std::vector<size_t>{10, 2}));
    for (const PlacedRow& r : pages[0].rows) EXPECT_LE(r.y + r.height, 290);

    // Rows of differing heights (record-mark lines) fill by their own heights.
    std::vector<RowMeasure> rows(9, RowMeasure{6, 23});
    rows[0].height = 53;
    const auto mixed = planPages({{{60, 54, 290}, rows}});
    EXPECT_EQ(rowsPerPage(mixed), (std::vector<size_t>{8, 1}));
}

// "組/水路" right-justified to two places each, longer numbers as they are.
TEST(EventResultText, HeatAndLaneStandTwoPlacesEach) {
    const struct {
        qint32 heat, lane;
        const char* text;
    } cases[] = {{1, 4, " 1/ 4"}, {0, 0, " 0/ 0"}, {12, 10, "12/10"}, {99, 9, "99/ 9"}, {100, 1, "100/ 1"},
                 {-3, 2, "-3/ 2"}, {7, -12, " 7/-12"}};
    for (const auto& c : cases) {
        ResultRow row;
        row.heat = c.heat;
        row.lane = c.lane;
        EXPECT_EQ(heatLaneText(row), QString::fromUtf8(c.text)) << c.heat << '/' << c.lane;
    }
}
