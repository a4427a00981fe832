#include "platform/profile/ProfileDocument.h"

#include <algorithm>

#include "platform/text/Cp932.h"

// "=", ";", quotes, blanks, CR and LF are below 0x40, so they never occur as the
// second byte of a double-byte CP932 character: searching bytes for them is safe.

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

QByteArray trimBlanks(const QByteArray& bytes) {
    qsizetype begin = 0;
    qsizetype end = bytes.size();
    while (begin < end && isBlank(bytes[begin])) ++begin;
    while (end > begin && isBlank(bytes[end - 1])) --end;
    return bytes.mid(begin, end - begin);
}

QString trimBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (begin < end && blank(text[begin])) ++begin;
    while (end > begin && blank(text[end - 1])) --end;
    return text.mid(begin, end - begin);
}

bool sameName(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

// The name of the section a line opens, or nothing when it opens none.
std::optional<QString> sectionNameOf(const QByteArray& line) {
    const QByteArray t = trimBlanks(line);
    if (!t.startsWith('[')) return std::nullopt;
    // Decoded, so that a "]" inside a double-byte character is not taken for the end.
    QString inner = cp932::decode(t.mid(1));
    const qsizetype close = inner.lastIndexOf(u']');
    if (close >= 0) inner.truncate(close);
    return trimBlanks(inner);
}

struct KeyLine {
    QString key;
    QByteArray value;  // trimmed, quotes not yet stripped
    qsizetype equals;  // index of "=" in the raw line, -1 when there is none
};

// The key a line holds, or nothing for blank lines, comments and section lines.
std::optional<KeyLine> keyLineOf(const QByteArray& line) {
    const QByteArray t = trimBlanks(line);
    if (t.isEmpty() || t.startsWith(';') || t.startsWith('[')) return std::nullopt;
    const qsizetype equals = line.indexOf('=');
    if (equals < 0) return KeyLine{trimBlanks(cp932::decode(t)), QByteArray(), -1};
    return KeyLine{trimBlanks(cp932::decode(line.left(equals))), trimBlanks(line.mid(equals + 1)),
                   equals};
}

QByteArray stripQuotes(const QByteArray& value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

// A value is one line: a line break in it would cut the file's structure.
QByteArray encodeValue(const QString& value) {
    QString oneLine = value;
    oneLine.replace(u'\r', u' ').replace(u'\n', u' ');
    return cp932::encode(oneLine);
}

}  // namespace

ProfileDocument::ProfileDocument(const QByteArray& bytes) : m_lines(textfile::splitLines(bytes)) {
    // Lines added end as the file's do: CR LF, else the file's LF or CR alone.
    using textfile::LineEnd;
    for (LineEnd end : {LineEnd::CrLf, LineEnd::Lf, LineEnd::Cr})
        if (std::any_of(m_lines.begin(), m_lines.end(), [end](const textfile::ByteLine& l) { return l.end == end; })) {
            m_newEnd = end;
            break;
        }
}

qsizetype ProfileDocument::findSection(const QString& section) const {
    const QString wanted = trimBlanks(section);
    for (qsizetype i = 0; i < qsizetype(m_lines.size()); ++i) {
        const auto name = sectionNameOf(m_lines[size_t(i)].bytes);
        if (name && sameName(*name, wanted)) return i;
    }
    return -1;
}

std::optional<QByteArray> ProfileDocument::value(const QString& section, const QString& key) const {
    const qsizetype header = findSection(section);
    if (header < 0) return std::nullopt;
    const QString wanted = trimBlanks(key);
    for (qsizetype i = header + 1; i < qsizetype(m_lines.size()); ++i) {
        if (sectionNameOf(m_lines[size_t(i)].bytes)) break;
        const auto line = keyLineOf(m_lines[size_t(i)].bytes);
        if (line && sameName(line->key, wanted)) return stripQuotes(line->value);
    }
    return std::nullopt;
}

QList<QPair<QString, QByteArray>> ProfileDocument::keys(const QString& section) const {
    QList<QPair<QString, QByteArray>> found;
    const qsizetype header = findSection(section);
    if (header < 0) return found;
    for (qsizetype i = header + 1; i < qsizetype(m_lines.size()); ++i) {
        if (sectionNameOf(m_lines[size_t(i)].bytes)) break;
        const auto line = keyLineOf(m_lines[size_t(i)].bytes);
        if (line) found.append({line->key, stripQuotes(line->value)});
    }
    return found;
}

// The line at index gets a line break after it (it may have been the last line of
// a file that did not end in one).
void ProfileDocument::ensureBreakAfter(qsizetype index) {
    textfile::ByteLine& line = m_lines[size_t(index)];
    if (!line.ended()) line.end = m_newEnd;
}

void ProfileDocument::insertLine(qsizetype index, const QByteArray& bytes) {
    m_lines.insert(m_lines.begin() + index, textfile::ByteLine{0, bytes, m_newEnd});
}

void ProfileDocument::setValue(const QString& section, const QString& key, const QString& value) {
    const QString keyName = trimBlanks(key);
    const QByteArray encoded = encodeValue(value);
    const qsizetype header = findSection(section);
    if (header < 0) {
        if (!m_lines.empty()) ensureBreakAfter(qsizetype(m_lines.size()) - 1);
        insertLine(qsizetype(m_lines.size()), "[" + cp932::encode(trimBlanks(section)) + "]");
        insertLine(qsizetype(m_lines.size()), cp932::encode(keyName) + "=" + encoded);
        return;
    }
    qsizetype lastKey = header;
    for (qsizetype i = header + 1; i < qsizetype(m_lines.size()); ++i) {
        QByteArray& raw = m_lines[size_t(i)].bytes;
        if (sectionNameOf(raw)) break;
        const auto line = keyLineOf(raw);
        if (!line) continue;
        if (sameName(line->key, keyName)) {
            const QByteArray name = line->equals >= 0 ? raw.left(line->equals) : trimBlanks(raw);
            raw = name + "=" + encoded;
            return;
        }
        lastKey = i;
    }
    ensureBreakAfter(lastKey);
    insertLine(lastKey + 1, cp932::encode(keyName) + "=" + encoded);
}

QByteArray ProfileDocument::toBytes() const {
    QByteArray out;
    for (const textfile::ByteLine& line : m_lines) {
        out += line.bytes;
        out += textfile::lineEndBytes(line.end);
    }
    return out;
}
