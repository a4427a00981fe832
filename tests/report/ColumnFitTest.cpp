// Texts fitted to their columns in the report font as it really measures, and pages of rows.
#include <gtest/gtest.h>

#include "platform/print/RecordingTarget.h"
#include "report/ColumnFit.h"
#include "report/PageWindow.h"

TEST(ColumnFitTest, AFittedTextIsNeverWiderThanItsColumn) {
    RecordingTarget t(true);
    t.setFontName(QStringLiteral("ＭＳ ゴシック"));
    const QString texts[] = {
        QStringLiteral("とても長い地域団体の名前でございます"),
        QStringLiteral("ﾄﾃﾓﾅｶﾞｲﾁｲｷﾀﾞﾝﾀｲﾉﾅﾏｴﾃﾞｺﾞｻﾞｲﾏｽﾖ"),
        QStringLiteral("ABC水泳クラブ ｽｲﾐﾝｸﾞ 1234567890"),
        QStringLiteral("12:中央地区水泳協会"),
    };
    for (double points : {9.0, 10.0, 11.0}) {
        t.setFontSize(points);
        for (double width : {8.0, 20.0, 33.0, 42.0})
            for (const QString& text : texts) {
                const QString fitted = fitColumn(text, width, points);
                EXPECT_TRUE(text.startsWith(fitted)) << fitted.toStdString();
                EXPECT_LE(t.textWidth(fitted), width + 0.05)
                    << fitted.toStdString() << " in " << width << " mm at " << points << " pt";
            }
    }
    EXPECT_EQ(pagesOfRows(0, 50), 0);
    EXPECT_EQ(pagesOfRows(50, 50), 1);
    EXPECT_EQ(pagesOfRows(51, 50), 2);
    // A text that fits is left whole; a double-byte character cut in half is left out.
    EXPECT_EQ(fitColumn(QStringLiteral("団体1"), 33, 11), QStringLiteral("団体1"));
    EXPECT_EQ(fitColumn(QStringLiteral("あいう"), 3 * 1.94, 11), QStringLiteral("あ"));
    EXPECT_EQ(fitColumn(QStringLiteral("abc"), 0, 11), QString());
    // Cut to a number of bytes: trailing blanks dropped, never padded.
    EXPECT_EQ(fitColumn(QStringLiteral("東京都水泳協会"), 5), QStringLiteral("東京"));
    EXPECT_EQ(fitColumn(QStringLiteral("ｱｲ  "), 10), QStringLiteral("ｱｲ"));
    EXPECT_EQ(fitColumn(QStringLiteral("ab  cd"), 4), QStringLiteral("ab"));
}

TEST(ColumnFitTest, ALongTextIsPrintedSmallerDownToTheSmallestSize) {
    const QString key = QStringLiteral("東京都水泳協会     ００１");  // 25 bytes
    EXPECT_EQ(fittingFontSize(QStringLiteral("東京"), 39, 11, 7), 11);
    const double size = fittingFontSize(key, 39, 11, 7);
    EXPECT_LT(size, 11);
    EXPECT_EQ(fitColumn(key, 39, size), key) << "whole at the smaller size";
    RecordingTarget t(true);
    t.setFontName(QStringLiteral("ＭＳ ゴシック"));
    t.setFontSize(size);
    EXPECT_LE(t.textWidth(key), 39.05);
    EXPECT_EQ(fittingFontSize(key + key, 39, 11, 7), 7) << "never below the smallest";
}
