/*
 * Turns typed or pasted text into the text a cell will hold. acceptCellText picks the rule by the
 * cell's kind, and the helpers share no state: each works from the type and the text alone. Two
 * empty results must be kept apart on the way back: a null QString refuses the text, while "" is
 * an accepted blank, so a caller has to test isNull(), not isEmpty().
 */
#include "platform/grid/CellType.h"

#include <cmath>

#include <QDate>
#include <QTime>

#include "platform/text/Cp932.h"
#include "platform/text/TypedDate.h"

namespace {

// The longest front part of `text` that fits in `maxBytes` CP932 bytes.
QString cutToBytes(const QString& text, int maxBytes) {
    if (maxBytes <= 0 || cp932::byteLength(text) <= maxBytes) return text;
    QString out;
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is measured and copied as one unit, so a cut never leaves half a
        // character.
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString ch = text.mid(i, n);
        const qsizetype b = cp932::byteLength(ch);
        // Stops at the first character that does not fit, even if a narrower one follows: with 3
        // bytes, "あい" (2 + 2) gives "あ".
        if (bytes + b > maxBytes) break;
        out += ch;
        bytes += b;
        i += n;
    }
    return out;
}

QString acceptNumber(const CellType& type, const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return QStringLiteral("");
    bool ok = false;
    if (type.kind == CellType::Integer) {
        const qint64 v = t.toLongLong(&ok);
        if (!ok || v < type.min || v > type.max) return QString();
        return QString::number(v);
    }
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v < type.min || v > type.max) return QString();
    return QString::number(v, 'f', type.decimals);
}

// The text in the cell's form by the type's reader, or as it is without one; ""
// for a blank text, a null QString when the reader refuses it.
QString readByType(const CellType& type, const QString& text) {
    if (text.trimmed().isEmpty()) return QStringLiteral("");
    return type.reader ? type.reader(text) : text.trimmed();
}

QString acceptDate(const CellType& type, const QString& text) {
    const QString t = readByType(type, text);
    // Passes on both the reader's refusal (null) and a blank ("") unchanged.
    if (t.isNull() || t.isEmpty()) return t;
    const std::optional<QDate> d = readTypedDate(t);
    if (!d) return QString();
    // The parsed date serves only the range check; the cell gets the text itself.
    const auto day = double(d->toJulianDay());
    if (day < type.min || day > type.max) return QString();
    return t;
}

// The first `maxChars` characters of `text` (a surrogate pair counting one).
QString cutToChars(const QString& text, int maxChars) {
    if (maxChars <= 0) return text;
    qsizetype i = 0;
    for (int n = 0; n < maxChars && i < text.size(); ++n)
        i += text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    return text.left(i);
}

// The code of a list item "code:label": the part before its first colon (the whole item
// without one), blanks around it left out.
QString itemCode(const QString& item) {
    const qsizetype colon = item.indexOf(QLatin1Char(':'));
    return (colon < 0 ? item : item.left(colon)).trimmed();
}

QString acceptTime(const CellType& type, const QString& text) {
    const QString t = readByType(type, text);
    if (t.isNull() || t.isEmpty()) return t;
    return QTime::fromString(t, QStringLiteral("hh:mm")).isValid() ? t : QString();
}

}  // namespace

QString listItem(const QStringList& items, const QString& text) {
    if (items.contains(text)) return text;
    const QString code = itemCode(text);
    if (code.isEmpty()) return QString();
    QString found;
    for (const QString& item : items) {
        if (itemCode(item) != code) continue;
        // A second item with the same code makes the text ambiguous, so neither is chosen.
        if (!found.isNull()) return QString();
        found = item;
    }
    return found;
}

QString acceptCellText(const CellType& type, const QString& text) {
    switch (type.kind) {
    case CellType::Static:
        return text;
    case CellType::Edit:
        // Characters are cut first, then bytes, so the result keeps both limits.
        return cutToBytes(cutToChars(text, type.maxChars), type.maxEditLen);
    case CellType::Integer:
    case CellType::Float:
        return acceptNumber(type, text);
    case CellType::Date:
        return acceptDate(type, text);
    case CellType::Time:
        return acceptTime(type, text);
    case CellType::ComboBox:
        if (type.editable) return cutToBytes(text, type.maxEditLen);
        // Must come before listItem, which gives null for an empty text unless the list has an
        // empty item.
        if (text.isEmpty()) return QStringLiteral("");
        return listItem(type.items, text);
    case CellType::CheckBox: {
        const QString t = text.trimmed();
        if (t == QLatin1String("1") || t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("1");
        if (t.isEmpty() || t == QLatin1String("0") || t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("0");
        return QString();
    }
    }
    return QString();
}
