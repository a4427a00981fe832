/*
 * Pins down how numeric codes turn into Japanese labels and back. The first tests call funCodeName
 * and funMojiOut without opening a meet. The CodeTableLookups tests open a SmallMeet and go
 * through funGet_CtoS, funGet_StoC, funMojiCov and funGakuName. The two funGet look-ups share a
 * text cache that outlives the meet, so the fixture empties it around each test. A ScriptedMsgBox
 * collects the message boxes, which lets a test tell a quiet miss from a reported error.
 */
#include <gtest/gtest.h>

#include "common/CodeTables.h"
#include "common/ShiftJisText.h"
#include "common/TextTestSupport.h"

using texttest::t;

namespace {

// In the expected texts a visible ␣ stands for a half-width space and t() puts the real one in;
// the blank after 予選 is a full-width space.
struct CodeNameCase {
    qint16 kind;
    qint16 code;
    const char16_t* expected;
};

// An unknown code keeps the width of its kind: kind 1 has names of five full-width characters, so
// code 7 gives ten half-width spaces. Kind 4 is right-aligned in five characters and keeps its
// unit, so code 0 gives four spaces and "m". A kind without names, such as 0 or 7, gives an empty
// text instead of spaces.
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

// Two bytes per full-width character: 予選 with three full-width spaces is 5 characters and 10
// bytes, 自由形 with four is 7 characters and 14 bytes.
TEST(CodeName, RoundAndStrokeNamesFillTheirBytes) {
    for (qint16 code = 1; code <= 6; ++code) EXPECT_EQ(funStrLenB(funCodeName(1, code)), 10);
    for (qint16 code = 1; code <= 7; ++code) EXPECT_EQ(funStrLenB(funCodeName(2, code)), 14);
}

struct MojiOutCase {
    const char16_t* kind;
    // A variant, so that a case can pass a number, a number as text, a blank or a null.
    QVariant code;
    const char16_t* expected;
};

// The text "3" counts as the number 3, while null, blank, non-numeric and unknown codes all end in
// an empty label. 0 is a real code for 競技面. 種目 has no label here, although funMojiCov does accept
// that kind.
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

// ---- Look-ups in the meet's code tables ----

#include "support/ScriptedMsgBox.h"
#include "support/SmallMeet.h"

namespace {

// The cache belongs to the process, not to a meet. Without the clearing, a name that one test
// inserts, such as O'Brien under code 9, could turn up in another test that expects code 9 to be
// unknown.
class CodeTableLookups : public ::testing::Test {
protected:
    void SetUp() override { clearCodeTextCache(); }
    void TearDown() override { clearCodeTextCache(); }
    ScriptedMsgBox boxes;
};

// An unknown code or kind gives an empty text, which is a different result from the nullopt of a
// database error.
TEST_F(CodeTableLookups, CodeToTextReadsEachKindsTable) {
    SmallMeet meet;
    EXPECT_EQ(funGet_CtoS(1, 2), "背泳ぎ");
    EXPECT_EQ(funGet_CtoS(2, 2), "50m");
    EXPECT_EQ(funGet_CtoS(3, 6), "高専");
    EXPECT_EQ(funGet_CtoS(4, 7), "Ａ決勝");
    EXPECT_EQ(funGet_CtoS(1, 9), "");   // no such code
    EXPECT_EQ(funGet_CtoS(5, 1), "");   // no such kind
    EXPECT_EQ(funGet_CtoS(1, 11), "");  // beyond the cache: empty, silently
    EXPECT_EQ(funGet_CtoS(-1, 1), "");
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

// Each step changes the table behind the cache, so the answer shows which of the two was read. The
// inner scope ends the first meet before the second one opens.
TEST_F(CodeTableLookups, CachedTextOutlivesTheMeet) {
    {
        SmallMeet meet;
        EXPECT_EQ(funGet_CtoS(1, 1), "自由形");
        meet.exec("UPDATE mt1100 SET sKind = '変更' WHERE iSort = 1");
        EXPECT_EQ(funGet_CtoS(1, 1), "自由形");  // from the cache, not the table
        // A code not found is not cached: the table is asked again.
        EXPECT_EQ(funGet_CtoS(1, 8), "");
        meet.exec("INSERT INTO mt1100 VALUES ('水中', 8, 1)");
        EXPECT_EQ(funGet_CtoS(1, 8), "水中");
    }
    SmallMeet another;
    another.exec("UPDATE mt1100 SET sKind = 'その他' WHERE iSort = 1");
    EXPECT_EQ(funGet_CtoS(1, 1), "自由形");
    // The second meet no longer has 自由形 under code 1, so this answer comes from the cache too.
    EXPECT_EQ(funGet_StoC(1, "自由形"), 1);
}

// Two numbers report a miss: 99 for a text that is blank or not in the table, -1 for a kind that
// has no table. Spaces around the text do not matter.
TEST_F(CodeTableLookups, TextToCode) {
    SmallMeet meet;
    EXPECT_EQ(funGet_StoC(1, "平泳ぎ"), 3);
    EXPECT_EQ(funGet_StoC(1, "  平泳ぎ  "), 3);
    EXPECT_EQ(funGet_StoC(2, "1500m"), 7);
    EXPECT_EQ(funGet_StoC(2, "  50m"), 2);
    EXPECT_EQ(funGet_StoC(4, "スイムオフ"), 5);
    EXPECT_EQ(funGet_StoC(1, "犬かき"), 99);
    EXPECT_EQ(funGet_StoC(1, "   "), 99);
    EXPECT_EQ(funGet_StoC(7, "自由形"), -1);
    EXPECT_EQ(funGet_StoC(3, "学童"), 1);  // the template says 小学
    EXPECT_EQ(funGet_StoC(3, "中学"), 2);
    // The lookup filled the cache both ways.
    meet.exec("DELETE FROM mt1100");
    // The table is empty by now and code 3 was never asked for by number, so the text was stored
    // by the earlier funGet_StoC call.
    EXPECT_EQ(funGet_CtoS(1, 3), "平泳ぎ");
    EXPECT_EQ(funGet_StoC(1, "平泳ぎ"), 3);
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

TEST_F(CodeTableLookups, ApostropheIsJustACharacter) {
    SmallMeet meet;
    meet.exec("INSERT INTO mt1100 VALUES ('O''Brien', 9, 1)");
    EXPECT_EQ(funGet_StoC(1, "O'Brien"), 9);
    EXPECT_EQ(funMojiCov("種目", QString("O'Brien")), QVariant(9));
    // Pasted into the SQL, this text would make the condition true for every row; 99 shows that it
    // is compared as a plain value.
    EXPECT_EQ(funGet_StoC(1, "x' OR '1'='1"), 99);
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

// The order of the checks decides the result. A blank text gives 99 first, then a kind outside the
// cache raises error 9 and gives nullopt, and only then does a kind without a table give -1.
TEST_F(CodeTableLookups, AKindOutsideTheCacheGivesTheSubscriptErrorAndNothing) {
    SmallMeet meet;
    for (qint16 kind : {qint16(11), qint16(-1)}) {
        // Cleared on each round, so that the exact comparison below sees the box of this kind
        // alone.
        boxes.clear();
        EXPECT_EQ(funGet_StoC(kind, "自由形"), std::nullopt) << kind;
        EXPECT_EQ(boxes.prompts(), QStringList{"[funGet_StoC:9]インデックスが有効範囲にありません。"});
        EXPECT_EQ(boxes.last().icon(), vbCritical);
    }
    boxes.clear();
    EXPECT_EQ(funGet_StoC(0, "自由形"), -1);  // inside the cache, but no table
    EXPECT_EQ(funGet_StoC(11, "  "), 99);      // a blank text is 99 before anything else
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

// Code 12 has no place in the cache, yet that must neither raise the subscript error nor lose the
// code that was found.
TEST_F(CodeTableLookups, CodeBeyondTheCacheIsReturnedNotKept) {
    SmallMeet meet;
    meet.exec("INSERT INTO mt1100 VALUES ('水中', 12, 1)");
    EXPECT_EQ(funGet_StoC(1, "水中"), 12);
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

// What a miss gives depends on the kind: fixed labels and unknown kinds give an empty text, the
// tables 種目 and 距離 give null. A null input has its own defaults, 0 for ComboSplit but 1 for 性別 and
// 種目.
TEST_F(CodeTableLookups, MojiCovOfItemsAndTables) {
    SmallMeet meet;
    const QVariant null;
    EXPECT_EQ(funMojiCov("ComboSplit", QString("12:背泳ぎ")), QVariant(12));
    EXPECT_EQ(funMojiCov("ComboSplit2", QString("12:背泳ぎ")), QVariant("背泳ぎ"));
    // The cut is at the first colon only, so later colons stay in the text.
    EXPECT_EQ(funMojiCov("ComboSplit2", QString("1:A:B")), QVariant("A:B"));
    EXPECT_EQ(funMojiCov("ComboSplit2", QString("背泳ぎ")), QVariant(""));
    EXPECT_EQ(funMojiCov("ComboSplit", QString("7")), QVariant(7));
    EXPECT_EQ(funMojiCov("ComboSplit", null), QVariant(0));
    EXPECT_EQ(funMojiCov("性別", null), QVariant(1));
    EXPECT_EQ(funMojiCov("性別", QString("混合")), QVariant(3));
    EXPECT_EQ(funMojiCov("性別", QString(" 女子")), QVariant(""));  // labels are not trimmed
    EXPECT_EQ(funMojiCov("競技面", QString("B面")), QVariant(2));
    EXPECT_EQ(funMojiCov("午前午後", QString("  ")), QVariant(0));
    EXPECT_EQ(funMojiCov("午前午後", QString("午後")), QVariant(2));
    EXPECT_EQ(funMojiCov("種目", QString("メドレーリレー")), QVariant(7));
    EXPECT_EQ(funMojiCov("種目", QString("犬かき")), null);
    EXPECT_EQ(funMojiCov("種目", null), QVariant(1));
    // Distances are stored right-aligned, and the text is compared untrimmed, so the leading space
    // is needed for a match.
    EXPECT_EQ(funMojiCov("距離", QString(" 200m")), QVariant(4));
    EXPECT_EQ(funMojiCov("距離", QString("200m")), null);  // the text as passed
    EXPECT_EQ(funMojiCov("その他", QString("x")), QVariant(""));
    EXPECT_TRUE(boxes.prompts().isEmpty());

    // The part before the colon must be a number; "x" ends in error 13, one box and nullopt.
    EXPECT_EQ(funMojiCov("ComboSplit", QString("x:背泳ぎ")), std::nullopt);
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_TRUE(boxes.prompts()[0].startsWith("[funMojiCov:13]"));
}

// Exactly three boxes for three calls: each function reports its failure once and under its own
// name.
TEST_F(CodeTableLookups, DatabaseErrorsAreShownAndGiveNothing) {
    SmallMeet meet;
    meet.exec("DROP TABLE mt1200");
    EXPECT_EQ(funGet_CtoS(2, 1), std::nullopt);
    EXPECT_EQ(funGet_StoC(2, "  50m"), std::nullopt);
    EXPECT_EQ(funMojiCov("距離", QString("  50m")), std::nullopt);
    const QStringList prompts = boxes.prompts();
    ASSERT_EQ(prompts.size(), 3);
    EXPECT_TRUE(prompts[0].startsWith("[funGet_CtoS:"));
    EXPECT_TRUE(prompts[1].startsWith("[funGet_StoC:"));
    EXPECT_TRUE(prompts[2].startsWith("[funMojiCov:"));
}

// Anything that is no known code, be it blank, null or 9, falls back to 一般.
TEST_F(CodeTableLookups, GakuName) {
    SmallMeet meet;
    EXPECT_EQ(funGakuName(2), "中学");
    EXPECT_EQ(funGakuName(QString("6")), "高専");
    EXPECT_EQ(funGakuName(QString("  ")), "一般");
    EXPECT_EQ(funGakuName(QVariant()), "一般");
    EXPECT_EQ(funGakuName(9), "一般");
}

}  // namespace
