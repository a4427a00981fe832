#pragma once
// The Windows font names that screens and reports ask for, mapped to Debian's IPA fonts.
#include <QString>
#include <QStringList>

// Registers the substitutions once, and the program's text drawing without hinting;
// call after the application object exists.
void registerFontSubstitutions();

// The installed family that stands in for a Windows font name (the name itself
// when it has no substitute).
QString substituteFontFamily(const QString& windowsName);
// The fonts that draw, in this order, the characters a font of the family lacks (rare
// kanji such as 𠮷, symbols, emoji): Noto CJK in the family's style, then Symbola.
QStringList fallbackFontFamilies(const QString& family);
