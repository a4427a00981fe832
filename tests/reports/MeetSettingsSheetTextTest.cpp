// Words of the coded settings and the remarks layout of the meet-settings sheet.
#include <gtest/gtest.h>

#include "reports/MeetSettingsSheetText.h"

using namespace meetsheet;

// Calls the functions behind the meet-settings sheet directly, with no stored meet. Each gets a
// code, a count or a remark, and its text is compared with the words the sheet needs. A code
// without a word, or a Null one, must give an empty text rather than a wrong word.
// printConditionText also takes the setting's name, since code 1 reads differently for 団体名 and
// ラップ.
TEST(MeetSettingsSheetText, CodesGiveTheirWordsAndOthersNothing) {
    EXPECT_EQ(entryCheckText(3), QStringLiteral("学年によるエントリーチェック"));
    EXPECT_EQ(affiliationText(2), QStringLiteral("所属名２を使用"));
    EXPECT_EQ(affiliationText(4), QString());
    EXPECT_EQ(poolText(4), QStringLiteral("屋外・短水路"));
    EXPECT_EQ(touchPadText(2), QStringLiteral("長水路・片側"));
    EXPECT_EQ(touchPadText(QVariant()), QString());
    EXPECT_EQ(hanMethodText(5), QStringLiteral("自由設定"));
    EXPECT_EQ(hanMethodText(6), QString());
    EXPECT_EQ(multiClassText(2), QStringLiteral("優先順あり(対象設定順)"));
    EXPECT_EQ(printConditionText(QStringLiteral("団体名"), 1), QStringLiteral("加盟団体名"));
    EXPECT_EQ(printConditionText(QStringLiteral("ラップ"), 1), QStringLiteral("距離による自動設定"));
    EXPECT_EQ(printConditionText(QStringLiteral("iUseDantai"), 2), QStringLiteral("新番号"));
    EXPECT_EQ(printConditionText(QStringLiteral("印刷用競技番号"), 2), QStringLiteral("印刷しない"));
    EXPECT_EQ(printConditionText(QStringLiteral("大会名印刷"), 0), QString());
}

TEST(MeetSettingsSheetText, CountsTakeTwoPlaces) {
    EXPECT_EQ(twoPlaces(8), QStringLiteral(" 8"));
    EXPECT_EQ(twoPlaces(10), QStringLiteral("10"));
    EXPECT_EQ(twoPlaces(0), QStringLiteral(" 0"));
}

// Blank lines take none of the three places, and a line break right after a full line of 40 adds
// no empty line. The hundred characters split 40, 40 and 20.
TEST(MeetSettingsSheetText, RemarksPrintAtMostThreeLinesOfForty) {
    struct Case {
        QString remark;
        QStringList lines;
    };
    const QString hundred = QString(100, QChar(u'あ'));
    const Case cases[] = {
        {QString(), {}},
        {QStringLiteral("   "), {}},
        {QStringLiteral("一行目  "), {QStringLiteral("一行目")}},
        {hundred, {hundred.left(40), hundred.mid(40, 40), hundred.mid(80)}},
        {QStringLiteral("a\r\nb\r\nc\r\nd\r\ne"), {"a", "b", "c"}},
        {QStringLiteral("a\r\n\r\n\r\nb\nc"), {"a", "b", "c"}},
        {QString(40, QChar(u'x')) + QStringLiteral("\r\ny"), {QString(40, QChar(u'x')), "y"}},
    };
    for (const Case& c : cases) EXPECT_EQ(remarkLines(c.remark), c.lines) << c.remark.toStdString();
}
