// The shared procedures of the point sheets: rank numbering with ties, event
// column codes and titles, unit captions and names.
#include <gtest/gtest.h>

#include "SheetMeet.h"
#include "sheets/Pointsub.h"

// Checks the shared helpers directly with literal input: ranks from a sorted list of point texts,
// event codes from stroke and distance, captions and names by counting code, and the class
// choices. The first three tests call functions on plain values; those built on UnitNameTest need
// a meet, because names and classes are read from its tables.
TEST(RankListTest, TiesShareARankAndTheNextTakesItsPosition) {
    struct Case {
        QStringList values;
        QStringList ranks;
    };
    // The result leaves out the first value's rank, so five values give four ranks and one value
    // gives none. An empty text ends the list: 9, 8, blank, 7 gives only the 2. Values are
    // compared as texts without regard to case, so 12 and 12.0 do not tie, but abc and ABC do.
    const std::vector<Case> cases = {
        {{"25", "25", "10", "10", "7"}, {"1", "3", "3", "5"}},
        {{"10", "9", "9", "9"}, {"2", "2", "2"}},
        {{"5", "5", "5"}, {"1", "1"}},
        {{"5"}, {}},
        {{}, {}},
        {{"9", "8", "", "7"}, {"2"}},
        {{"12", "12.0"}, {"2"}},
        {{"12.4", "11.6", "11.6", "3.0"}, {"2", "2", "4"}},
        {{"abc", "ABC"}, {"1"}},
    };
    for (const Case& c : cases) EXPECT_EQ(subRankList(c.values), c.ranks) << c.values.join(u',').toStdString();
    // rankColumn includes the first rank, so its list is as long as the input.
    EXPECT_EQ(rankColumn({"30", "30", "25", "25", "25", "10"}), QStringList({"1", "1", "3", "3", "3", "6"}));
}

TEST(EventColumnTest, StrokeAndDistanceGiveTheCodeAndItsVerticalTitle) {
    // The tens digit stands for the stroke and the units digit for the distance: 2 for 背泳ぎ and 4
    // for 200m give 24. Spaces around both texts are ignored.
    EXPECT_EQ(subEventColCode(QStringLiteral(" 背泳ぎ "), QStringLiteral(" 200m")), 24);
    EXPECT_EQ(subEventColCode(QStringLiteral("メドレーリレー"), QStringLiteral("1500m")), 78);
    EXPECT_EQ(subEventColCode(QStringLiteral("自由形"), QStringLiteral("150m")), std::nullopt);
    EXPECT_EQ(subEventColCode(QStringLiteral("横泳ぎ"), QStringLiteral("100m")), std::nullopt);
    EXPECT_EQ(subEventColTitle(11), QStringLiteral("自\r\n由\r\n形\r\n \r\n25\r\nm"));
    // The long vowel mark becomes a vertical bar, since the title is read downwards, one character
    // per line.
    EXPECT_EQ(subEventColTitle(51), QStringLiteral("個\r\n人\r\nメ\r\nド\r\nレ\r\n|\r\n \r\n25\r\nm"));
    EXPECT_EQ(subEventColTitle(19), std::nullopt);
    EXPECT_EQ(subEventColTitle(80), std::nullopt);
}

TEST(UnitCaptionTest, CountingCodesNameTheUnitColumns) {
    EXPECT_EQ(subUnitCaptionSet(2).code, QStringLiteral("所属Ｎｏ．"));
    EXPECT_EQ(subUnitCaptionSet(4).name, QStringLiteral("検索コード"));
    const UnitCaptions kept{QStringLiteral("a"), QStringLiteral("b")};
    // Code 9 has no captions of its own, so those passed in come back.
    EXPECT_EQ(subUnitCaptionSet(9, kept).code, QStringLiteral("a"));
}

class UnitNameTest : public ::testing::Test {
protected:
    SheetMeet meet;
};

TEST_F(UnitNameTest, NamesComeFromTheMasterOfTheCountingCode) {
    meet.insert(QStringLiteral("所属"), {{"所属番号", 40000}, {"所属名", "大きな番号"}});
    meet.addSwimmer({.number = 1, .extra = {{"検索コード", "ABC12"}}});
    EXPECT_EQ(subGetUnitName(QStringLiteral("11"), SheetMeet::unit(13)), QStringLiteral("東京"));
    // 40000 does not fit a signed 16-bit number, so the unit number has to be handled in a wider
    // type.
    EXPECT_EQ(subGetUnitName(QStringLiteral("23"), QStringLiteral("40000")), QStringLiteral("大きな番号"));
    EXPECT_EQ(subGetUnitName(QStringLiteral("42"), QStringLiteral("ABC12   ")), QStringLiteral("ABC12"));
    // An unknown unit, the key 14 and an empty key each give an empty name.
    EXPECT_EQ(subGetUnitName(QStringLiteral("11"), SheetMeet::unit(99)), QString());
    EXPECT_EQ(subGetUnitName(QStringLiteral("14"), SheetMeet::unit(13)), QString());
    EXPECT_EQ(subGetUnitName(QString(), SheetMeet::unit(13)), QString());
}

TEST_F(UnitNameTest, ClassChoicesStartWithAllClasses) {
    // Stored as 10, then 3, but listed by number after the entry for all classes, each with a
    // two-digit code.
    meet.addClass({.number = 10, .name = QStringLiteral("一般")}).addClass({.number = 3, .name = QStringLiteral("小学")});
    const std::vector<ClassChoice> choices = pointClassChoices();
    ASSERT_EQ(choices.size(), 3u);
    EXPECT_EQ(choices[0].text, QStringLiteral("00  総合"));
    EXPECT_EQ(choices[1].text, QStringLiteral("03  小学"));
    EXPECT_EQ(choices[2].text, QStringLiteral("10  一般"));
    EXPECT_EQ(pointClassCode(choices[2].text), QStringLiteral("10"));
}
