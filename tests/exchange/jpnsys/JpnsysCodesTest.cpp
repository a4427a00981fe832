// The codes of the JPNSYS result file: round, stroke, sex and distance of an event, the
// school kind with its grade rule, the sex of an event and the relay disqualification code.
#include <gtest/gtest.h>

#include "exchange/jpnsys/JpnsysCodes.h"

namespace {

// Checks how meet texts and stored values turn into the codes of the result file. Event texts run
// through one parameterised test fed by three tables of kind, text and expected code, while the
// other lookups have tests of their own. An event text without a code gives 0, but an empty sex
// gives 3 and an unmatched school gives 5, so the fallbacks are not interchangeable. funSchoolKind
// also rewrites the grade handed to it, which is why its cases hold the grade before and after.
struct ItemCase {
    // 1 looks the text up as a round, 2 as a stroke, 3 as a sex and 4 as a distance. Kind 5 gives
    // 0 even for a valid stroke.
    int kind;
    const char16_t* text;
    int code;
};

class EventItemCodes : public ::testing::TestWithParam<ItemCase> {};

TEST_P(EventItemCodes, GiveTheCodeOfTheText) {
    const ItemCase& c = GetParam();
    // The text is added to the failure message because the test framework cannot print an ItemCase
    // in readable form.
    EXPECT_EQ(funEventItemCode(c.kind, QString::fromUtf16(c.text)), c.code) << QString::fromUtf16(c.text).toStdString();
}

// Padding and half-width or full-width spelling must not matter. Several rounds contain 決勝, so the
// longer names have to win over the plain final: 準決勝 is 6, not 4. 順位決定 gives 4 without containing
// 決勝 at all.
INSTANTIATE_TEST_SUITE_P(
    Rounds, EventItemCodes,
    ::testing::Values(ItemCase{1, u"予選      ", 1}, ItemCase{1, u"タイム決勝", 2}, ItemCase{1, u"ﾀｲﾑ決勝", 2},
                      ItemCase{1, u"Ｂ決勝", 3}, ItemCase{1, u"B決勝", 3}, ItemCase{1, u"Ａ決勝", 4},
                      ItemCase{1, u"決勝", 4}, ItemCase{1, u"スイムオフ", 5}, ItemCase{1, u"準決勝", 6},
                      ItemCase{1, u"          ", 0}, ItemCase{1, u"", 0}, ItemCase{1, u"順位決定", 4}));

// Neither メドレー nor リレー decides alone: 個人メドレー is 5, リレー is 6 and the two together are 7.
INSTANTIATE_TEST_SUITE_P(
    Strokes, EventItemCodes,
    ::testing::Values(ItemCase{2, u"自由形", 1}, ItemCase{2, u"背泳ぎ", 2}, ItemCase{2, u"平泳ぎ", 3},
                      ItemCase{2, u"バタフライ", 4}, ItemCase{2, u"ﾊﾞﾀﾌﾗｲ", 4}, ItemCase{2, u"個人メドレー", 5},
                      ItemCase{2, u"リレー", 6}, ItemCase{2, u"フリーリレー", 6}, ItemCase{2, u"メドレーリレー", 7},
                      ItemCase{2, u"ﾒﾄﾞﾚｰﾘﾚｰ", 7}, ItemCase{2, u"   ", 0}));

// 混合 has no code as a text, although jpnsysSexCode gives 3 for a stored sex of 3. A distance
// outside the list, such as 300m, gives 0 and not the nearest code.
INSTANTIATE_TEST_SUITE_P(
    SexesAndDistances, EventItemCodes,
    ::testing::Values(ItemCase{3, u"男子", 1}, ItemCase{3, u"女子", 2}, ItemCase{3, u"混合", 0},
                      ItemCase{4, u"  25m", 1}, ItemCase{4, u"  50m", 2}, ItemCase{4, u" 100m", 3},
                      ItemCase{4, u" 200m", 4}, ItemCase{4, u" 400m", 5}, ItemCase{4, u" 800m", 6},
                      ItemCase{4, u"1500m", 7}, ItemCase{4, u" 300m", 0}, ItemCase{4, u"１００ｍ", 3},
                      ItemCase{4, u"     ", 0}, ItemCase{4, u"abc", 0}, ItemCase{5, u"自由形", 0}));

TEST(JpnsysRound, IsItsOwnCodeAndNotTheOldSystemsOrTheMeetsRound) {
    EXPECT_EQ(jpnsysRound(QStringLiteral("決勝")), JpnsysRound::AFinal);
    EXPECT_EQ(jpnsysRound(QStringLiteral("スイムオフ")), JpnsysRound::SwimOff);
    EXPECT_EQ(jpnsysRound(QStringLiteral("準決勝")), JpnsysRound::SemiFinal);
    EXPECT_EQ(jpnsysRound(QString()), JpnsysRound::None);
    // The relay test takes stroke codes: 6 and 7 are the relays of the stroke table, 5 is the
    // individual medley.
    EXPECT_TRUE(isJpnsysRelay(6));
    EXPECT_TRUE(isJpnsysRelay(7));
    EXPECT_FALSE(isJpnsysRelay(5));
}

struct SchoolCase {
    const char16_t* school;
    const char* grade;
    int kind;
    const char* gradeAfter;
};

TEST(SchoolKind, FirstMarkWinsAndASenmonSchoolAboveThirdGradeIsAUniversityGrade) {
    // For 高専 the grade decides: up to 3 it stays kind 3, above that it becomes kind 4 with three
    // years taken off, so grade 5 turns into 2. An empty grade gives kind 5.
    const SchoolCase cases[] = {
        {u"幼稚", "2", 0, "2"}, {u"学童", "4", 1, "4"}, {u"小学", "6", 1, "6"}, {u"中学", "3", 2, "3"},
        {u"高校", "1", 3, "1"}, {u"大学", "2", 4, "2"}, {u"高専", "3", 3, "3"}, {u"高専", "5", 4, "2"},
        {u"高専", "0", 3, "0"}, {u"高専", "", 5, ""},   {u"一般", "", 5, ""},   {u"", "1", 5, "1"},
        {u"中高", "1", 2, "1"},  // 中 comes before 校 and 高 is no mark
    };
    for (const SchoolCase& c : cases) {
        // A fresh copy for each case, since the call may change it; the grade can only be compared
        // after the call.
        QString grade = QString::fromLatin1(c.grade);
        EXPECT_EQ(funSchoolKind(QString::fromUtf16(c.school), grade), c.kind) << QString::fromUtf16(c.school).toStdString();
        EXPECT_EQ(grade, QString::fromLatin1(c.gradeAfter)) << QString::fromUtf16(c.school).toStdString();
    }
}

TEST(JpnsysSexCode, IsTheLastDigitOfTheEventsSexAndThreeWhenEmpty) {
    EXPECT_EQ(jpnsysSexCode(1), QStringLiteral("1"));
    EXPECT_EQ(jpnsysSexCode(2), QStringLiteral("2"));
    EXPECT_EQ(jpnsysSexCode(3), QStringLiteral("3"));
    // 12 gives 2 because only the last digit counts.
    EXPECT_EQ(jpnsysSexCode(12), QStringLiteral("2"));
    EXPECT_EQ(jpnsysSexCode(QVariant()), QStringLiteral("3"));
    EXPECT_EQ(jpnsysSexCode(QStringLiteral("  ")), QStringLiteral("3"));
}

TEST(JpnsysStatusCode, ARelayDisqualifiedCarriesItsLegAndEveryOtherStatusIsAsStored) {
    EXPECT_EQ(jpnsysStatusCode(0, 0, false), QStringLiteral("0"));
    EXPECT_EQ(jpnsysStatusCode(QVariant(), 0, false), QStringLiteral("0"));
    EXPECT_EQ(jpnsysStatusCode(2, 3, false), QStringLiteral("2"));  // an individual keeps 2
    EXPECT_EQ(jpnsysStatusCode(4, 0, true), QStringLiteral("4"));   // open
    EXPECT_EQ(jpnsysStatusCode(1, 2, true), QStringLiteral("1"));   // 棄権
    // A disqualified relay gives 4 plus the leg, so leg 1 is 5 and leg 4 is 8. A leg of 0 gives 4,
    // unlike an empty leg.
    EXPECT_EQ(jpnsysStatusCode(2, 1, true), QStringLiteral("5"));
    EXPECT_EQ(jpnsysStatusCode(2, 3, true), QStringLiteral("7"));
    EXPECT_EQ(jpnsysStatusCode(2, 4, true), QStringLiteral("8"));
    EXPECT_EQ(jpnsysStatusCode(2, 0, true), QStringLiteral("4"));
    EXPECT_EQ(jpnsysStatusCode(2, QVariant(), true), QStringLiteral("5"));  // an empty leg counts as leg 1
}

}  // namespace
