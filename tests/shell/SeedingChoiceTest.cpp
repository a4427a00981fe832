/*
 * Checks the two seeding refusals, which return the message to show or an empty string when the
 * choice may go ahead. Preliminary seeding judges a list of round names, final seeding a count of
 * chosen events and the round of one.
 */
#include <gtest/gtest.h>

#include "shell/SeedingChoice.h"

namespace {

const QString kNoneSelected = QStringLiteral("班組するﾌﾟﾛｸﾞﾗﾑを選択してください。");
const QString kOtherRound = QStringLiteral("「予選」と「タイム決勝」のみ選択することが出来ます。");
const QString kNotOne = QStringLiteral("決勝班組するﾌﾟﾛｸﾞﾗﾑを１つ選択してください。");
const QString kNoFinal = QStringLiteral("選択された予決は決勝班組することは出来ません。");

TEST(SeedingChoice, PreliminarySeedingTakesOnlyPreliminariesAndTimedFinals) {
    EXPECT_EQ(preliminarySeedingRefusal({}), kNoneSelected);
    // The trailing blanks matter: a padded round name has to match as well.
    EXPECT_EQ(preliminarySeedingRefusal({QStringLiteral("予選  "), QStringLiteral("タイム決勝")}), QString());
    EXPECT_EQ(preliminarySeedingRefusal({QStringLiteral("予選"), QStringLiteral("決勝")}), kOtherRound);
    EXPECT_EQ(preliminarySeedingRefusal({QStringLiteral("スイムオフ")}), kOtherRound);
}

TEST(SeedingChoice, FinalSeedingTakesExactlyOneEventOfASeededRound) {
    // The count is judged before the round, so even a seedable round is refused.
    EXPECT_EQ(finalSeedingRefusal(0, QStringLiteral("予選")), kNotOne);
    EXPECT_EQ(finalSeedingRefusal(2, QStringLiteral("予選")), kNotOne);
    for (const char16_t* round : {u"予選", u" 準決勝 ", u"決勝", u"Ａ決勝", u"Ｂ決勝"})
        EXPECT_EQ(finalSeedingRefusal(1, QString::fromUtf16(round)), QString()) << QString::fromUtf16(round).toStdString();
    for (const char16_t* round : {u"タイム決勝", u"スイムオフ", u""})
        EXPECT_EQ(finalSeedingRefusal(1, QString::fromUtf16(round)), kNoFinal);
}

}  // namespace
