// The layouts of the programme-form sheets, before anything is drawn: block heights,
// the page grid of the continuous sheets (runs, column splits, relay rows, start heat)
// and the pages of the by-event sheets, with the worked examples of the sheets.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <tuple>

#include "reports/ProgrammeLayout.h"

using namespace programme;

namespace {

ContinuousEvent ind(int heats) { return {false, heats}; }
ContinuousEvent relay(int heats) { return {true, heats}; }

// (event, heat) -> (page, column, row)
using Slot = std::tuple<int, int, int>;
std::map<std::pair<int, int>, Slot> slotsOf(const ContinuousLayout& layout) {
    std::map<std::pair<int, int>, Slot> slots;
    for (const ContinuousBlock& b : layout.blocks) slots[{b.event, b.heat}] = {b.page, b.column, b.row};
    return slots;
}

}  // namespace

TEST(ProgrammeLayoutTest, BlockHeightsFollowTheLargestLaneCountOfTheMeet) {
    struct Case {
        int k;
        bool records;
        int lanes;
        int height;
        int top;
        double pitch;
    } cases[] = {
        {8, true, 8, 66, 8, 4.5},   {8, false, 8, 63, 8, 4.5},   {10, true, 8, 52, 3, 4.0},
        {10, false, 8, 52, 3, 4.0}, {12, true, 8, 48, 3, 3.8},   {12, false, 8, 48, 3, 4.0},
        {8, true, 10, 72, 8, 4.5},  {8, false, 10, 69, 8, 4.5}, {10, false, 10, 58, 3, 4.0},
    };
    for (const Case& c : cases) {
        const auto g = continuousGeometry(c.k, c.records, c.lanes);
        ASSERT_TRUE(g);
        EXPECT_EQ(g->blockHeight, c.height) << c.k << " " << c.records << " " << c.lanes;
        EXPECT_EQ(g->topMargin, c.top);
        EXPECT_DOUBLE_EQ(g->lanePitch, c.pitch);
        EXPECT_EQ(g->titleBand, c.records ? 13 : 10);
        EXPECT_EQ(g->rowsPerPage, c.k / 2);
    }
    // Six rows of 12 heats a page with 8 lanes fit: 3 + 6 x 48 = 291 mm.
    const auto twelve = continuousGeometry(12, false, 8);
    EXPECT_EQ(twelve->y0(6), 291);
    EXPECT_FALSE(continuousGeometry(9, false, 8));

    EXPECT_TRUE(refusesTwelveHeats(12, 9));
    EXPECT_TRUE(refusesTwelveHeats(12, 10));
    EXPECT_FALSE(refusesTwelveHeats(12, 8));
    EXPECT_FALSE(refusesTwelveHeats(10, 10));
}

TEST(ProgrammeLayoutTest, TheWorkedPositionOfALaneInTheRightColumn) {
    // 8 heats a page without new-record lines, 8 lanes: column 1, row 2 has its origin at
    // (107, 134) and lane 3 at 158.5; with 3.8 mm a lane 7 lies 26.6 mm below the caption.
    const auto g = continuousGeometry(8, false, 8);
    EXPECT_DOUBLE_EQ(g->x0(1), 107);
    EXPECT_DOUBLE_EQ(g->y0(2), 134);
    EXPECT_DOUBLE_EQ(g->laneY(2, 3), 158.5);
    const auto r = continuousGeometry(12, true, 8);
    EXPECT_NEAR(r->laneY(0, 7) - r->captionY(0), 26.6, 1e-9);
}

TEST(ProgrammeLayoutTest, AnIndividualRunAndARelayShareThePagesAsCounted) {
    // 3 heats, a relay of 2 heats, 5 heats with 8 a page: 3 -> 4 + 4 = 8 + 5 = 13 slots, 2 pages.
    const std::vector<ContinuousEvent> events{ind(3), relay(2), ind(5)};
    EXPECT_EQ(countContinuousPages(events, 8, 0), 2);
    const ContinuousLayout layout = layoutContinuous(events, 8, 0);
    EXPECT_EQ(layout.pageCount, 2);
    const auto s = slotsOf(layout);
    EXPECT_EQ(s.at({0, 1}), Slot(1, 0, 0));
    EXPECT_EQ(s.at({0, 2}), Slot(1, 0, 1));
    EXPECT_EQ(s.at({0, 3}), Slot(1, 1, 0));
    EXPECT_EQ(s.at({1, 1}), Slot(1, 0, 2));
    EXPECT_EQ(s.at({1, 2}), Slot(1, 0, 3));
    EXPECT_EQ(s.at({2, 1}), Slot(2, 0, 0));
    EXPECT_EQ(s.at({2, 2}), Slot(2, 0, 1));
    EXPECT_EQ(s.at({2, 3}), Slot(2, 0, 2));
    EXPECT_EQ(s.at({2, 4}), Slot(2, 1, 0));
    EXPECT_EQ(s.at({2, 5}), Slot(2, 1, 1));
}

TEST(ProgrammeLayoutTest, ARelayAfterARunThatFillsSevenSlotsBeginsTheNextPage) {
    const std::vector<ContinuousEvent> events{ind(7), relay(1)};
    EXPECT_EQ(countContinuousPages(events, 8, 0), 2);  // 7 -> 8 + 2 = 10 slots
    const ContinuousLayout layout = layoutContinuous(events, 8, 0);
    EXPECT_EQ(layout.pageCount, 2);
    const auto s = slotsOf(layout);
    for (int h = 1; h <= 4; ++h) EXPECT_EQ(s.at({0, h}), Slot(1, 0, h - 1));
    for (int h = 5; h <= 7; ++h) EXPECT_EQ(s.at({0, h}), Slot(1, 1, h - 5));
    EXPECT_EQ(s.at({1, 1}), Slot(2, 0, 0));
}

TEST(ProgrammeLayoutTest, ALongRunFillsEachPageAndSplitsItsRestOnTheLast) {
    const ContinuousLayout layout = layoutContinuous({ind(11)}, 8, 0);
    EXPECT_EQ(layout.pageCount, 2);
    const auto s = slotsOf(layout);
    for (int h = 1; h <= 4; ++h) EXPECT_EQ(s.at({0, h}), Slot(1, 0, h - 1));
    for (int h = 5; h <= 8; ++h) EXPECT_EQ(s.at({0, h}), Slot(1, 1, h - 5));
    EXPECT_EQ(s.at({0, 9}), Slot(2, 0, 0));
    EXPECT_EQ(s.at({0, 10}), Slot(2, 0, 1));
    EXPECT_EQ(s.at({0, 11}), Slot(2, 1, 0));
    // The event title stands at heat 1 and again at the first block of page 2.
    for (const ContinuousBlock& b : layout.blocks) EXPECT_EQ(b.title, b.heat == 1 || b.heat == 9) << b.heat;
}

TEST(ProgrammeLayoutTest, ConsecutiveIndividualEventsShareOneRun) {
    const ContinuousLayout layout = layoutContinuous({ind(3), ind(2)}, 8, 0);
    const auto s = slotsOf(layout);
    EXPECT_EQ(s.at({0, 1}), Slot(1, 0, 0));
    EXPECT_EQ(s.at({0, 2}), Slot(1, 0, 1));
    EXPECT_EQ(s.at({0, 3}), Slot(1, 0, 2));
    EXPECT_EQ(s.at({1, 1}), Slot(1, 1, 0));
    EXPECT_EQ(s.at({1, 2}), Slot(1, 1, 1));
    ASSERT_EQ(layout.blocks.size(), 5u);
    EXPECT_TRUE(layout.blocks[3].title);  // the second event's title over its heat 1, right column
    EXPECT_FALSE(layout.blocks[4].title);
}

TEST(ProgrammeLayoutTest, TheStartHeatAppliesToTheFirstEventOnly) {
    // Start heat 3 of 5: heats 3 to 5, three slots; the title is drawn over heat 3, the
    // first block of the page.
    ContinuousLayout layout = layoutContinuous({ind(5), ind(2)}, 8, 3);
    ASSERT_EQ(layout.blocks.size(), 5u);
    EXPECT_EQ(layout.blocks[0].heat, 3);
    EXPECT_TRUE(layout.blocks[0].title);
    EXPECT_EQ(layout.blocks[3].event, 1);
    EXPECT_EQ(layout.blocks[3].heat, 1);
    EXPECT_EQ(countContinuousPages({ind(5)}, 8, 3), 1);

    // Start heat 6 of 5: nothing of that event; the sheet begins with the next at heat 1.
    layout = layoutContinuous({ind(5), ind(2)}, 8, 6);
    ASSERT_EQ(layout.blocks.size(), 2u);
    EXPECT_EQ(layout.blocks[0].event, 1);
    EXPECT_EQ(layout.blocks[0].heat, 1);
    EXPECT_EQ(countContinuousPages({ind(5), ind(2)}, 8, 6), 1);

    // A relay first event counts two slots a heat from the start heat on: 4 heats from 2.
    EXPECT_EQ(countContinuousPages({relay(4)}, 8, 2), 1);
    EXPECT_EQ(countContinuousPages({relay(6)}, 8, 2), 2);
    layout = layoutContinuous({relay(6)}, 8, 2);
    EXPECT_EQ(layout.pageCount, 2);
    EXPECT_EQ(layout.blocks.front().heat, 2);
}

TEST(ProgrammeLayoutTest, ARelayWithoutHeatsEndsTheRowAsTheCountAssumes) {
    // 3 heats, an unseeded relay, 5 heats: counted as 3 -> 4 + 5 = 9 slots, 2 pages. The
    // slot beside heat 3 stays empty and the next run starts below it in both columns.
    const std::vector<ContinuousEvent> events{ind(3), relay(0), ind(5)};
    EXPECT_EQ(countContinuousPages(events, 8, 0), 2);
    const ContinuousLayout layout = layoutContinuous(events, 8, 0);
    EXPECT_EQ(layout.pageCount, 2);
    const auto s = slotsOf(layout);
    EXPECT_EQ(s.at({0, 3}), Slot(1, 1, 0));
    EXPECT_EQ(s.at({2, 1}), Slot(1, 0, 2));
    EXPECT_EQ(s.at({2, 2}), Slot(1, 0, 3));
    EXPECT_EQ(s.at({2, 3}), Slot(1, 1, 2));
    EXPECT_EQ(s.at({2, 4}), Slot(1, 1, 3));
    EXPECT_EQ(s.at({2, 5}), Slot(2, 0, 0));
}

TEST(ProgrammeLayoutTest, NoSelectionOrNoHeatsGivesNoPage) {
    EXPECT_EQ(layoutContinuous({}, 8, 0).pageCount, 0);
    EXPECT_EQ(layoutContinuous({ind(0), relay(0)}, 8, 0).pageCount, 0);
    EXPECT_EQ(countContinuousPages({ind(0), relay(0)}, 8, 0), 0);
}

// Every selection: the page count is the count of the sheet, every page holds a block,
// no two blocks share a slot, every block lies inside the page grid, and every page
// begins with an event title.
TEST(ProgrammeLayoutTest, EverySelectionPlacesItsBlocksInsideThePagesItCounts) {
    std::mt19937 random(47);
    for (int round = 0; round < 3000; ++round) {
        const int k = 8 + 2 * static_cast<int>(random() % 3);
        std::vector<ContinuousEvent> events(1 + random() % 8);
        for (ContinuousEvent& e : events) {
            e.relay = random() % 3 == 0;
            e.heats = static_cast<int>(random() % 12);
        }
        const int start = random() % 4 == 0 ? static_cast<int>(random() % 6) : 0;
        const ContinuousLayout layout = layoutContinuous(events, k, start);
        ASSERT_EQ(layout.pageCount, countContinuousPages(events, k, start)) << round;
        std::set<std::tuple<int, int, int>> used;
        std::set<int> pages;
        int lastPage = 0;
        for (const ContinuousBlock& b : layout.blocks) {
            ASSERT_GE(b.page, lastPage);
            ASSERT_GE(b.row, 0);
            ASSERT_LT(b.row, k / 2) << round;
            const bool isRelay = events[static_cast<size_t>(b.event)].relay;
            if (isRelay) ASSERT_EQ(b.column, 0);
            for (int c = b.column; c <= (isRelay ? 1 : b.column); ++c)
                ASSERT_TRUE(used.insert({b.page, c, b.row}).second) << round;
            if (b.page != lastPage) ASSERT_TRUE(b.title);
            pages.insert(b.page);
            lastPage = b.page;
        }
        ASSERT_EQ(static_cast<int>(pages.size()), layout.pageCount) << round;
    }
}

// ---- By-event layout ----

TEST(ProgrammeLayoutTest, ByEventMeasures) {
    struct Case {
        int p;
        double pitch, gap;
        int top;
    } cases[] = {{8, 5.0, 8, 19}, {10, 4.2, 6, 19}, {12, 3.6, 4, 23}};
    for (const Case& c : cases) {
        const auto g = byEventGeometry(c.p);
        ASSERT_TRUE(g);
        EXPECT_DOUBLE_EQ(g->lanePitch, c.pitch);
        EXPECT_DOUBLE_EQ(g->blockGap, c.gap);
        EXPECT_EQ(g->columnTop, c.top);
    }
    EXPECT_FALSE(byEventGeometry(6));
}

TEST(ProgrammeLayoutTest, EveryEventBeginsOnAPageOfItsOwn) {
    const auto g = *byEventGeometry(8);
    const auto pages = layoutByEvent({{false, false, 3, 8}, {false, false, 1, 8}}, g);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].event, 0);
    EXPECT_EQ(pages[1].event, 1);
    EXPECT_EQ(pages[1].blocks.front().page, 2);
    EXPECT_DOUBLE_EQ(pages[1].blocks.front().yc, 27);
}

TEST(ProgrammeLayoutTest, HeatsOfHeatsStandInTwoColumns) {
    const auto g = *byEventGeometry(8);
    // Nine heats: eight on page 1, four in each column; heat 9 alone at the top of page 2.
    auto pages = layoutByEvent({{false, false, 9, 8}}, g);
    ASSERT_EQ(pages.size(), 2u);
    ASSERT_EQ(pages[0].blocks.size(), 8u);
    const double height = 8 + 5 + 8 * 5.0;  // gap, caption, lanes
    for (int i = 0; i < 8; ++i) {
        const ByEventBlock& b = pages[0].blocks[static_cast<size_t>(i)];
        EXPECT_EQ(b.heat, i + 1);
        EXPECT_DOUBLE_EQ(b.x0, i < 4 ? 5 : 107);
        EXPECT_DOUBLE_EQ(b.yc, 19 + (i % 4) * height + 8);
    }
    ASSERT_EQ(pages[1].blocks.size(), 1u);
    EXPECT_EQ(pages[1].blocks[0].heat, 9);
    EXPECT_DOUBLE_EQ(pages[1].blocks[0].x0, 5);
    EXPECT_DOUBLE_EQ(pages[1].blocks[0].yc, 27);

    // Five heats: 1 to 3 left, 4 and 5 right, both columns from the column top.
    pages = layoutByEvent({{false, false, 5, 8}}, g);
    ASSERT_EQ(pages[0].blocks.size(), 5u);
    EXPECT_DOUBLE_EQ(pages[0].blocks[2].x0, 5);
    EXPECT_DOUBLE_EQ(pages[0].blocks[3].x0, 107);
    EXPECT_DOUBLE_EQ(pages[0].blocks[3].yc, 27);
    EXPECT_DOUBLE_EQ(pages[0].blocks[4].yc, 27 + height);
}

TEST(ProgrammeLayoutTest, RelayAndFinalHeatsStackAtFullWidth) {
    const auto g = *byEventGeometry(8);
    // A relay of 5 heats: pages of 4 and 1, all at x 5 down the page.
    auto pages = layoutByEvent({{true, false, 5, 8}}, g);
    ASSERT_EQ(pages.size(), 2u);
    ASSERT_EQ(pages[0].blocks.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(pages[0].blocks[i].x0, 5);
        EXPECT_DOUBLE_EQ(pages[0].blocks[i].yc, 27 + static_cast<double>(i) * 53);
    }
    EXPECT_EQ(pages[1].blocks.size(), 1u);
    // A final of 2 heats stacks both at x 5.
    pages = layoutByEvent({{false, true, 2, 8}}, g);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_DOUBLE_EQ(pages[0].blocks[1].x0, 5);
    EXPECT_DOUBLE_EQ(pages[0].blocks[1].yc, 27 + 53);
    // A full-width event of 5 heats takes half the heats a page, so its column fits.
    EXPECT_EQ(layoutByEvent({{false, true, 5, 8}}, g).size(), 2u);
}

TEST(ProgrammeLayoutTest, ByEventBlocksStayOnThePageInEveryLayout) {
    for (int p : {8, 10, 12}) {
        const auto g = *byEventGeometry(p);
        for (const ByEventEvent& e :
             {ByEventEvent{false, false, 30, 10}, ByEventEvent{true, false, 30, 10}, ByEventEvent{false, true, 30, 10}}) {
            for (const ByEventPage& page : layoutByEvent({e}, g))
                for (const ByEventBlock& b : page.blocks) {
                    // The last lane's underline: caption + 5 + 9 pitches + 3.5, inside the outer frame.
                    EXPECT_LE(b.yc + 5 + 9 * g.lanePitch + 3.5, 294) << p;
                }
        }
    }
    EXPECT_TRUE(layoutByEvent({{false, false, 0, 8}}, *byEventGeometry(8)).empty());
}
