#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QRawFont>
#include <QTextLayout>

#include "platform/desktop/FontSubstitution.h"
#include "platform/print/ReportTarget.h"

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

// The glyphs that would be drawn as the empty box (glyph 0 of its font) when the text
// is laid out in the font, as "U+20BB7 in IPAGothic".
QStringList boxesOf(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList boxes;
    for (const QGlyphRun& run : layout.glyphRuns())
        for (quint32 glyph : run.glyphIndexes())
            if (glyph == 0) boxes << run.rawFont().familyName();
    return boxes;
}

// Names as the staff type them: a surname kanji beyond the common set, kanji of the
// IBM extension, a half-width reading, and emoji some swimmers' names carry on entry lists.
TEST(FontSubstitution, EveryCharacterOfANameIsDrawnByTheReportFontOrAFallback) {
    const QString names[] = {QStringLiteral("\U00020BB7田　蒼真"), QStringLiteral("髙橋　﨑子"),
                             QStringLiteral("ﾃｼｶﾞﾜﾗ ｻｴﾓﾝ"), QStringLiteral("海野　\U0001F30Aなみ\U0001F3CA")};
    for (const QString& family : {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("ＭＳ 明朝")})
        for (const QString& name : names) {
            const QFont font = ReportTarget::makeFont(family, 10.5, false, false, false, false);
            EXPECT_EQ(QStringList(), boxesOf(name, font)) << family.toStdString() << " " << name.toStdString();
        }
}

TEST(FontSubstitution, TheReportFontItselfDrawsWhatItHas) {
    const QFont font = ReportTarget::makeFont(QStringLiteral("ＭＳ 明朝"), 10.5, false, false, false, false);
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("IPAMincho"));
    EXPECT_EQ(fallbackFontFamilies(QStringLiteral("IPAMincho")).first(), QStringLiteral("Noto Serif CJK JP"));
    EXPECT_EQ(fallbackFontFamilies(QStringLiteral("IPAGothic")).first(), QStringLiteral("Noto Sans CJK JP"));
}

}  // namespace
