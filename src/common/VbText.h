#pragma once
// Small text helpers with the rules the common procedures are written against:
// trimming removes single-byte spaces only (a full-width space is a character like
// any other), positions count from 1, and a database value that holds nothing (Null)
// is an invalid QVariant.
#include <QString>
#include <QStringView>
#include <QVariant>

// True when the value holds nothing (a database Null).
bool isNullValue(const QVariant& value);

// The text without leading / trailing / both single-byte spaces.
QString vbLTrim(QStringView text);
QString vbRTrim(QStringView text);
QString vbTrim(QStringView text);

// True when the text is empty or only single-byte spaces.
bool isBlankText(QStringView text);

// `count` single-byte spaces ("" for a count below 1).
QString vbSpace(qsizetype count);

// The characters from position `start` (1-based), at most `count` of them (-1: to the end).
// A start beyond the text gives "".
QString vbMid(const QString& text, qsizetype start, qsizetype count = -1);

// Position (1-based) of `find` in `text` searched from `start`, 0 when not found.
qsizetype vbInStr(qsizetype start, const QString& text, const QString& find);

// The text form of a value: "" for Null, "True"/"False" for a Boolean, the decimal
// form of a number, "2026/12/12" for a date ("2026/12/12 6:05:00" with a time of day),
// the text itself for a text.
QString vbCStr(const QVariant& value);
