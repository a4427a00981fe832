// The drawing interface as the reports use it, checked on the recording target.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>

#include "platform/print/CountingTarget.h"
#include "platform/print/RecordingTarget.h"

TEST(ReportTarget, PrintMovesToTheNextLineAndPrintOnStaysOnTheLine) {
    RecordingTarget t;
    t.setFontSize(10);
    t.setPosition(20, 30);
    t.printOn(QStringLiteral("氏名"));
    const double afterName = t.currentX();
    // printOn leaves the position at the right end of the text, so the next text continues there
    // without a gap.
    EXPECT_NEAR(afterName, 20 + t.textWidth(QStringLiteral("氏名")), 1e-9);
    EXPECT_DOUBLE_EQ(t.currentY(), 30);
    t.print(QStringLiteral("ABC"));
    // print draws at the current position first and moves afterwards: x goes back to 0, not to the
    // 20 where the line began, and y goes down by one text height.
    EXPECT_DOUBLE_EQ(t.currentX(), 0);
    EXPECT_NEAR(t.currentY(), 30 + t.textHeight(), 1e-9);

    ASSERT_EQ(t.texts().size(), 2u);
    EXPECT_DOUBLE_EQ(t.texts()[0].x, 20);
    EXPECT_DOUBLE_EQ(t.texts()[0].y, 30);
    EXPECT_NEAR(t.texts()[1].x, afterName, 1e-9);
    EXPECT_EQ(t.texts()[1].fontSize, 10);
}

TEST(ReportTarget, PositionAfterATextIsMeasuredInTheTextsOwnFont) {
    RecordingTarget t;
    t.setFontSize(10);
    const double small = t.textWidth(QStringLiteral("記録"));
    t.setFontSize(20);
    const double large = t.textWidth(QStringLiteral("記録"));
    ASSERT_GT(large, small);

    t.setFontSize(10);
    t.setPosition(20, 30);
    t.printOn(QStringLiteral("記録"));
    t.setFontSize(20);  // changed before the position is used
    t.printOn(QStringLiteral("記録"));
    // Each text counts with the width of its own size: 20 + small after the first, then + large.
    // Measuring the first one with the size set later would give 20 + large + large.
    EXPECT_NEAR(t.currentX(), 20 + small + large, 1e-9);
    ASSERT_EQ(t.texts().size(), 2u);
    EXPECT_NEAR(t.texts()[1].x, 20 + small, 1e-9);

    t.textAt(50, 40, QStringLiteral("記録"));
    t.setCurrentX(5);  // a position set afterwards replaces the one after the text
    EXPECT_DOUBLE_EQ(t.currentX(), 5);
    t.printOn(QStringLiteral("記録"));
    // A line moves the position as well, to its end point at 0 + 7. That replaces the position
    // left by the text printed just before.
    t.line(0, 0, 7, 0);
    EXPECT_DOUBLE_EQ(t.currentX(), 7);
}

TEST(ReportTarget, TextCarriesTheFontItWasDrawnWith) {
    RecordingTarget t;
    t.setFontName(QStringLiteral("ＭＳ 明朝"));
    t.setFontSize(14);
    t.setFontBold(true);
    t.textAt(5, 6, QStringLiteral("題名"));
    t.setFontBold(false);
    t.textAt(5, 16, QStringLiteral("本文"));
    ASSERT_EQ(t.texts().size(), 2u);
    EXPECT_EQ(t.texts()[0].fontName, QStringLiteral("ＭＳ 明朝"));
    EXPECT_TRUE(t.texts()[0].bold);
    EXPECT_FALSE(t.texts()[1].bold);
    // The recorded text keeps the name the report asked for, while font() gives the IPA font that
    // is used for it.
    EXPECT_EQ(t.font().family(), QStringLiteral("IPAMincho"));
}

TEST(ReportTarget, NumbersThatAreNotNegativeGetALeadingBlank) {
    // The blank takes the place of the minus sign, so 12 and -12 are equally many characters and
    // stay aligned in fixed-pitch columns.
    EXPECT_EQ(ReportTarget::numberText(12), QStringLiteral(" 12"));
    EXPECT_EQ(ReportTarget::numberText(0), QStringLiteral(" 0"));
    EXPECT_EQ(ReportTarget::numberText(-3), QStringLiteral("-3"));
}

TEST(ReportTarget, LineSecondPointIsRelativeAndBoxIsFourLines) {
    RecordingTarget t;
    t.setDrawWidth(4);
    t.setDrawStyle(DrawStyle::Dot);
    t.line(10, 20, 100, -5);
    ASSERT_EQ(t.lines().size(), 1u);
    const auto& l = t.lines()[0];
    // The last two arguments are offsets: 10 + 100 = 110 across and 20 - 5 = 15 down. A negative
    // offset leads back up the page.
    EXPECT_DOUBLE_EQ(l.x2, 110);
    EXPECT_DOUBLE_EQ(l.y2, 15);
    EXPECT_EQ(l.drawWidth, 4);
    EXPECT_EQ(l.style, DrawStyle::Dot);

    t.box(0, 0, 10, 5);
    ASSERT_EQ(t.lines().size(), 5u);
    // The extremes start far outside, so the first end point replaces them. Taking them over all
    // four lines checks the outline without fixing the order or direction in which the sides are
    // drawn.
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (size_t i = 1; i < 5; ++i)
        for (const auto& [x, y] : {std::pair{t.lines()[i].x1, t.lines()[i].y1}, std::pair{t.lines()[i].x2, t.lines()[i].y2}}) {
            minX = std::min(minX, x); maxX = std::max(maxX, x);
            minY = std::min(minY, y); maxY = std::max(maxY, y);
        }
    EXPECT_DOUBLE_EQ(minX, 0); EXPECT_DOUBLE_EQ(maxX, 10);
    EXPECT_DOUBLE_EQ(minY, 0); EXPECT_DOUBLE_EQ(maxY, 5);
    EXPECT_EQ(t.lines()[1].color, qRgb(0, 0, 0));

    // A box in a colour; the lines after it are black again.
    t.box(0, 0, 10, 5, qRgb(0, 235, 255));
    t.line(0, 0, 1, 0);
    ASSERT_EQ(t.lines().size(), 10u);
    for (size_t i = 5; i < 9; ++i) EXPECT_EQ(t.lines()[i].color, qRgb(0, 235, 255));
    EXPECT_EQ(t.lines()[9].color, qRgb(0, 0, 0));
}

TEST(ReportTarget, NewPageWaitsForTheNextDrawing) {
    RecordingTarget t;
    t.newPage();  // before anything is drawn: still page 1
    t.textAt(0, 0, QStringLiteral("1"));
    t.newPage();
    t.newPage();  // two requests without drawing make one page
    t.textAt(0, 0, QStringLiteral("2"));
    t.newPage();  // a trailing request makes no page
    EXPECT_TRUE(t.endDoc());
    // Pages follow the drawings and not the requests: four calls of newPage give two pages.
    EXPECT_EQ(t.pagesDrawn(), 2);
    EXPECT_EQ(t.textsOfPage(1), QStringList{QStringLiteral("1")});
    EXPECT_EQ(t.textsOfPage(2), QStringList{QStringLiteral("2")});
    EXPECT_TRUE(t.ended());
}

TEST(ReportTarget, EndWithoutDrawingSendsNothingAndKillAbandons) {
    RecordingTarget empty;
    EXPECT_FALSE(empty.endDoc());
    // No job is counted either, so a report without content sends nothing to the printer.
    EXPECT_EQ(empty.jobs(), 0);

    RecordingTarget t;
    t.textAt(0, 0, QStringLiteral("x"));
    t.killDoc();
    EXPECT_TRUE(t.aborted());
    EXPECT_FALSE(t.ended());
    // The page already drawn on no longer counts once the job is abandoned.
    EXPECT_EQ(t.pagesDrawn(), 0);
}

TEST(ReportTarget, GothicFullWidthIsTwoHalfWidths) {
    // Fixed-pitch columns of the reports stay aligned only when this holds.
    RecordingTarget t;
    t.setFontName(QStringLiteral("ＭＳ ゴシック"));
    t.setFontSize(10);
    // Two full-width characters against four half-width ones at the same size.
    EXPECT_NEAR(t.textWidth(QStringLiteral("競泳")), t.textWidth(QStringLiteral("ABCD")), 1e-6);
    // Rules out that both widths are zero, which would satisfy the comparison above.
    EXPECT_GT(t.textWidth(QStringLiteral("ABCD")), 0);
}

TEST(ReportTarget, MeasuringIsTheSameOnEveryTarget) {
    RecordingTarget recording;
    CountingTarget counting;
    for (ReportTarget* t : {static_cast<ReportTarget*>(&recording), static_cast<ReportTarget*>(&counting)}) {
        t->setFontSize(11);
        t->setFontBold(true);
    }
    const QString text = QStringLiteral("第１組　自由形 100m");
    // Compared as equal, not merely near: a layout worked out on one target would come out
    // differently on another if their measurements drifted apart.
    EXPECT_DOUBLE_EQ(recording.textWidth(text), counting.textWidth(text));
    EXPECT_DOUBLE_EQ(recording.textHeight(), counting.textHeight());
    // 11 points is about 3.9 mm; the line height is a little more.
    EXPECT_GT(recording.textHeight(), 3.5);
    EXPECT_LT(recording.textHeight(), 6.0);
}

TEST(ReportTarget, ARememberedWidthIsTheWidthOfItsOwnFont) {
    // Widths are remembered across targets: each must still be the text's advance in
    // the font it is asked in, on the 1200-dpi reference.
    QImage reference(1, 1, QImage::Format_ARGB32);
    reference.setDotsPerMeterX(qRound(1200 / 0.0254));
    reference.setDotsPerMeterY(qRound(1200 / 0.0254));
    const auto expected = [&](const QString& name, double size, bool bold, bool italic, const QString& text) {
        // The advance comes in pixels of the reference, 1200 of them to 25.4 mm, so the factor
        // turns it into millimetres.
        return QFontMetricsF(ReportTarget::makeFont(name, size, bold, italic), &reference).horizontalAdvance(text) *
               25.4 / 1200;
    };
    const QString text = QStringLiteral("山田 太郎 Wg");
    struct Font {
        const char* name;
        double size;
        bool bold, italic;
    };
    // Each later entry differs from the first in one property: bold, italic, size or name. A
    // remembered width looked up without that property would return another entry's value. 11.5
    // beside 11 also shows up a size cut to a whole number.
    const Font fonts[] = {{"ＭＳ ゴシック", 11, false, false}, {"ＭＳ ゴシック", 11, true, false},
                          {"ＭＳ ゴシック", 11, false, true},  {"ＭＳ ゴシック", 11.5, false, false},
                          {"ＭＳ 明朝", 11, false, false},     {"ＭＳ Ｐゴシック", 11, false, false}};
    for (int round = 0; round < 2; ++round) {  // the second round reads what the first remembered
        for (const Font& f : fonts) {
            // A new target for each font, so the second round cannot draw on anything the target
            // itself kept.
            CountingTarget t;
            t.setFontName(QString::fromUtf8(f.name));
            t.setFontSize(f.size);
            t.setFontBold(f.bold);
            t.setFontItalic(f.italic);
            EXPECT_DOUBLE_EQ(t.textWidth(text), expected(QString::fromUtf8(f.name), f.size, f.bold, f.italic, text))
                << f.name << " " << f.size << (f.bold ? " bold" : "") << (f.italic ? " italic" : "");
            // The position after a printed text uses the same width.
            t.textAt(10, 10, text);
            EXPECT_DOUBLE_EQ(t.currentX(), 10 + t.textWidth(text));
        }
    }
    // Many more texts than are remembered: the widths stay right as old ones are forgotten.
    RecordingTarget many;
    many.setFontSize(7);
    for (int i = 0; i < 120000; ++i) many.textWidth(QString::number(i));
    // "1234" was measured more than 118,000 texts earlier in the loop and must come out right
    // whether it is still remembered or measured again. No font name was set on this target, so ＭＳ
    // ゴシック is also checked as the font it starts with.
    EXPECT_DOUBLE_EQ(many.textWidth(QStringLiteral("1234")),
                     expected(QStringLiteral("ＭＳ ゴシック"), 7, false, false, QStringLiteral("1234")));
    EXPECT_DOUBLE_EQ(many.textWidth(text), expected(QStringLiteral("ＭＳ ゴシック"), 7, false, false, text));
}

TEST(ReportTarget, CountingTargetCountsPagesAndDrawsNothing) {
    CountingTarget t;
    EXPECT_TRUE(t.isPrinter());
    t.textAt(0, 0, QStringLiteral("a"));
    t.newPage();
    t.line(0, 0, 1, 1);
    t.newPage();
    // Read without endDoc: the count is up to date while the job is still open. The line counts as
    // drawing on page 2, and the newPage after it adds nothing.
    EXPECT_EQ(t.pagesDrawn(), 2);
}
