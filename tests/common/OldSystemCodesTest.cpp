// The old system's one-digit codes of texts, and fields written into fixed-width
// records at byte positions.
#include <gtest/gtest.h>

#include "common/OldSystemCodes.h"
#include "common/ShiftJisText.h"
#include "common/TextTestSupport.h"

namespace {

using texttest::t;

struct CodeCase {
    int kind;
    const char16_t* text;
    int code;
};

TEST(OldSystemCodes, CodesOfTextsByKind) {
    const CodeCase cases[] = {
        // rounds: half-width text is widened first; every other round is 5
        {1, u"予選", 1}, {1, u"タイム決勝", 2}, {1, u"ﾀｲﾑ決勝", 2}, {1, u"Ｂ決勝", 3}, {1, u"B決勝", 3},
        {1, u"Ａ決勝", 4}, {1, u"決勝", 5}, {1, u"準決勝", 5}, {1, u"スイムオフ", 6}, {1, u"", 0}, {1, u"␣␣", 0},
        // strokes: anything unknown is a relay
        {2, u"自由形", 1}, {2, u"背泳ぎ", 2}, {2, u"平泳ぎ", 3}, {2, u"バタフライ", 4}, {2, u"個人メドレー", 5},
        {2, u"メドレーリレー", 7}, {2, u"ﾒﾄﾞﾚｰﾘﾚｰ", 7}, {2, u"リレー", 6}, {2, u"ﾘﾚｰ", 6}, {2, u"水球", 6},
        {2, u"␣自由形␣", 1},
        // sexes
        {3, u"男子", 1}, {3, u"女子", 2}, {3, u"混合", 3}, {3, u"", 0},
        // distances, with or without a half-width m
        {4, u"␣␣25m", 1}, {4, u"␣␣50m", 2}, {4, u"␣100m", 3}, {4, u"200", 4}, {4, u"␣400m", 5},
        {4, u"␣800m", 6}, {4, u"1500", 7}, {4, u"1500m", 7}, {4, u"␣300", 8}, {4, u"␣100ｍ", 0}, {4, u"␣150m", 0},
        {4, u"abc", 0},
        // school categories, tested in the order 大, 中, 高, 小, 学
        {5, u"大学", 4}, {5, u"中学", 2}, {5, u"高校", 3}, {5, u"高専", 3}, {5, u"小学", 1}, {5, u"学童", 1},
        {5, u"一般", 0}, {5, u"", 0},
        // weather
        {6, u"晴れ", 1}, {6, u"雨", 2}, {6, u"曇り", 3}, {6, u"雪", 0},
        // another kind
        {0, u"自由形", 0}, {7, u"自由形", 0},
    };
    for (const CodeCase& c : cases)
        EXPECT_EQ(funCodeOfText(c.kind, t(c.text)), c.code) << c.kind << " " << t(c.text).toStdString();
}

}  // namespace
