#pragma once
// Team points are held in whole tenths of a point and stored as text: one decimal,
// right-aligned in six characters ("  12.5"), so that the text order of the stored
// values is their numeric order. Six characters hold at most 9999.9.
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <optional>

// The largest value in tenths that the six-character form holds (9999.9).
inline constexpr qint64 kMaxPointTenths = 99999;

// The six-character form of a value in tenths ("  12.5", "   0.0"). The value must lie
// within 0 and kMaxPointTenths; callers check with pointsFit first.
QString funPointText(qint64 tenths);
// The six-character form, or the empty text for 0 (how the per-event rows store 0).
QString funPointTextOrEmpty(qint64 tenths);
bool pointsFit(qint64 tenths);

// A stored or typed point value in tenths: the number times 10, rounded half to even;
// 0 when Null, empty or not a number.
qint64 pointTenths(const QVariant& value);

// A typed point value: a number from 0 to 9999.9 (blanks around it allowed), taken
// to one decimal as the format "0.0" shows it: a half rounds away from zero, on the
// digits as typed ("2.25" is 2.3, "1.15" is 1.2). The empty text is 0. Nothing when
// the text is anything else.
std::optional<qint64> typedPointTenths(const QString& text);

// Points as the screens and prints show them, by the meet's 有効桁数 (大会設定.FLDF):
// 2 "小数点以下第１位" one decimal always ("29.0"); 1 "整数値" (or any other value)
// whole points without a decimal ("29"), but a value with tenths (a point shared by a
// tie) keeps its decimal ("7.5"): a shown point is never rounded away. The stored
// values keep one decimal whatever the option says.
QString shownPoints(qint64 tenths, qint16 digitsOption);
