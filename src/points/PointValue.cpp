#include "points/PointValue.h"

#include <cmath>

#include "common/NumericText.h"
#include "common/ShiftJisText.h"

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
    if (text.trimmed().isEmpty()) return qint64(0);
    const auto v = numericValue(text);
    if (!v) return std::nullopt;
    const double tenths = roundHalfEven(*v * 10.0);
    if (tenths < 0 || tenths > double(kMaxPointTenths)) return std::nullopt;
    return static_cast<qint64>(tenths);
}
