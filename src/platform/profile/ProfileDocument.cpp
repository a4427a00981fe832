#include "platform/profile/ProfileDocument.h"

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

ProfileDocument::ProfileDocument(const QByteArray& bytes) {
    if (bytes.isEmpty()) return;
    m_crlf = bytes.contains("\r\n") || !bytes.contains('\n');
    m_lines = bytes.split('\n');
    m_endsWithBreak = bytes.endsWith('\n');
    if (m_endsWithBreak) m_lines.removeLast();
}

qsizetype ProfileDocument::findSection(const QString& section) const {
    const QString wanted = trimBlanks(section);
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const auto name = sectionNameOf(m_lines[i]);
        if (name && sameName(*name, wanted)) return i;
    }
    return -1;
}

std::optional<QByteArray> ProfileDocument::value(const QString& section, const QString& key) const {
    const qsizetype header = findSection(section);
    if (header < 0) return std::nullopt;
    const QString wanted = trimBlanks(key);
    for (qsizetype i = header + 1; i < m_lines.size(); ++i) {
        if (sectionNameOf(m_lines[i])) break;
        const auto line = keyLineOf(m_lines[i]);
        if (line && sameName(line->key, wanted)) return stripQuotes(line->value);
    }
    return std::nullopt;
}

QList<QPair<QString, QByteArray>> ProfileDocument::keys(const QString& section) const {
    QList<QPair<QString, QByteArray>> found;
    const qsizetype header = findSection(section);
    if (header < 0) return found;
    for (qsizetype i = header + 1; i < m_lines.size(); ++i) {
        if (sectionNameOf(m_lines[i])) break;
        const auto line = keyLineOf(m_lines[i]);
        if (line) found.append({line->key, stripQuotes(line->value)});
    }
    return found;
}

QByteArray ProfileDocument::lineBreakTail() const { return m_crlf ? QByteArray("\r") : QByteArray(); }

// The line at index gets a line break after it (it may have been the last line of
// a file that did not end in one).
void ProfileDocument::ensureBreakAfter(qsizetype index) {
    if (index != m_lines.size() - 1 || m_endsWithBreak) return;
    if (m_crlf && !m_lines[index].endsWith('\r')) m_lines[index].append('\r');
    m_endsWithBreak = true;
}

void ProfileDocument::setValue(const QString& section, const QString& key, const QString& value) {
    const QString keyName = trimBlanks(key);
    const QByteArray encoded = encodeValue(value);
    const qsizetype header = findSection(section);
    if (header < 0) {
        if (!m_lines.isEmpty()) ensureBreakAfter(m_lines.size() - 1);
        m_lines.append("[" + cp932::encode(trimBlanks(section)) + "]" + lineBreakTail());
        m_lines.append(cp932::encode(keyName) + "=" + encoded + lineBreakTail());
        m_endsWithBreak = true;
        return;
    }
    qsizetype lastKey = header;
    for (qsizetype i = header + 1; i < m_lines.size(); ++i) {
        QByteArray& raw = m_lines[i];
        if (sectionNameOf(raw)) break;
        const auto line = keyLineOf(raw);
        if (!line) continue;
        if (sameName(line->key, keyName)) {
            const QByteArray tail = raw.endsWith('\r') ? QByteArray("\r") : QByteArray();
            const QByteArray name = line->equals >= 0 ? raw.left(line->equals) : trimBlanks(raw);
            raw = name + "=" + encoded + tail;
            return;
        }
        lastKey = i;
    }
    ensureBreakAfter(lastKey);
    m_lines.insert(lastKey + 1, cp932::encode(keyName) + "=" + encoded + lineBreakTail());
}

QByteArray ProfileDocument::toBytes() const {
    QByteArray out = m_lines.join('\n');
    if (m_endsWithBreak) out.append('\n');
    return out;
}
