#pragma once
// The engine's column types, their SQL spelling and the coercion of values.
//
// Values are QVariant: Null is QVariant() (invalid). A Yes/No column reads as
// bool (Null and "" read as false); Byte, Integer and Long as int; Single as
// float; Double and Currency as double; Date as QDateTime; Text and Memo as
// QString.
#include <QString>
#include <QVariant>

// The engine's type numbers (DAO's dbBoolean ... dbMemo).
enum FieldType : int {
    dbBoolean = 1,
    dbByte = 2,
    dbInteger = 3,   // 16-bit
    dbLong = 4,      // 32-bit
    dbCurrency = 5,
    dbSingle = 6,
    dbDouble = 7,
    dbDate = 8,
    dbText = 10,
    dbMemo = 12,
    dbUnknownType = 0,  // an expression column: the value keeps SQLite's storage type
};

// The type a declared column type stands for. The DDL spellings:
// BOOLEAN/BIT/YESNO, BYTE/TINYINT, SHORT/SMALLINT, LONG/INTEGER/INT,
// CURRENCY/MONEY, SINGLE/REAL/FLOAT4, DOUBLE/FLOAT, DATETIME/DATE,
// TEXT(n)/VARCHAR(n)/CHAR(n), LONGTEXT/MEMO. size is the n of TEXT(n), else 0.
FieldType fieldTypeFromDeclared(const QString& declared, int* size = nullptr);

// The declared type that DDL writes for a type: BOOLEAN, TINYINT, SMALLINT, LONG,
// CURRENCY, REAL, DOUBLE, DATETIME, TEXT(n), LONGTEXT.
QString declaredTypeName(FieldType type, int size = 0);

// The value as the column's type holds it. Throws DbError 3421 when a value
// cannot be converted, 3163 when a text is longer than size (size > 0).
QVariant coerceToType(const QVariant& value, FieldType type, int size = 0);

// The value read from a column of the type: Null Yes/No as false, "" as false.
QVariant readAsType(const QVariant& stored, FieldType type);
