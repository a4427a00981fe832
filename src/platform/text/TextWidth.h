#pragma once
// The width of characters as CP932 knows them: full-width (two bytes) and half-width
// (one byte) forms of the same letter, digit, sign, blank or katakana.
#include <QString>

namespace textwidth {

// Full-width letters, digits, symbols, the ideographic space and katakana turned
// half-width; a voiced or semi-voiced kana becomes two characters (ガ -> ｶﾞ).
// Kanji and hiragana stay.
QString narrow(const QString& text);
// Half-width characters turned full-width; a half-width kana followed by its voicing
// mark becomes one character (ｶﾞ -> ガ).
QString wide(const QString& text);

}  // namespace textwidth
