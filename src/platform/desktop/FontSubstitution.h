#pragma once
// The Windows font names that screens and reports ask for, mapped to Debian's IPA fonts.
#include <QString>

// Registers the substitutions once; call after the application object exists.
void registerFontSubstitutions();

// The installed family that stands in for a Windows font name (the name itself
// when it has no substitute).
QString substituteFontFamily(const QString& windowsName);
