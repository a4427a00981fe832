// The page plan of the start list: how heats and alternates fill pages.
#include <gtest/gtest.h>

#include "reports/StartListLayout.h"

using namespace startlist;

namespace {

// Sets anyAlternateRow from the count, which suits individual events; relay below overrides it.
EventShape individual(Round r, int lanes, int heats, int alternates = 0) {
    EventShape e;
    e.round = r;
    e.lanes = lanes;
    e.heatCount = heats;
    e.alternates = alternates;
    e.anyAlternateRow = alternates > 0;
    return e;
}

// Takes anyRow apart from the count because the two can differ: alternates that belong only to
// heats not printed give a count of 0 with anyRow true, and the plan still has a page for them.
// The lanes are fixed at 8.
EventShape relay(Round r, int heats, int alternates, bool anyRow) {
    EventShape e = individual(r, 8, heats, alternates);
    e.relay = true;
    e.anyAlternateRow = anyRow;
    return e;
}

}  // namespace

TEST(StartListLayoutTest, PagesPerEvent) {
    // The expected page counts follow from the heats that fit on a page. In heats with 8 lanes
    // that is 6, so 13 heats fill 6 + 6 + 1, three pages. A semi-final takes 2 a page and a final
    // 1. A relay adds pages of 10 alternates, so one heat with 11 of them gives 1 + 2 = 3.
    struct Case {
        const char* what;
        EventShape event;
        qint32 first, last;
        size_t pages;
    } cases[] = {
        {"8 lanes, 13 heats: 6 a page", individual(Round::Heats, 8, 13), 1, 999, 3},
        {"6 lanes, 7 heats a page", individual(Round::TimedFinal, 6, 7), 1, 999, 1},
        {"10 lanes, 5 heats a page", individual(Round::TimedFinal, 10, 6), 1, 999, 2},
        {"semi-final of 2 heats shares a page", individual(Round::SemiFinal, 8, 2), 1, 999, 1},
        {"semi-final of 3 heats takes two pages", individual(Round::SemiFinal, 8, 3), 1, 999, 2},
        {"final of 2 heats takes two pages", individual(Round::Final, 8, 2), 1, 999, 2},
        {"relay: a page a heat and one for the alternates", relay(Round::Final, 3, 2, true), 1, 999, 4},
        {"relay without alternates", relay(Round::Final, 3, 0, false), 1, 999, 3},
        {"relay heats out of range keep the alternates page", relay(Round::Final, 2, 1, true), 3, 999, 1},
        {"relay alternates only in other heats: an empty page", relay(Round::Final, 1, 0, true), 1, 999, 2},
        {"eleven relay alternates go on to a second page", relay(Round::Final, 1, 11, true), 1, 999, 3},
        {"individual heats out of range yield nothing", individual(Round::Heats, 8, 2), 3, 999, 0},
        {"heat range 2-3 of 5", individual(Round::Final, 8, 5), 2, 3, 2},
        {"a final's alternates beyond the footer go on to a page", individual(Round::Final, 8, 1, 21), 1, 999, 2},
        {"twenty alternates still fit under an 8-lane final", individual(Round::Final, 8, 1, 20), 1, 999, 1},
    };
    // Each event is planned alone, so its count is not affected by the other cases.
    for (const auto& c : cases)
        EXPECT_EQ(planStartList({c.event}, c.first, c.last).size(), c.pages) << c.what;
}

TEST(StartListLayoutTest, HeatBlocksStackOnThePage) {
    const auto pages = planStartList({individual(Round::Heats, 8, 13)}, 1, 999);
    ASSERT_EQ(pages.size(), 3u);
    ASSERT_EQ(pages[0].blocks.size(), 6u);
    // Blocks lie 40 apart, from 0 for the first to 200 for the sixth; heat 7 then opens the next
    // page.
    for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(pages[0].blocks[i].offset, 40.0 * i);
    EXPECT_EQ(pages[1].blocks.front().heat, 7);
    ASSERT_EQ(pages[2].blocks.size(), 1u);
    EXPECT_EQ(pages[2].blocks[0].heat, 13);
    EXPECT_TRUE(pages[2].blocks[0].lastHeat);
}

TEST(StartListLayoutTest, AlternatesFollowTheLastPrintedHeat) {
    // A semi-final of four heats: the alternates follow heat 4, the second block of page 2.
    auto pages = planStartList({individual(Round::SemiFinal, 8, 4, 2)}, 1, 999);
    ASSERT_EQ(pages.size(), 2u);
    // A reference into pages, so it must not be used once pages is assigned again below.
    const Block& alt = pages[1].blocks.back();
    EXPECT_EQ(alt.kind, Block::IndividualAlternates);
    // Under a single 8-lane block the rule is at 119, as the final below shows. Heat 4 is the
    // second block, 40 further down, which gives 159; the first line follows 8 below the rule.
    EXPECT_DOUBLE_EQ(alt.ruleY, 159);
    EXPECT_DOUBLE_EQ(alt.firstLineY, 167);

    // Heats 1-2 of 3 in a final: after heat 2; a final without alternates still has its rule.
    pages = planStartList({individual(Round::Final, 8, 3)}, 1, 2);
    // Heat 3 is outside the range, so the alternates block goes with heat 2, the last one printed,
    // and not with the last heat of the event.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1].blocks[0].heat, 2);
    EXPECT_DOUBLE_EQ(pages[1].blocks.back().ruleY, 119);
    EXPECT_EQ(pages[1].blocks.back().alternateCount, 0);

    // Heats, timed finals and swim-offs never print alternates.
    for (Round r : {Round::Heats, Round::TimedFinal, Round::SwimOff})
        for (const Page& p : planStartList({individual(r, 8, 1, 3)}, 1, 999))
            for (const Block& b : p.blocks) EXPECT_EQ(b.kind, Block::Heat);
}

TEST(StartListLayoutTest, OverflowingAlternatesContinueOnANewPage) {
    // The lines start at 127 and are 8 apart, so the twentieth is at 279. The other two of the 22
    // move to a new page.
    auto pages = planStartList({individual(Round::Final, 8, 1, 22)}, 1, 999);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].blocks.back().alternateCount, 20);  // 127 … 279: the last ends at 283
    const Block& more = pages[1].blocks.at(0);
    // firstAlternate counts from 0: 20 means that the page starts with the twenty-first alternate.
    // A continued page has no rule, shown by ruleY 0, and its lines start at 55.
    EXPECT_EQ(more.firstAlternate, 20);
    EXPECT_EQ(more.alternateCount, 2);
    EXPECT_DOUBLE_EQ(more.ruleY, 0);
    EXPECT_DOUBLE_EQ(more.firstLineY, 55);

    pages = planStartList({relay(Round::Final, 1, 12, true)}, 1, 999);
    // Page 0 holds the relay heat; the 12 alternates then split into 10 and 2.
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[1].blocks[0].alternateCount, 10);
    EXPECT_EQ(pages[2].blocks[0].firstAlternate, 10);
    EXPECT_EQ(pages[2].blocks[0].alternateCount, 2);
}

// Trailing blanks must not matter. タイム決勝 and 準決勝 contain 決勝 but have rounds of their own, while
// Ａ決勝 and a text that is not known both give Final.
TEST(StartListLayoutTest, RoundTexts) {
    EXPECT_EQ(roundOf(QStringLiteral("予選  ")), Round::Heats);
    EXPECT_EQ(roundOf(QStringLiteral("タイム決勝")), Round::TimedFinal);
    EXPECT_EQ(roundOf(QStringLiteral("準決勝")), Round::SemiFinal);
    EXPECT_EQ(roundOf(QStringLiteral("スイムオフ")), Round::SwimOff);
    EXPECT_EQ(roundOf(QStringLiteral("Ａ決勝")), Round::Final);
    EXPECT_EQ(roundOf(QStringLiteral("何か")), Round::Final);
    // More lanes make a heat taller, so fewer fit: 10 with 4 lanes and 5 with 10 lanes.
    EXPECT_EQ(heatsPerPage(Round::Heats, 10), 5);
    EXPECT_EQ(heatsPerPage(Round::Heats, 4), 10);
    EXPECT_EQ(heatsPerPage(Round::TimedFinal, 7), 6);
}
