// The programme screen's rules that need no window.
#include <gtest/gtest.h>

#include "setup/ProgrammeRules.h"

TEST(ProgrammeRulesTest, FinalRoundsSetTheirHeats) {
    EXPECT_EQ(2, heatsOfRound(QStringLiteral("準決勝")));
    for (const char16_t* r : {u"決勝", u"Ａ決勝", u"Ｂ決勝", u"スイムオフ"}) EXPECT_EQ(1, heatsOfRound(QString::fromUtf16(r)));
    EXPECT_FALSE(heatsOfRound(QStringLiteral("予選")));
    EXPECT_FALSE(heatsOfRound(QStringLiteral("タイム決勝")));
}

TEST(ProgrammeRulesTest, DistanceWarningsByTouchPadsStrokeAndDistance) {
    const QString shortPool = QStringLiteral("水路の25mに距離が足りません。確認して下さい。");
    const QString longPool = QStringLiteral("水路の50mに距離が足りません。確認して下さい。");
    const QString oddLengths = QStringLiteral("ﾀｯﾁ版の位置と距離が合いません。確認して下さい。");
    const QString relayShort = QStringLiteral("ﾀｯﾁ板が片面しかないので、ﾘﾚｰを行うには距離が足りません。確認して下さい。");
    const QString relayDistance = QStringLiteral("この距離はリレー関連の種目には使用できません。確認して下さい。");
    struct Case {
        int touchPad;
        int metres;
        bool relay;
        std::optional<bool> relayDistance;
        QString expected;
    };
    const std::vector<Case> cases{
        {4, 75, false, std::nullopt, oddLengths},   // 25 m, pads at one end, three lengths
        {4, 50, false, false, QString()},
        {4, 100, true, true, relayShort},           // four lengths of 25 m cannot be a relay
        {4, 200, true, true, QString()},
        {1, 25, false, false, longPool},
        {3, 10, false, false, shortPool},
        {3, 1500, true, false, relayDistance},      // pads at both ends: only the relay distance list
        {1, 100, true, std::nullopt, QString()},    // a distance not in the table: nothing to say
        {0, 10, true, false, QString()},            // touch pads not set: nothing is checked
        {5, 10, true, false, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, distanceWarning(c.touchPad, c.metres, c.relay, c.relayDistance))
            << c.touchPad << " " << c.metres;
}

TEST(ProgrammeRulesTest, TheFirstDuplicateNamesTheLaterRowAndSkipsDeletedRows) {
    auto dup = findDuplicateNumber({1, 7, 3, 7}, {false, false, false, false});
    ASSERT_TRUE(dup);
    EXPECT_EQ(7, dup->number);
    EXPECT_EQ(4, dup->row);
    EXPECT_FALSE(findDuplicateNumber({1, 7, 3, 7}, {false, true, false, false}));
    dup = findDuplicateNumber({0, 5, 0}, {false, false, false});  // empty and 0 are both 0
    ASSERT_TRUE(dup);
    EXPECT_EQ(3, dup->row);
    EXPECT_EQ(QStringLiteral("競技No7 同じ競技Noが設定されています。競技Noの重複は設定できません。"),
              duplicateNumberText(7));
}

TEST(ProgrammeRulesTest, MeetDaysCountBothEndsAndOtherDaysAreRefused) {
    QString refusal;
    EXPECT_EQ(QStringLiteral("2024/07/02"), meetDayDate("2024/07/01", "2024/07/02", 2, &refusal));
    EXPECT_EQ(QStringLiteral("2024/07/01"), meetDayDate("2024/07/01", "2024/07/02", 1, &refusal));
    // A period stored in another form: the days of the same period, in the program's form.
    EXPECT_EQ(QStringLiteral("2024/07/02"), meetDayDate("2024/7/1", "20240702", 2, &refusal));
    EXPECT_EQ(QStringLiteral("2024/07/01"), meetDayDate("20240701  ", "2024-07-02", 1, &refusal));
    for (int n : {3, -1}) {
        refusal.clear();
        EXPECT_EQ(QString(), meetDayDate("2024/07/01", "2024/07/02", n, &refusal));
        EXPECT_EQ(QStringLiteral("設定日が違います。　2日以内で指定してください。"), refusal);
    }
}
