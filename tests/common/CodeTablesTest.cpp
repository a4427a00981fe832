#include <gtest/gtest.h>

#include "common/CodeTables.h"
#include "common/ShiftJisText.h"
#include "common/TextTestSupport.h"

using texttest::t;

namespace {

struct CodeNameCase {
    qint16 kind;
    qint16 code;
    const char16_t* expected;
};

TEST(CodeName, GivesTheFixedWidthNameOfEachKind) {
    const CodeNameCase cases[] = {
        {1, 1, u"予選　　　"},
        {1, 2, u"タイム決勝"},
        {1, 3, u"Ｂ決勝　　"},
        {1, 4, u"Ａ決勝　　"},
        {1, 5, u"決勝　　　"},
        {1, 6, u"スイムオフ"},
        {1, 7, u"␣␣␣␣␣␣␣␣␣␣"},
        {2, 0, u"␣␣␣␣␣␣␣␣␣␣␣␣␣␣"},
        {2, 1, u"自由形　　　　"},
        {2, 5, u"個人メドレー　"},
        {2, 7, u"メドレーリレー"},
        {2, 8, u"␣␣␣␣␣␣␣␣␣␣␣␣␣␣"},
        {3, 2, u"女子"},
        {3, 4, u"␣␣␣␣"},
        {4, 1, u"␣␣25m"},
        {4, 3, u"␣100m"},
        {4, 7, u"1500m"},
        {4, 8, u"␣300m"},
        {4, 9, u"␣␣␣␣m"},
        {4, 0, u"␣␣␣␣m"},
        {5, 1, u"学童"},
        {5, 6, u"高専"},
        {6, 1, u"小学"},
        {6, 5, u"一般"},
        {6, -1, u"␣␣␣␣"},
        {7, 1, u""},
        {0, 1, u""},
    };
    for (const CodeNameCase& c : cases) {
        const QString got = funCodeName(c.kind, c.code);
        EXPECT_EQ(got, t(c.expected)) << "kind " << c.kind << " code " << c.code;
    }
}

TEST(CodeName, RoundAndStrokeNamesFillTheirBytes) {
    for (qint16 code = 1; code <= 6; ++code) EXPECT_EQ(funStrLenB(funCodeName(1, code)), 10);
    for (qint16 code = 1; code <= 7; ++code) EXPECT_EQ(funStrLenB(funCodeName(2, code)), 14);
}

struct MojiOutCase {
    const char16_t* kind;
    QVariant code;
    const char16_t* expected;
};

TEST(MojiOut, GivesTheLabelOfACode) {
    const MojiOutCase cases[] = {
        {u"性別", 1, u"男子"},
        {u"性別", 2, u"女子"},
        {u"性別", QString("3"), u"混合"},
        {u"性別", 4, u""},
        {u"性別", QVariant(), u""},
        {u"性別", QString("  "), u""},
        {u"性別", QString("x"), u""},
        {u"競技面", 0, u"なし"},
        {u"競技面", 1, u"A面"},
        {u"競技面", 2, u"B面"},
        {u"競技面", 3, u""},
        {u"午前午後", 1, u"午前"},
        {u"午前午後", 2, u"午後"},
        {u"種目", 1, u""},
    };
    for (const MojiOutCase& c : cases)
        EXPECT_EQ(funMojiOut(QString::fromUtf16(c.kind), c.code), QString::fromUtf16(c.expected))
            << QString::fromUtf16(c.kind).toStdString() << " " << c.code.toString().toStdString();
}

}  // namespace
