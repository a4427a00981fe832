/*
 * Builds the fields and lines of text files. A value goes through safe(), which replaces or
 * doubles the characters its rule names, then optionally through fit(), which counts CP932 bytes
 * rather than characters. The order matters because safe() can lengthen a value. TextLineWriter
 * takes finished lines, encodes them and keeps a running count, so one writer should serve one
 * file from its first line on.
 */
#include "platform/text/TextFieldWriter.h"

#include "platform/text/Cp932.h"

namespace textfield {

namespace {

constexpr QChar kFullWidthComma(0xFF0C);
constexpr QChar kRightDoubleQuote(0x201D);

bool needsMaking(QChar c, Rule rule) {
    switch (rule) {
    case Rule::Plain: return c == u',' || c == u'\r' || c == u'\n';
    case Rule::NoQuote: return c == u',' || c == u'\r' || c == u'\n' || c == u'"';
    case Rule::Quoted: return c == u'\r' || c == u'\n' || c == u'"';
    }
    return false;
}

}  // namespace

QString safe(const QString& value, Rule rule) {
    const bool quoted = rule == Rule::Quoted;
    // Finds the first character to change; a value without one is returned as it came, apart from
    // the quotes of Quoted.
    qsizetype first = 0;
    while (first < value.size() && !needsMaking(value.at(first), rule)) ++first;
    if (first == value.size()) return quoted ? u'"' + value + u'"' : value;
    QString out = quoted ? u'"' + value.left(first) : value.left(first);
    out.reserve(value.size() + 2);
    for (qsizetype i = first; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == u'\r' || c == u'\n') {
            out += u' ';
        } else if (c == u',' && !quoted) {
            out += kFullWidthComma;
        } else if (c == u'"' && rule == Rule::NoQuote) {
            out += kRightDoubleQuote;
        } else if (c == u'"' && quoted) {
            // Under Quoted, a"b comes out as "a""b".
            out += QStringLiteral("\"\"");
        } else {
            out += c;
        }
    }
    if (quoted) out += u'"';
    return out;
}

QString safe(const QVariant& value, Rule rule) { return safe(value.isNull() ? QString() : value.toString(), rule); }

QString safeField(const QString& value, Rule rule) { return safe(value, rule) + u','; }

QString safeField(const QVariant& value, Rule rule) { return safe(value, rule) + u','; }

QString joined(const QStringList& values, Rule rule) {
    QString out;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0) out += u',';
        out += safe(values[i], rule);
    }
    return out;
}

QString fit(const QString& text, int width, Align align) {
    if (width < 1) return {};
    if (align == Align::Left) return cp932::leftBytes(text, width);
    const qsizetype bytes = cp932::byteLength(text);
    // Right-aligned, "12" in width 5 gets three blanks before it, but "12345" in width 4 gives
    // four blanks and no digits.
    if (bytes > width) return QString(width, u' ');
    return QString(width - bytes, u' ') + text;
}

QString fitted(const QString& value, int width, Align align, Rule rule) { return fit(safe(value, rule), width, align); }

QString fitted(const QVariant& value, int width, Align align, Rule rule) {
    return fit(safe(value, rule), width, align);
}

QString safeKeepingWidth(const QString& value, Rule rule) {
    const QString made = safe(value, rule);
    if (made.size() == value.size() && made == value) return value;
    // "A,B " takes 4 bytes; its full-width comma makes it 5, and fitting it back to 4 drops the
    // end blank. With no blank at the end, the last characters are cut instead.
    return fit(made, int(cp932::byteLength(value)), Align::Left);
}

}  // namespace textfield

QByteArray TextLineWriter::line(const QString& text) {
    // Counted first, so that the number kept for an unheld line starts at 1.
    ++m_count;
    if (!cp932::unheld(text).isEmpty()) m_unheld.push_back({m_count, text});
    QByteArray bytes = cp932::encode(text);
    bytes += "\r\n";
    return bytes;
}

QByteArray TextLineWriter::lines(const QStringList& texts) {
    QByteArray bytes;
    for (const QString& text : texts) bytes += line(text);
    return bytes;
}
