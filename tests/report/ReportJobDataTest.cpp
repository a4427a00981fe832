/*
 * Checks the store that lets a report's counting pass hand its data to the drawing pass. Data is
 * kept under a text key within the current ReportJobScope and is found again only with the same
 * key and the same type. Taking it removes it, and it is gone once the scope ends.
 */
#include "report/ReportJobData.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ReportJobData, TheDrawingPassTakesWhatTheCountingPassKeptOnce) {
    ReportJobScope job;
    keepForDrawing(QStringLiteral("report|1,2"), std::vector<int>{1, 2});
    // A failed take must not use up the entry: after these two misses the matching take below
    // still succeeds.
    EXPECT_FALSE(takeKept<std::vector<int>>(QStringLiteral("report|1,3")));  // other inputs
    EXPECT_FALSE(takeKept<QString>(QStringLiteral("report|1,2")));           // another kind of data
    const std::optional<std::vector<int>> kept = takeKept<std::vector<int>>(QStringLiteral("report|1,2"));
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept, (std::vector<int>{1, 2}));
    EXPECT_FALSE(takeKept<std::vector<int>>(QStringLiteral("report|1,2")));
}

TEST(ReportJobData, NothingIsKeptOutsideAJobNorAfterIt) {
    // No scope is open yet, so this value is dropped rather than saved for the next job.
    keepForDrawing(QStringLiteral("k"), 1);
    {
        ReportJobScope job;
        EXPECT_FALSE(takeKept<int>(QStringLiteral("k")));
        keepForDrawing(QStringLiteral("k"), 2);
        {
            ReportJobScope inner;  // a job inside a job sees only its own data
            EXPECT_FALSE(takeKept<int>(QStringLiteral("k")));
        }
        // The inner scope has ended, and the outer job's value 2 is back untouched.
        EXPECT_EQ(takeKept<int>(QStringLiteral("k")), 2);
        // Left untaken on purpose, so that the next scope can show it does not inherit it.
        keepForDrawing(QStringLiteral("k"), 3);
    }
    ReportJobScope next;
    EXPECT_FALSE(takeKept<int>(QStringLiteral("k")));
}
