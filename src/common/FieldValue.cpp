#include "common/FieldValue.h"

#include <optional>

#include "common/NumericText.h"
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

std::optional<qint16> toInt16(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool: return static_cast<qint16>(value.toBool() ? -1 : 0);
    case QMetaType::QString: {
        const auto v = numericValue(value.toString());
        if (!v) return std::nullopt;
        return toInt16Rounded(*v);
    }
    default: {
        bool ok = false;
        const double v = value.toDouble(&ok);
        if (!ok) return std::nullopt;
        return toInt16Rounded(v);
    }
    }
}

}  // namespace

QVariant funFieldValue(const QVariant& value, int mode, int width) {
    const bool empty = isEmptyValue(value);
    switch (mode) {
    case 1: {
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

int fieldInt(const Recordset& rs, const QString& column) { return funFieldValue(rs.value(column), 1, 0).toInt(); }
