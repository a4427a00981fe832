#include "platform/desktop/FontSubstitution.h"

#include <QFont>
#include <QGuiApplication>
#include <utility>

namespace {

const std::pair<const char16_t*, const char16_t*> kSubstitutions[] = {
    {u"ＭＳ ゴシック", u"IPAGothic"},
    {u"ＭＳ Ｐゴシック", u"IPAPGothic"},
    {u"ＭＳ 明朝", u"IPAMincho"},
    {u"ＭＳ Ｐ明朝", u"IPAPMincho"},
    {u"MS Gothic", u"IPAGothic"},
    {u"MS PGothic", u"IPAPGothic"},
    {u"MS Mincho", u"IPAMincho"},
    {u"MS PMincho", u"IPAPMincho"},
};

}  // namespace

void registerFontSubstitutions() {
    for (const auto& [from, to] : kSubstitutions)
        QFont::insertSubstitution(QString::fromUtf16(from), QString::fromUtf16(to));
    // Text is drawn unhinted: the light hinting it would get otherwise moves no glyph
    // sideways (text takes the same room), but FreeType's automatic hinter studies each
    // font at each size before its first glyph, a good part of a screen's first showing.
    QFont font = QGuiApplication::font();
    font.setHintingPreference(QFont::PreferNoHinting);
    QGuiApplication::setFont(font);
}

QStringList fallbackFontFamilies(const QString& family) {
    const bool serif = family.contains(u'明') || family.contains(QStringLiteral("Mincho"), Qt::CaseInsensitive);
    return {serif ? QStringLiteral("Noto Serif CJK JP") : QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Symbola")};
}

QString substituteFontFamily(const QString& windowsName) {
    for (const auto& [from, to] : kSubstitutions)
        if (windowsName.compare(QString::fromUtf16(from), Qt::CaseInsensitive) == 0)
            return QString::fromUtf16(to);
    return windowsName;
}
