/*
 * Converts database field values for display, fixed-width output and arithmetic. funFieldValue
 * settles once whether the value is empty and then converts by mode; fieldText and fieldInt apply
 * the same test of emptiness to a column of a recordset's current row. Failed number conversions
 * travel as an empty optional and end in the same result as an empty value.
 */
#include "common/FieldValue.h"

#include <optional>

#include "platform/text/NumericText.h"
#include "common/ShiftJisText.h"
#include "common/TimeText.h"
#include "common/VbText.h"
#include "platform/db/Recordset.h"
#include "platform/text/TextFieldWriter.h"

namespace {

bool isEmptyValue(const QVariant& value) {
    if (isNullValue(value)) return true;
    return value.typeId() == QMetaType::QString && isBlankText(value.toString());
}

// The value as a number (True is -1); nothing when it is none.
std::optional<double> numberOf(const QVariant& value) {
    switch (value.typeId()) {
    // Handled apart because Qt's own conversion would turn true into 1 rather than -1.
    case QMetaType::Bool: return value.toBool() ? -1.0 : 0.0;
    case QMetaType::QString: return numericValue(value.toString());
    default: {
        bool ok = false;
        const double v = value.toDouble(&ok);
        if (!ok) return std::nullopt;
        return v;
    }
    }
}

std::optional<qint16> toInt16(const QVariant& value) {
    const auto v = numberOf(value);
    return v ? toInt16Rounded(*v) : std::nullopt;
}

}  // namespace

QVariant funFieldValue(const QVariant& value, int mode, int width) {
    const bool empty = isEmptyValue(value);
    switch (mode) {
    case 1: {
        // Empty and unconvertible values both become nullopt here, so the next line needs just one
        // fallback, the caller's default passed in width.
        const auto v = empty ? std::nullopt : toInt16(value);
        return QVariant(static_cast<int>(v ? *v : static_cast<qint16>(width)));
    }
    case 2:
        if (empty) return vbSpace(width);
        return funMidByte(vbCStr(value), 1, width);
    case 3:
        return QVariant(empty);
    case 4:
        if (empty) return vbSpace(width);
        return textfield::fit(vbCStr(value), width, textfield::Align::Right);
    case 5: {
        const auto v = empty ? std::nullopt : toInt16(value);
        return v ? QVariant(static_cast<int>(*v)) : QVariant();
    }
    case 6:
        return empty ? QVariant(QString()) : value;
    default:
        return QVariant();
    }
}

QString fieldText(const Recordset& rs, const QString& column) { return funFieldValue(rs.value(column), 6, 0).toString(); }

int fieldInt(const Recordset& rs, const QString& column) {
    const QVariant value = rs.value(column);
    // Does not go through mode 1, whose 16 bits end at 32767: a value of 40000 is kept here. What
    // does not fit 32 bits becomes 0.
    const auto v = isEmptyValue(value) ? std::nullopt : numberOf(value);
    return v ? toInt32Rounded(*v).value_or(0) : 0;
}
