#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>

#include "platform/desktop/FontSubstitution.h"

namespace {

TEST(FontSubstitution, WindowsFontNamesResolveToTheIpaFonts) {
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic")},
        {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")},
        {QStringLiteral("ＭＳ 明朝"), QStringLiteral("IPAMincho")},
        {QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("IPAPMincho")},
    };
    for (const auto& [windows, ipa] : cases) {
        EXPECT_EQ(substituteFontFamily(windows), ipa);
        QFont font(windows, 10);
        EXPECT_EQ(QFontInfo(font).family(), ipa) << windows.toStdString();
    }
}

TEST(FontSubstitution, FixedPitchGothicKeepsByteColumnsAligned) {
    QFont font(QStringLiteral("ＭＳ ゴシック"), 10);
    QFontMetricsF m(font);
    // One double-byte character is as wide as two single-byte ones.
    EXPECT_NEAR(m.horizontalAdvance(QStringLiteral("漢")), 2 * m.horizontalAdvance(QStringLiteral("A")), 0.6);
}

}  // namespace
