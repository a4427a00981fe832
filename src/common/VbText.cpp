/*
 * Maps 1-based text positions and blank trimming onto Qt's 0-based strings, and turns database
 * values into text. The trims work on views of the caller's text and copy only the final result,
 * so no view outlives its call.
 */
#include "common/VbText.h"

#include <QDateTime>
#include <QMetaType>

bool isNullValue(const QVariant& value) {
    return !value.isValid() || value.isNull();
}

namespace {

// The text without its leading blanks, and without its trailing blanks (views of it).
QStringView afterLeadingBlanks(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ') ++i;
    return text.sliced(i);
}

QStringView beforeTrailingBlanks(QStringView text) {
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == u' ') --n;
    return text.first(n);
}

}  // namespace

QString vbLTrim(QStringView text) { return afterLeadingBlanks(text).toString(); }

QString vbRTrim(QStringView text) { return beforeTrailingBlanks(text).toString(); }

QString vbTrim(QStringView text) { return afterLeadingBlanks(beforeTrailingBlanks(text)).toString(); }

bool isBlankText(QStringView text) {
    for (QChar c : text)
        if (c != u' ') return false;
    return true;
}

QString vbSpace(qsizetype count) {
    return count > 0 ? QString(count, u' ') : QString();
}

QString vbMid(const QString& text, qsizetype start, qsizetype count) {
    // Start 3 and count 2 on "ABCDE" become mid(2, 2), "CD". Any negative count takes the rest,
    // and a count of 0 gives "".
    if (start < 1 || start > text.size() || count == 0) return QString();
    return count < 0 ? text.mid(start - 1) : text.mid(start - 1, count);
}

qsizetype vbInStr(qsizetype start, const QString& text, const QString& find) {
    // A start one past the end is still searched, though only an empty `find` can match there. "C"
    // in "ABC" from 2 is found at index 2 and gives 3.
    if (start < 1 || start > text.size() + 1) return 0;
    const qsizetype at = text.indexOf(find, start - 1, Qt::CaseSensitive);
    return at < 0 ? 0 : at + 1;
}

QString vbCStr(const QVariant& value) {
    if (isNullValue(value)) return QString();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
        // Fifteen significant digits drop the binary residue, so 0.1 + 0.2 reads "0.3"; toUpper
        // turns an exponent such as 1e+20 into 1E+20.
        return QString::number(value.toDouble(), 'g', 15).toUpper();
    case QMetaType::Float:
        return QString::number(value.toFloat(), 'g', 7).toUpper();
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy/MM/dd"));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        const QString date = dt.date().toString(QStringLiteral("yyyy/MM/dd"));
        // Midnight counts as no time of day, so such a value reads as a plain date.
        if (dt.time() == QTime(0, 0)) return date;
        return date + u' ' + dt.time().toString(QStringLiteral("H:mm:ss"));
    }
    default:
        return value.toString();
    }
}
