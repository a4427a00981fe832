/*
 * Pins down the Visual Basic rules that the text helpers keep: which blanks are trimmed, positions
 * that count from 1, and the text form of variant values. Each case is a plain call compared with
 * a literal.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include "common/TextTestSupport.h"
#include "common/VbText.h"

namespace {

using texttest::t;

TEST(VbText, TrimmingRemovesSingleByteSpacesOnly) {
    // The full-width space and the tab both stop the trimming, so only the outermost blanks go.
    EXPECT_EQ(vbTrim(t(u"␣　a␣\t␣")), t(u"　a␣\t"));
    EXPECT_EQ(vbLTrim(t(u"␣␣a␣")), t(u"a␣"));
    EXPECT_EQ(vbRTrim(t(u"␣a␣␣")), t(u"␣a"));
    EXPECT_TRUE(isBlankText(t(u"␣␣")));
    EXPECT_TRUE(isBlankText(QString()));
    EXPECT_FALSE(isBlankText(t(u"　")));
}

TEST(VbText, MidAndInStrCountFromOne) {
    EXPECT_EQ(vbMid(t(u"abcde"), 2, 3), t(u"bcd"));
    EXPECT_EQ(vbMid(t(u"abcde"), 4), t(u"de"));
    EXPECT_EQ(vbMid(t(u"abc"), 4, 1), QString());
    EXPECT_EQ(vbMid(t(u"abc"), 0, 1), QString());
    EXPECT_EQ(vbInStr(1, t(u"a,b,c"), t(u",")), 2);
    // The search starts at position 3, but the result still counts from the start of the text.
    EXPECT_EQ(vbInStr(3, t(u"a,b,c"), t(u",")), 4);
    EXPECT_EQ(vbInStr(5, t(u"a,b,c"), t(u",")), 0);
}

TEST(VbText, TextFormOfValues) {
    EXPECT_EQ(vbCStr(QVariant()), QString());
    EXPECT_EQ(vbCStr(true), t(u"True"));
    EXPECT_EQ(vbCStr(false), t(u"False"));
    EXPECT_EQ(vbCStr(13), t(u"13"));
    EXPECT_EQ(vbCStr(1.5), t(u"1.5"));
    EXPECT_EQ(vbCStr(QDate(2026, 4, 1)), t(u"2026/04/01"));
    EXPECT_EQ(vbCStr(QDateTime(QDate(2026, 4, 1), QTime(6, 5))), t(u"2026/04/01␣6:05:00"));
    EXPECT_TRUE(isNullValue(QVariant()));
    // A null QString inside a variant counts as text, not as Null.
    EXPECT_FALSE(isNullValue(QVariant(QString())));
}

}  // namespace
