#pragma once
// What the program counts as a number typed or stored as text: single-byte spaces
// around it, an optional sign, digits with at most one decimal point and at least
// one digit ("12", " -3.5 ", ".5", "5."). No thousands separators, exponents or
// currency signs. Every conversion and input check uses this one rule.
#include <optional>

#include <QStringView>
#include <QtGlobal>

bool isNumeric(QStringView text);

// The value of a numeric text; nothing when the text is not numeric or too large.
std::optional<double> numericValue(QStringView text);

// The whole number written in the text (spaces around it, optional sign, digits only);
// nothing when the text is anything else or does not fit in 64 bits.
std::optional<qint64> wholeNumberValue(QStringView text);

// A number rounded to the nearest whole number, a half going to the even neighbour.
double roundHalfEven(double value);

// A value converted to a 16-bit / 32-bit integer with rounding to even; nothing
// when it is out of range.
std::optional<qint16> toInt16Rounded(double value);
std::optional<qint32> toInt32Rounded(double value);
