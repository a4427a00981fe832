/*
 * Converts points between whole tenths, stored values, typed text and shown text. Tenths are the
 * common form: input is rounded to them once, and the texts are built from them by integer
 * division and remainder.
 */
#include "points/PointValue.h"

#include <cmath>

#include "platform/text/NumericText.h"
#include "common/ShiftJisText.h"

// Padded on the left to six characters, the width of 9999.9: 125 becomes two blanks and 12.5.
QString funPointText(qint64 tenths) {
    const QString digits = QString::number(tenths / 10) + QLatin1Char('.') + QString::number(tenths % 10);
    return digits.rightJustified(6, QLatin1Char(' '));
}

QString funPointTextOrEmpty(qint64 tenths) {
    return tenths == 0 ? QString() : funPointText(tenths);
}

bool pointsFit(qint64 tenths) {
    return tenths >= 0 && tenths <= kMaxPointTenths;
}

qint64 pointTenths(const QVariant& value) {
    if (value.isNull()) return 0;
    return static_cast<qint64>(roundHalfEven(double(funCSng(value)) * 10.0));
}

std::optional<qint64> typedPointTenths(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return qint64(0);
    if (!isNumeric(t)) return std::nullopt;
    // Rounded on the decimal digits themselves, never through a binary fraction.
    const bool negative = t.startsWith(u'-');
    const QString digits = (t.startsWith(u'-') || t.startsWith(u'+')) ? t.mid(1) : t;
    const qsizetype point = digits.indexOf(u'.');
    const QString whole = point < 0 ? digits : digits.left(point);
    const QString fraction = point < 0 ? QString() : digits.mid(point + 1);
    if (whole.size() > 5) return std::nullopt;  // far beyond 9999.9
    qint64 tenths = whole.isEmpty() ? 0 : whole.toLongLong() * 10;
    if (!fraction.isEmpty()) tenths += fraction[0].digitValue();
    // The second decimal alone decides the rounding, and the carry runs through the integer: 12.35
    // gives 123 + 1 = 124, and 0.95 gives 9 + 1 = 10.
    if (fraction.size() >= 2 && fraction[1].digitValue() >= 5) tenths += 1;
    // Tested after rounding, so -0.04 passes as 0 while -0.05 is refused.
    if (negative && tenths != 0) return std::nullopt;
    if (tenths > kMaxPointTenths) return std::nullopt;
    return tenths;
}

QString shownPoints(qint64 tenths, qint16 digitsOption) {
    // 120 shows as 12, or as 12.0 under option 2; 125 shows as 12.5 either way.
    if (digitsOption != 2 && tenths % 10 == 0) return QString::number(tenths / 10);
    return funPointText(tenths).trimmed();
}
