// The printed import error list: pages of 50 lines, each with its title and column
// heading, at the places the printer object gave them in twips.
#include <gtest/gtest.h>

#include "exchange/ImportErrorPrint.h"
#include "platform/print/RecordingTarget.h"

namespace {

double mm(int twips) { return 5.0 + twips * 25.4 / 1440.0; }

// The number stands right-aligned in ten places after one blank. The position check below cuts it
// out again with mid(1, 10), so both must change together.
QStringList lines(int n) {
    QStringList out;
    for (int i = 1; i <= n; ++i) out << QStringLiteral(" %1          0     %2行目、カンマがありません").arg(i, 10).arg(i);
    return out;
}

TEST(ImportErrorPrint, A120LineListPrintsOnThreePagesOf50And50And20WithTitleAndHeadingOnEach) {
    RecordingTarget target;
    EXPECT_EQ(ERR_Print(target, QStringLiteral("ＣＳＶ選手取り込み"), lines(120)), 3);
    EXPECT_TRUE(target.ended());
    EXPECT_EQ(target.pagesDrawn(), 3);
    const int perPage[] = {50, 50, 20};
    for (int page = 1; page <= 3; ++page) {
        QStringList texts = target.textsOfPage(page);
        ASSERT_EQ(texts.size(), perPage[page - 1] + 2) << "page " << page;
        EXPECT_EQ(texts[0], QStringLiteral("ＣＳＶ選手取り込みエラーリスト"));
        EXPECT_TRUE(texts[1].startsWith(QStringLiteral("元Ｎｏ    新Ｎｏ        内容")));
        EXPECT_EQ(texts[2], lines(120)[(page - 1) * 50]);
    }
    // Each text is sorted by its wording into title, heading or list line, because the three
    // differ in place and font.
    for (const RecordingTarget::Text& t : target.texts()) {
        if (t.text.endsWith(QStringLiteral("エラーリスト"))) {
            EXPECT_NEAR(t.x, mm(2000), 1e-6);
            EXPECT_NEAR(t.y, mm(700), 1e-6);
            EXPECT_TRUE(t.bold);
            EXPECT_EQ(t.fontSize, 20);
            EXPECT_EQ(t.fontName, QStringLiteral("ＭＳ 明朝"));
        } else if (t.text.startsWith(QStringLiteral("元Ｎｏ"))) {
            EXPECT_NEAR(t.x, mm(900), 1e-6);
            EXPECT_NEAR(t.y, mm(1200), 1e-6);
            EXPECT_TRUE(t.underline);
            EXPECT_FALSE(t.bold);
            EXPECT_EQ(t.fontSize, 12);
        } else {
            const int k = (t.text.mid(1, 10).trimmed().toInt() - 1) % 50;
            EXPECT_NEAR(t.x, mm(1), 1e-6);
            EXPECT_NEAR(t.y, mm(1500 + 250 * k), 1e-6) << t.text.toStdString();
            EXPECT_FALSE(t.underline);
            EXPECT_FALSE(t.bold);
            EXPECT_EQ(t.fontSize, 11);
        }
    }
    // The last line of a full page stays above the bottom of the page.
    EXPECT_LT(mm(1500 + 250 * 49) + 6, 297.0);
}

// The boundary case: a list that just fills a page must not start an empty second one.
TEST(ImportErrorPrint, FiftyLinesMakeOnePage) {
    RecordingTarget target;
    EXPECT_EQ(ERR_Print(target, QStringLiteral("ＳＣＭ選手取り込み"), lines(50)), 1);
    EXPECT_EQ(target.pagesDrawn(), 1);
}

}  // namespace
