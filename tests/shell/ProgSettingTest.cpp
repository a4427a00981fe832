/*
 * Checks how a round's text maps to its code and how the metres are read from a distance text.
 */
#include <gtest/gtest.h>

#include "common/TextTestSupport.h"
#include "shell/ProgSetting.h"

using texttest::t;

namespace {

TEST(RoundCode, FixedByTheRoundText) {
    // Code 1 is also the fallback: empty text, 予選決勝 and a half-width A決勝 all give it.
    const std::pair<const char16_t*, qint16> cases[] = {
        {u"予選", 1},       {u"タイム決勝", 2}, {u"決勝", 3},     {u"Ｂ決勝", 4},
        {u"スイムオフ", 5}, {u"準決勝", 6},     {u"Ａ決勝", 7},   {u"␣Ａ決勝␣␣", 7},
        {u"A決勝", 1},      {u"予選決勝", 1},   {u"", 1},
    };
    for (const auto& [text, code] : cases)
        EXPECT_EQ(funRoundCode(t(text)), code) << t(text).toStdString();
}

TEST(DistanceMetres, NumberBeforeTheUnit) {
    EXPECT_EQ(funDistanceMetres(t(u"␣␣50m")), 50);
    EXPECT_EQ(funDistanceMetres(t(u"1500m")), 1500);
    EXPECT_EQ(funDistanceMetres(t(u"␣100m")), 100);
    EXPECT_EQ(funDistanceMetres(QString()), 0);
}

}  // namespace
