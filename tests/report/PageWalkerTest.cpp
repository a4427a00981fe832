// One walk decides the page breaks for counting, printing and the preview page.
#include <gtest/gtest.h>

#include "platform/print/CountingTarget.h"
#include "platform/print/RecordingTarget.h"
#include "report/PageWalker.h"

namespace {

// Walks blocks of the given heights (a negative height forces a page break before a
// block of that size) and draws each drawn block's number.
qint32 walk(ReportTarget& t, const std::vector<double>& heights, qint32 first, qint32 last, bool countOnly) {
    PageWalker w(t, first, last, countOnly, 20, 100);
    for (size_t i = 0; i < heights.size(); ++i) {
        const double h = heights[i];
        if (w.place(std::abs(h), h < 0)) t.textAt(0, w.y(), QString::number(i));
    }
    return w.pageCount();
}

}  // namespace

TEST(PageWalker, CountingAndDrawingAgree) {
    const std::vector<std::vector<double>> layouts = {
        {10},
        std::vector<double>(8, 10),            // exactly one full page
        std::vector<double>(9, 10),            // one block onto page 2
        {30, 30, 30, 30, 30, 30},              // 2 per... 80 mm body: 2 blocks a page
        {10, -10, 10, -10, -10},               // forced breaks
        {-10, 10},                             // a forced break on an empty page is none
        {200, 10},                             // a block taller than the body gets a page
    };
    for (const auto& layout : layouts) {
        CountingTarget counter;
        const qint32 counted = walk(counter, layout, 1, 1, true);
        EXPECT_EQ(counter.pagesDrawn(), 0) << "the counting pass draws nothing";
        RecordingTarget printer;
        const qint32 total = walk(printer, layout, 1, counted, false);
        printer.endDoc();
        EXPECT_EQ(total, counted);
        EXPECT_EQ(printer.pagesDrawn(), counted);
        size_t drawn = printer.texts().size();
        EXPECT_EQ(drawn, layout.size());
    }
}

TEST(PageWalker, ExpectedBreaks) {
    RecordingTarget t;
    EXPECT_EQ(walk(t, {30, 30, 30, 30, 30}, 1, 9, false), 3);
    EXPECT_EQ(t.textsOfPage(1), (QStringList{"0", "1"}));
    EXPECT_EQ(t.textsOfPage(3), (QStringList{"4"}));
    EXPECT_DOUBLE_EQ(t.texts()[1].y, 50);
    EXPECT_DOUBLE_EQ(t.texts()[2].y, 20);
}

TEST(PageWalker, PreviewDrawsOnlyTheAskedPageAndStillCountsAll) {
    const std::vector<double> layout(25, 10);  // 8 a page: 4 pages
    for (qint32 page = 1; page <= 4; ++page) {
        RecordingTarget preview(false);
        EXPECT_EQ(walk(preview, layout, page, page, false), 4);
        EXPECT_EQ(preview.pagesDrawn(), 1);
        const QString firstBlock = QString::number((page - 1) * 8);
        ASSERT_FALSE(preview.texts().empty());
        EXPECT_EQ(preview.texts().front().text, firstBlock);
        EXPECT_DOUBLE_EQ(preview.texts().front().y, 20);
    }
    // A window of several pages on the preview still draws its first page only.
    RecordingTarget preview(false);
    walk(preview, layout, 2, 4, false);
    EXPECT_EQ(preview.texts().size(), 8u);
}

TEST(PageWalker, PrinterWindowDrawsItsPagesWithoutLeadingPages) {
    RecordingTarget printer;
    walk(printer, std::vector<double>(25, 10), 2, 3, false);
    printer.endDoc();
    EXPECT_EQ(printer.pagesDrawn(), 2);
    EXPECT_EQ(printer.textsOfPage(1).first(), QStringLiteral("8"));
    EXPECT_EQ(printer.textsOfPage(2).last(), QStringLiteral("23"));
}
