#pragma once
// Texts kept inside their columns, so that a long name never runs into the next
// column: the reports print in the fixed-pitch report font, where a single-byte
// character takes half the font size and a double-byte one the whole.
#include <QString>

// The text cut to `bytes` bytes (a double-byte character cut in half is left off), its
// trailing blanks dropped; never padded.
QString fitColumn(const QString& text, int bytes);
// The text that fits a column `widthMm` wide at `points`. A longer text is cut (a
// double-byte character cut in half becomes a blank and is left off).
QString fitColumn(const QString& text, double widthMm, double points);
// The font size, from `points` down to `smallest`, at which a text fits a column
// `widthMm` wide: `points` when it fits as it is, `smallest` when it fits at no size
// (fitColumn then cuts it).
double fittingFontSize(const QString& text, double widthMm, double points, double smallest);
