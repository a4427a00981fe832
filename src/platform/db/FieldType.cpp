/*
 * Maps declared SQL column types to FieldType and back, and converts values in both directions
 * between callers and storage. fieldTypeFromDeclared yields the type and size that the two
 * converters take as arguments. coerceToType is strict and throws a DbError when a value does not
 * convert or a text is too long, while readAsType is lenient and hands back a stored value it
 * cannot convert. Null passes through both, except that a Null boolean reads as false.
 */
#include "platform/db/FieldType.h"

#include <QDateTime>
#include <QHash>
#include <QPair>
#include <QRegularExpression>
#include <cmath>
#include <limits>

#include "platform/db/DbError.h"

namespace {
// Declared ahead because the caching function below uses it before its definition.
FieldType parseDeclared(const QString& declared, int* size);
}

// The cache is per thread, so it needs no lock. The key is the declaration exactly as written:
// "text(10)" and "TEXT(10)" take two entries with equal results. size may be null when the caller
// wants just the type.
FieldType fieldTypeFromDeclared(const QString& declared, int* size) {
    // Every recordset asks for the types of its columns: each declaration is parsed once.
    thread_local QHash<QString, QPair<FieldType, int>> parsed;
    auto it = parsed.constFind(declared);
    if (it == parsed.constEnd()) {
        // A local receives the size because parseDeclared writes through its pointer
        // unconditionally, while the caller's pointer may be null.
        int n = 0;
        const FieldType t = parseDeclared(declared, &n);
        // Bounds the memory used by varied declarations. Clearing has to come before the insert,
        // since it would invalidate the iterator read below.
        if (parsed.size() >= 1024) parsed.clear();
        it = parsed.insert(declared, {t, n});
    }
    if (size) *size = it->second;
    return it->first;
}

namespace {

FieldType parseDeclared(const QString& declared, int* size) {
    *size = 0;
    QString d = declared.trimmed().toUpper();
    // Captures a name of letters and spaces and the first number in parentheses: "varchar(50)"
    // gives VARCHAR and 50, "DECIMAL(10,2)" gives DECIMAL and 10.
    static const QRegularExpression sized(QStringLiteral("^([A-Z ]+?)\\s*\\(\\s*(\\d+)"));
    auto m = sized.match(d);
    QString base = d;
    if (m.hasMatch()) {
        base = m.captured(1).trimmed();
        if (size) *size = m.captured(2).toInt();
    } else {
        // Reached when the pattern fails, for example on a name with a digit: "INT2(4)" is cut to
        // INT2 and its size stays 0.
        int paren = d.indexOf(QLatin1Char('('));
        if (paren >= 0) base = d.left(paren).trimmed();
    }
    if (base.isEmpty()) return dbUnknownType;
    if (base == u"BOOLEAN" || base == u"BOOL" || base == u"BIT" || base == u"YESNO" || base == u"LOGICAL")
        return dbBoolean;
    if (base == u"BYTE" || base == u"TINYINT") return dbByte;
    if (base == u"SHORT" || base == u"SMALLINT" || base == u"INTEGER2" || base == u"INT2") return dbInteger;
    if (base == u"LONG" || base == u"INTEGER" || base == u"INT" || base == u"INTEGER4" || base == u"INT4" ||
        base == u"COUNTER" || base == u"AUTOINCREMENT" || base == u"BIGINT")
        return dbLong;
    if (base == u"CURRENCY" || base == u"MONEY") return dbCurrency;
    if (base == u"SINGLE" || base == u"REAL" || base == u"FLOAT4") return dbSingle;
    if (base == u"DOUBLE" || base == u"FLOAT" || base == u"FLOAT8" || base == u"NUMERIC" || base == u"DECIMAL" ||
        base == u"DOUBLE PRECISION")
        return dbDouble;
    if (base == u"DATETIME" || base == u"DATE" || base == u"TIME" || base == u"TIMESTAMP") return dbDate;
    // Must precede the substring test below, which would otherwise claim LONGTEXT as dbText and so
    // subject it to a size limit.
    if (base == u"LONGTEXT" || base == u"MEMO" || base == u"NOTE" || base == u"CLOB") return dbMemo;
    if (base.contains(u"CHAR") || base.contains(u"TEXT") || base == u"STRING") return dbText;
    // Catches integer names not listed above, such as MEDIUMINT. The exact tests for TINYINT and
    // SMALLINT have to run first, or those would become dbLong too.
    if (base.contains(u"INT")) return dbLong;
    return dbUnknownType;
}

}  // namespace

// Each name returned here parses back to the same type in parseDeclared, so keep the two in step.
// The size matters for dbText alone, where zero or less becomes 255; an unknown type gives an
// empty string.
QString declaredTypeName(FieldType type, int size) {
    switch (type) {
    case dbBoolean: return QStringLiteral("BOOLEAN");
    case dbByte: return QStringLiteral("TINYINT");
    case dbInteger: return QStringLiteral("SMALLINT");
    case dbLong: return QStringLiteral("LONG");  // not INTEGER: a key column must not become the rowid
    case dbCurrency: return QStringLiteral("CURRENCY");
    case dbSingle: return QStringLiteral("REAL");
    case dbDouble: return QStringLiteral("DOUBLE");
    case dbDate: return QStringLiteral("DATETIME");
    case dbText: return QStringLiteral("TEXT(%1)").arg(size > 0 ? size : 255);
    case dbMemo: return QStringLiteral("LONGTEXT");
    case dbUnknownType: break;
    }
    return QString();
}

namespace {

[[noreturn]] void mismatch() { throw DbError::make(dberr::TypeMismatch); }

bool isNull(const QVariant& v) { return !v.isValid() || v.isNull(); }

// Text must be a number as a whole after trimming: " 12.5 " gives 12.5, while empty text throws
// TypeMismatch.
double toNumber(const QVariant& v) {
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? -1.0 : 0.0;  // the engine's True
    if (v.typeId() == QMetaType::QString) {
        QString t = v.toString().trimmed();
        bool ok = false;
        double d = t.toDouble(&ok);
        if (!ok) mismatch();
        return d;
    }
    bool ok = false;
    double d = v.toDouble(&ok);
    if (!ok) mismatch();
    return d;
}

// Round half to even, as the engine converts to integers.
qint64 toInteger(const QVariant& v, qint64 lo, qint64 hi) {
    // Integer variants are checked without passing through double, which cannot hold large 64-bit
    // values exactly.
    if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::UInt ||
        v.typeId() == QMetaType::ULongLong || v.typeId() == QMetaType::Short || v.typeId() == QMetaType::UShort ||
        v.typeId() == QMetaType::Char || v.typeId() == QMetaType::UChar) {
        qint64 i = v.toLongLong();
        if (i < lo || i > hi) mismatch();
        return i;
    }
    double d = toNumber(v);
    // Text such as "inf" or "nan" parses as a double, and converting that to an integer would be
    // undefined.
    if (!std::isfinite(d)) mismatch();
    double r = std::nearbyint(d);  // default rounding mode: to nearest, ties to even
    // The range is tested after rounding: for 0 to 255, 255.4 becomes 255 and passes, while 255.5
    // becomes 256 and throws.
    if (r < double(lo) || r > double(hi)) mismatch();
    return qint64(r);
}

}  // namespace

QVariant coerceToType(const QVariant& value, FieldType type, int size) {
    if (isNull(value)) return QVariant();
    switch (type) {
    case dbBoolean:
        if (value.typeId() == QMetaType::Bool) return value.toBool();
        if (value.typeId() == QMetaType::QString) {
            QString t = value.toString().trimmed();
            // Blank text counts as false here; passed on to toNumber it would throw.
            if (t.isEmpty()) return false;
            if (t.compare(u"true", Qt::CaseInsensitive) == 0 || t.compare(u"yes", Qt::CaseInsensitive) == 0)
                return true;
            if (t.compare(u"false", Qt::CaseInsensitive) == 0 || t.compare(u"no", Qt::CaseInsensitive) == 0)
                return false;
        }
        return toNumber(value) != 0.0;
    case dbByte: return int(toInteger(value, 0, 255));
    case dbInteger:
        if (value.typeId() == QMetaType::Int) {  // the common case: kept as it is when it fits
            const int i = *static_cast<const int*>(value.constData());
            // A value outside the range falls through to toInteger, which throws: 40000 does not
            // fit.
            if (i >= -32768 && i <= 32767) return value;
        }
        return int(toInteger(value, -32768, 32767));
    case dbLong:
        if (value.typeId() == QMetaType::Int) return value;
        return int(toInteger(value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
    case dbSingle: return float(toNumber(value));
    case dbCurrency:
    case dbDouble: return toNumber(value);
    case dbDate: {
        if (value.typeId() == QMetaType::QDateTime) return value;
        if (value.typeId() == QMetaType::QDate) return QDateTime(value.toDate(), QTime(0, 0));
        // The patterns are tried in turn until one gives a valid date; a date without a time
        // becomes midnight. "2024/5/3" is matched by the last one. A number is tried as its text,
        // so 45000 matches none and throws.
        QString t = value.toString().trimmed();
        QDateTime dt = QDateTime::fromString(t, Qt::ISODate);
        if (!dt.isValid()) dt = QDateTime(QDate::fromString(t, Qt::ISODate), QTime(0, 0));
        if (!dt.isValid()) dt = QDateTime::fromString(t, QStringLiteral("yyyy/MM/dd HH:mm:ss"));
        if (!dt.isValid()) dt = QDateTime(QDate::fromString(t, QStringLiteral("yyyy/M/d")), QTime(0, 0));
        if (!dt.isValid()) mismatch();
        return dt;
    }
    case dbText:
    case dbMemo: {
        if (value.typeId() == QMetaType::QString) {  // the common case: kept as it is when it fits
            const QString& given = *static_cast<const QString*>(value.constData());
            // Length is counted in UTF-16 units and nothing is truncated: "ABCD" for size 3
            // throws. A size of 0 means no limit.
            if (type == dbText && size > 0 && given.size() > size) throw DbError::make(dberr::FieldTooSmall);
            return value;
        }
        QString t;
        if (value.typeId() == QMetaType::Bool) t = value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        else t = value.toString();
        if (type == dbText && size > 0 && t.size() > size) throw DbError::make(dberr::FieldTooSmall);
        return t;
    }
    case dbUnknownType: break;
    }
    return value;
}

QVariant readAsType(const QVariant& stored, FieldType type) {
    if (type == dbBoolean) {
        if (isNull(stored)) return false;
        if (stored.typeId() == QMetaType::QString) {
            QString t = stored.toString().trimmed();
            if (t.isEmpty()) return false;
            bool ok = false;
            double d = t.toDouble(&ok);
            if (ok) return d != 0.0;
            return t.compare(u"true", Qt::CaseInsensitive) == 0;
        }
        return stored.toDouble() != 0.0;
    }
    // Comes after the boolean branch, which has already turned Null into false.
    if (isNull(stored)) return QVariant();
    switch (type) {
    case dbByte:
    case dbInteger:
    case dbLong: {
        bool ok = false;
        qint64 i = stored.toLongLong(&ok);
        if (!ok) {
            // Handles text that is numeric but not whole: "2.5" fails as an integer, parses as a
            // double and rounds to 2.
            double d = stored.toDouble(&ok);
            if (!ok) return stored;
            i = qint64(std::nearbyint(d));
        }
        // A value beyond 32 bits, such as 3000000000, keeps its 64-bit type instead of being cut.
        if (i >= std::numeric_limits<qint32>::min() && i <= std::numeric_limits<qint32>::max()) return int(i);
        return i;
    }
    case dbSingle: {
        bool ok = false;
        double d = stored.toDouble(&ok);
        return ok ? QVariant(float(d)) : stored;
    }
    case dbCurrency:
    case dbDouble: {
        bool ok = false;
        double d = stored.toDouble(&ok);
        return ok ? QVariant(d) : stored;
    }
    case dbDate: {
        if (stored.typeId() == QMetaType::QString) {
            QDateTime dt = QDateTime::fromString(stored.toString(), Qt::ISODate);
            if (!dt.isValid()) dt = QDateTime(QDate::fromString(stored.toString(), Qt::ISODate), QTime(0, 0));
            // Text that is not an ISO date is returned as the original string, so a caller may
            // receive a string from a date column.
            return dt.isValid() ? QVariant(dt) : stored;
        }
        return stored;
    }
    case dbText:
    case dbMemo:
        // Bytes are decoded explicitly as UTF-8; other stored types, numbers included, become
        // their text form.
        if (stored.typeId() == QMetaType::QByteArray) return QString::fromUtf8(stored.toByteArray());
        return stored.toString();
    default: break;
    }
    return stored;
}
