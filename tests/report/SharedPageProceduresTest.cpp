// The common footer, the no-data warning and the record label.
#include <gtest/gtest.h>

#include "platform/print/RecordingTarget.h"
#include "report/SharedPageProcedures.h"
#include "support/ScriptedMsgBox.h"

TEST(SubDrawFOT, RuleDateAndName) {
    RecordingTarget t;
    t.setFontName(QStringLiteral("ＭＳ 明朝"));
    // A size other than the footer's own, so the 9 found on both texts must have been set by the
    // procedure.
    t.setFontSize(14);
    // Left edge 10, rule at 290, rule length 195 and name offset 135. The rule therefore ends at
    // 10 + 195 = 205, the name starts at 10 + 135 = 145, and both texts sit 2 below the rule at
    // 292.
    SubDrawFOT(t, 10, 290, 195, 135, QDate(2026, 7, 4));
    ASSERT_EQ(t.lines().size(), 1u);
    const auto& rule = t.lines()[0];
    EXPECT_DOUBLE_EQ(rule.x1, 10);
    EXPECT_DOUBLE_EQ(rule.y1, 290);
    EXPECT_DOUBLE_EQ(rule.x2, 205);
    EXPECT_DOUBLE_EQ(rule.y2, 290);
    EXPECT_EQ(rule.drawWidth, 4);
    EXPECT_EQ(rule.style, DrawStyle::Solid);
    ASSERT_EQ(t.texts().size(), 2u);
    EXPECT_EQ(t.texts()[0].text, QStringLiteral("2026/07/04"));
    EXPECT_DOUBLE_EQ(t.texts()[0].x, 10);
    EXPECT_DOUBLE_EQ(t.texts()[0].y, 292);
    EXPECT_EQ(t.texts()[1].text, QStringLiteral("KAVRO Miora"));
    EXPECT_DOUBLE_EQ(t.texts()[1].x, 145);
    EXPECT_DOUBLE_EQ(t.texts()[1].y, 292);
    for (const auto& text : t.texts()) {
        EXPECT_EQ(text.fontSize, 9);
        EXPECT_EQ(text.fontName, QStringLiteral("ＭＳ 明朝")) << "the report's font name stays";
    }
    // The width used for the rule is still set on return, so code that draws after the footer
    // starts with 4.
    EXPECT_EQ(t.drawWidth(), 4);
}

TEST(SubNotFound, NameThenTheWarning) {
    ScriptedMsgBox boxes;
    SubNotFound(QStringLiteral("funRpt020100"));
    ASSERT_EQ(boxes.shown().size(), 1u);
    // The name and the message are joined without a separator, and the blank at the end belongs to
    // the message.
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("funRpt020100該当ﾃﾞｰﾀがありません。 "));
    EXPECT_EQ(boxes.last().title, QStringLiteral("[Warning]"));
    EXPECT_EQ(boxes.last().buttons(), vbOKOnly);
}

TEST(RecordLabel, NameFittedToSixBytesThenSuffixToTen) {
    struct Case {
        const char* name;
        const char* suffix;
        const char* label;
    };
    // Widths count 2 for a full-width character and 1 for an ASCII one. 日本 takes 4, is filled with
    // two blanks to 6, and 記録 brings the label to 10. Blanks around the name are removed before it
    // is fitted. In ABC日本 the sixth byte is the first half of 本, so a blank stands there instead.
    const Case cases[] = {
        {"日本", "記録", "日本  記録"},
        {"標準１", "", "標準１    "},
        {" 大会 ", "記録", "大会  記録"},
        {"日本学生", "記録", "日本学記録"},   // 8 bytes: cut to 6, not blanked
        {"ABCDEFGH", "記録", "ABCDEF記録"},
        {"AB日本学", "記録", "AB日本記録"},
        {"ABC日本", "記録", "ABC日 記録"},    // a character cut in half becomes a blank
        {"", "記録", "      記録"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(funRecordLabel(QString::fromUtf8(c.name), QString::fromUtf8(c.suffix)), QString::fromUtf8(c.label))
            << c.name;
}

TEST(FormatAt, RightAlignedLongerTextWhole) {
    EXPECT_EQ(funFormatAt(QStringLiteral("3"), 4), QStringLiteral("   3"));
    EXPECT_EQ(funFormatAt(QStringLiteral("12"), 5), QStringLiteral("   12"));
    // The width is a minimum: six characters in a field of four come back uncut, and the text
    // grows past its column.
    EXPECT_EQ(funFormatAt(QStringLiteral("123456"), 4), QStringLiteral("123456"));
}
