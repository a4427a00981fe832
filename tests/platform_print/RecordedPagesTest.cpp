// Recorded pages drawn again on another target: each text, line and fill as the report
// drew it, page after page, in the orientation it was drawn in.
#include <gtest/gtest.h>

#include "platform/print/PageRecorder.h"
#include "platform/print/RecordingTarget.h"

namespace {

// Three pages: texts in several fonts and colours, lines of several widths, styles and
// colours, a filled box.
void drawThreePages(ReportTarget& t) {
    t.setLandscape(true);
    t.setFontName(QStringLiteral("ＭＳ 明朝"));
    t.setFontSize(14);
    t.setFontBold(true);
    t.textAt(20, 10, QStringLiteral("組別競技結果"));
    t.setFontBold(false);
    t.setFontSize(9);
    t.setFontUnderline(true);
    t.setTextColor(Qt::red);
    t.textAt(30, 20, QStringLiteral("大会新"));
    t.setDrawWidth(4);
    t.setDrawStyle(DrawStyle::Dash);
    t.line(10, 30, 180, 0);
    t.newPage();
    t.setFontUnderline(false);
    t.setTextColor(Qt::black);
    t.setDrawWidth(1);
    t.setDrawStyle(DrawStyle::Solid);
    t.textAt(40, 50, QStringLiteral("第2頁"));
    t.box(40, 60, 10, 3, qRgb(0, 235, 255));
    t.fillBox(60, 70, 20, 5, QColor(0xc0, 0xc0, 0xc0));
    t.newPage();
    // Font name and size are not set again here; they are still ＭＳ 明朝 and 9 from page 1. A replay
    // that starts at page 2 or 3 gets them right only if each recorded text carries its full font.
    t.setFontItalic(true);
    t.setFontStrikeOut(true);
    t.textAt(50, 80, QStringLiteral("第3頁"));
}

// Compares the numbers exactly: a replayed item must bring back the recorded values, without
// rounding on the way. The page is left out because a replay numbers its pages anew.
bool sameText(const ReportTarget::TextItem& a, const ReportTarget::TextItem& b) {
    return a.x == b.x && a.y == b.y && a.text == b.text && a.fontName == b.fontName && a.fontSize == b.fontSize &&
           a.bold == b.bold && a.italic == b.italic && a.underline == b.underline && a.strikeOut == b.strikeOut &&
           a.color == b.color;
}

// Compares end points, not offsets: the dashed line of page 1, drawn as 10, 30, 180, 0, ends at
// 190, 30.
bool sameLine(const ReportTarget::LineItem& a, const ReportTarget::LineItem& b) {
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 && a.drawWidth == b.drawWidth &&
           a.style == b.style && a.color == b.color;
}

}  // namespace

TEST(RecordedPages, DrawsItsPagesOnAnotherTargetAsTheReportDrewThem) {
    // Drawn straight onto a RecordingTarget, this is the yardstick. The same report goes through
    // the PageRecorder, and its replay must match.
    RecordingTarget direct;
    drawThreePages(direct);
    ASSERT_TRUE(direct.endDoc());
    PageRecorder recorder;
    drawThreePages(recorder);
    ASSERT_TRUE(recorder.endDoc());
    ASSERT_EQ(recorder.pages().pageCount(), 3);

    // Page numbers count from 1, and both ends are part of the range.
    struct Case {
        int first, last;
    };
    for (const Case c : {Case{1, 3}, Case{2, 2}, Case{2, 3}}) {
        SCOPED_TRACE(testing::Message() << c.first << ".." << c.last);
        RecordingTarget again;
        recorder.pages().drawPages(c.first, c.last, again);
        ASSERT_TRUE(again.endDoc());
        EXPECT_TRUE(again.landscape());
        // Pages 2 to 3 make 3 - 2 + 1 = 2 pages on the new target.
        EXPECT_EQ(again.pagesDrawn(), c.last - c.first + 1);

        std::vector<RecordingTarget::Text> texts;
        for (const auto& t : direct.texts())
            if (t.page >= c.first && t.page <= c.last) texts.push_back(t);
        ASSERT_EQ(again.texts().size(), texts.size());
        for (size_t i = 0; i < texts.size(); ++i) {
            EXPECT_TRUE(sameText(again.texts()[i], texts[i])) << texts[i].text.toStdString();
            // The new target counts from 1 again: page 3 of the report, replayed in the range 2 to
            // 3, is page 2 there.
            EXPECT_EQ(again.texts()[i].page, texts[i].page - c.first + 1);
        }
        std::vector<RecordingTarget::Line> lines;
        for (const auto& l : direct.lines())
            if (l.page >= c.first && l.page <= c.last) lines.push_back(l);
        // The box on page 2 is recorded as four lines, so the whole report has five and the ranges
        // starting at page 2 have four.
        ASSERT_EQ(again.lines().size(), lines.size());
        for (size_t i = 0; i < lines.size(); ++i) EXPECT_TRUE(sameLine(again.lines()[i], lines[i])) << i;
        // The one filled box is on page 2. All three ranges include that page, so this gives 1
        // each time; the condition keeps it right for a range added without page 2.
        const size_t fills = c.first <= 2 && c.last >= 2 ? 1 : 0;
        ASSERT_EQ(again.fills().size(), fills);
        if (fills) {
            EXPECT_EQ(again.fills()[0].color, QColor(0xc0, 0xc0, 0xc0));
            EXPECT_EQ(again.fills()[0].width, 20);
        }
    }

    // A page the report did not draw on draws nothing and starts no page.
    RecordingTarget beyond;
    recorder.pages().drawPages(4, 5, beyond);
    // False because nothing was drawn: a replay past the last page leaves the target as if it had
    // not been used.
    EXPECT_FALSE(beyond.endDoc());
    EXPECT_TRUE(beyond.texts().empty());
}
