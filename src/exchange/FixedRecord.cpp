#include "exchange/FixedRecord.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <limits>

#include "common/ShiftJisText.h"
#include "common/VbText.h"
#include "platform/text/Cp932.h"
#include "platform/text/TextFileReader.h"

namespace {

// Writes the text into exactly `width` bytes at `to`, fitted as every text field of the
// program is (textfield::fit: cut or padded with blanks, a double-byte character that no
// longer fits a blank), each character encoded once, in place.
void writeFixed(char* to, QStringView text, int width) { cp932::encodeLeft(text, width, to); }

// cp932::isLeadByte, inline for the loops over a field's bytes.
inline bool leadByte(uchar b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

}  // namespace

FixedRecord::FixedRecord(QByteArray bytes) : m_bytes(std::move(bytes)) {}

FixedRecord::FixedRecord(QByteArrayView bytes, int length)
    : m_bytes(bytes.size() >= length ? QByteArray(bytes.data(), length) : QByteArray(length, ' ')) {
    if (bytes.size() > 0 && bytes.size() < length) std::memcpy(m_bytes.data(), bytes.data(), size_t(bytes.size()));
}

bool FixedRecord::isBlank() const {
    return std::all_of(m_bytes.begin(), m_bytes.end(), [](char c) { return c == ' '; });
}

QByteArray fixedBytes(const QString& text, int width) {
    if (width <= 0) return {};
    QByteArray out(width, ' ');
    writeFixed(out.data(), text, width);
    return out;
}

bool FixedRecord::field(int position, int width, int& from, int& n) const {
    if (position < 1 || position > m_bytes.size() || width <= 0) return false;
    from = position - 1;
    n = int(qMin<qsizetype>(width, m_bytes.size() - from));
    return true;
}

void FixedRecord::putBytes(int position, QByteArrayView bytes) {
    int from = 0, n = 0;
    if (!field(position, int(qMin<qsizetype>(bytes.size(), std::numeric_limits<int>::max())), from, n)) return;
    std::memcpy(m_bytes.data() + from, bytes.data(), size_t(n));
    m_starts.clear();
}

void FixedRecord::putText(int position, const QString& text, int width) {
    int from = 0, n = 0;
    if (!field(position, width, from, n)) return;
    m_starts.clear();
    writeFixed(m_bytes.data() + from, text, n);
    if (!QtPrivate::isAscii(text) && !cp932::unheld(text).isEmpty()) m_unheld << text.trimmed();
}

void FixedRecord::putInt16(int position, qint16 value) {
    const auto u = quint16(value);
    const char b[2] = {char(u & 0xFF), char(u >> 8)};
    putBytes(position, QByteArrayView(b, 2));
}

void FixedRecord::putFloat32(int position, float value) {
    quint32 u = 0;
    std::memcpy(&u, &value, sizeof u);
    char b[4];
    for (int i = 0; i < 4; ++i) b[i] = char((u >> (8 * i)) & 0xFF);
    putBytes(position, QByteArrayView(b, 4));
}

QByteArray FixedRecord::bytesAt(int position, int width) const {
    int from = 0, n = 0;
    return field(position, width, from, n) ? m_bytes.mid(from, n) : QByteArray();
}

bool FixedRecord::startsCharacter(int i) const {
    // After a byte that cannot lead a double-byte character a new character starts.
    if (i <= 0 || !leadByte(uchar(m_bytes[i - 1]))) return true;
    if (m_starts.isEmpty()) {
        m_starts = QByteArray(m_bytes.size() + 1, '\0');
        for (qsizetype k = 0; k < m_bytes.size(); k += leadByte(uchar(m_bytes[k])) ? 2 : 1) m_starts[k] = 1;
    }
    return m_starts[i];
}

QString FixedRecord::text(int position, int width, int blanks) const {
    int from = 0, n = 0;
    if (!field(position, width, from, n)) return QString(qMax(0, blanks), u' ');
    const char* bytes = m_bytes.constData() + from;
    bool plain = true;  // no NUL, nothing but ASCII: the bytes are the characters
    for (int i = 0; plain && i < n; ++i) plain = uchar(bytes[i]) >= 1 && uchar(bytes[i]) <= 0x7F;
    if (plain && startsCharacter(from)) {  // one string, made at its full length
        QString text(n + blanks, Qt::Uninitialized);
        char16_t* to = reinterpret_cast<char16_t*>(text.data());
        for (int i = 0; i < n; ++i) to[i] = char16_t(uchar(bytes[i]));
        std::fill(to + n, to + n + blanks, u' ');
        return text;
    }
    return decodedField(from, n, blanks);
}

QString FixedRecord::text(int position, int width) const {
    int from = 0, n = 0;
    if (!field(position, width, from, n)) return {};
    const char* bytes = m_bytes.constData() + from;
    bool plain = true;  // no NUL, nothing but ASCII: the bytes are the characters
    for (int i = 0; plain && i < n; ++i) plain = uchar(bytes[i]) >= 1 && uchar(bytes[i]) <= 0x7F;
    if (plain && startsCharacter(from)) return QString::fromLatin1(bytes, n);
    return decodedField(from, n, 0);
}

QString FixedRecord::trimmed(int position, int width) const { return vbTrim(text(position, width)); }

QString FixedRecord::decodedField(int from, int n, int blanks) const {
    // The field's bytes and the blanks after it, decoded at once.
    QVarLengthArray<char, 512> field(n + qMax(0, blanks));
    std::memcpy(field.data(), m_bytes.constData() + from, size_t(n));
    std::memset(field.data() + n, ' ', size_t(field.size() - n));
    // A double-byte character cut by the field's start: its trail byte reads as a blank.
    if (!startsCharacter(from)) field[0] = ' ';
    // A lead byte at the field's end without its trail byte reads as a blank.
    for (int i = 0; i < n;) {
        if (leadByte(uchar(field[i]))) {
            if (i + 1 >= n) {
                field[i] = ' ';
                break;
            }
            i += 2;
        } else {
            ++i;
        }
    }
    std::replace(field.begin(), field.begin() + n, '\0', ' ');
    return cp932::decode(QByteArrayView(field.data(), field.size()));
}

qint16 FixedRecord::intAt(int position, int width) const {
    // A field whose first byte ends a double-byte character reads as text does (that
    // byte blank): only a field that starts a character is read straight from its bytes.
    int from = 0, n = 0;
    if (field(position, width, from, n) && startsCharacter(from)) {
        const char* bytes = m_bytes.constData() + from;
        int i = 0;
        while (i < n && bytes[i] == ' ') ++i;
        const int first = i;
        qint64 value = 0;
        for (; i < n && bytes[i] >= '0' && bytes[i] <= '9'; ++i)
            if (i - first < 10) value = value * 10 + (bytes[i] - '0');
        const int digits = i - first;
        while (i < n && bytes[i] == ' ') ++i;
        // Blanks only, or blanks around digits: what funCInt makes of the text.
        if (i == n && digits <= 9) return value > std::numeric_limits<qint16>::max() ? 0 : qint16(value);
    }
    return funCInt(text(position, width));
}

qint16 FixedRecord::int16At(int position) const {
    const QByteArray b = bytesAt(position, 2);
    if (b.size() < 2) return 0;
    return qint16(quint16(uchar(b[0])) | quint16(uchar(b[1])) << 8);
}

float FixedRecord::float32At(int position) const {
    const QByteArray b = bytesAt(position, 4);
    if (b.size() < 4) return 0;
    const quint32 u = quint32(uchar(b[0])) | quint32(uchar(b[1])) << 8 | quint32(uchar(b[2])) << 16 |
                      quint32(uchar(b[3])) << 24;
    float value = 0;
    std::memcpy(&value, &u, sizeof value);
    return value;
}

qsizetype FixedRecord::firstBadByte(int lineEnd) const {
    return textfile::firstBadByte(QByteArrayView(m_bytes).first(qMax<qsizetype>(0, m_bytes.size() - lineEnd)));
}

bool FixedRecord::endsWithLineEnd() const { return m_bytes.endsWith("\r\n"); }
