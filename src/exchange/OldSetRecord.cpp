#include "exchange/OldSetRecord.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <limits>

#include "common/ShiftJisText.h"
#include "common/UnheldCharacterNotice.h"
#include "platform/text/Cp932.h"

OldRecord::OldRecord() : m_bytes(kOldRecordLength, ' ') {}

OldRecord::OldRecord(const QByteArray& bytes) : m_bytes(bytes.left(kOldRecordLength)) {
    if (m_bytes.size() < kOldRecordLength) m_bytes.append(QByteArray(kOldRecordLength - m_bytes.size(), ' '));
}

OldRecord::OldRecord(QByteArrayView bytes)
    : m_bytes(bytes.size() >= kOldRecordLength ? QByteArray(bytes.data(), kOldRecordLength) : QByteArray(kOldRecordLength, ' ')) {
    if (bytes.size() > 0 && bytes.size() < kOldRecordLength) std::memcpy(m_bytes.data(), bytes.data(), size_t(bytes.size()));
}

bool OldRecord::isBlank() const {
    for (char c : m_bytes)
        if (c != ' ') return false;
    return true;
}

namespace {

// Writes the text into exactly `width` bytes at `to`: encoded once, cut with the
// double-byte rule (a character cut in two becoming a blank), padded with blanks.
// True when a character of the text may be one CP932 lacks.
bool writeFixed(char* to, const QString& text, int width) {
    const qsizetype n = text.size();
    const char16_t* in = reinterpret_cast<const char16_t*>(text.constData());
    // Texts of one byte per character (ASCII, half-width katakana) straight into place:
    // a byte for every character so far.
    const qsizetype single = std::min<qsizetype>(n, width);
    qsizetype i = 0;
    for (; i < single; ++i) {
        const char16_t c = in[i];
        if (c <= 0x7F) to[i] = char(c);
        else if (c >= 0xFF61 && c <= 0xFF9F) to[i] = char(0xA1 + (c - 0xFF61));
        else break;
    }
    int used = int(i);
    // A character cut off is still named, as the whole text is.
    bool unheld = i < n && used >= width && !cp932::isSingleByteText(QStringView(text).mid(i));
    if (i < n && used < width) {
        // The rest a character at a time, each as encode writes it; a double-byte
        // character that no longer fits becomes a blank and ends the field. The
        // characters past the field are still looked at for one CP932 lacks.
        bool full = false;
        for (qsizetype k = i; k < n && !(full && unheld);) {
            if (full && (in[k] <= 0x7F || (in[k] >= 0xFF61 && in[k] <= 0xFF9F))) {  // single-byte: held
                ++k;
                continue;
            }
            const qsizetype units = text[k].isHighSurrogate() && k + 1 < n && text[k + 1].isLowSurrogate() ? 2 : 1;
            char bytes[2];
            const int length = cp932::encodeCharacter(QStringView(text).mid(k, units), bytes);
            if (length == 1 && bytes[0] == '?' && text[k] != u'?') unheld = true;
            if (!full && used + length > width) {
                to[used++] = ' ';
                full = true;
            } else if (!full) {
                for (int b = 0; b < length; ++b) to[used++] = bytes[b];
                full = used >= width;
            }
            k += units;
        }
    }
    if (used < width) std::memset(to + used, ' ', size_t(width - used));
    return unheld;
}

// cp932::isLeadByte, inline for the loops over a field's bytes.
inline bool leadByte(uchar b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

}  // namespace

QByteArray fixedBytes(const QString& text, int width) {
    if (width <= 0) return {};
    QByteArray out(width, ' ');
    writeFixed(out.data(), text, width);
    return out;
}

void OldRecord::putBytes(int position, const QByteArray& bytes) {
    if (position < 1 || position > kOldRecordLength) return;
    const int n = int(qMin<qsizetype>(bytes.size(), kOldRecordLength - position + 1));
    std::memcpy(m_bytes.data() + position - 1, bytes.constData(), size_t(n));
    m_starts.clear();
}

void OldRecord::putText(int position, const QString& text, int width) {
    if (position < 1 || position > kOldRecordLength || width <= 0) return;
    m_starts.clear();
    if (writeFixed(m_bytes.data() + position - 1, text, qMin(width, kOldRecordLength - position + 1)) &&
        !cp932::unheld(text).isEmpty())
        m_unheld << text.trimmed();
}

void OldRecord::putInt16(int position, qint16 value) {
    const auto u = quint16(value);
    const char b[2] = {char(u & 0xFF), char(u >> 8)};
    putBytes(position, QByteArray::fromRawData(b, 2));
}

void OldRecord::putFloat32(int position, float value) {
    quint32 u = 0;
    std::memcpy(&u, &value, sizeof u);
    char b[4];
    for (int i = 0; i < 4; ++i) b[i] = char((u >> (8 * i)) & 0xFF);
    putBytes(position, QByteArray::fromRawData(b, 4));
}

QByteArray OldRecord::bytesAt(int position, int width) const {
    if (position < 1 || position > kOldRecordLength || width <= 0) return {};
    return m_bytes.mid(position - 1, width);
}

bool OldRecord::startsCharacter(int position) const {
    // After a byte that cannot lead a double-byte character a new character starts.
    if (position <= 1 || !leadByte(uchar(m_bytes[position - 2]))) return true;
    if (m_starts.isEmpty()) {
        m_starts = QByteArray(m_bytes.size() + 1, '\0');
        for (qsizetype i = 0; i < m_bytes.size(); i += leadByte(uchar(m_bytes[i])) ? 2 : 1) m_starts[i] = 1;
    }
    return m_starts[position - 1];
}

QString OldRecord::textAt(int position, int width, int blanks) const {
    if (position < 1 || position > kOldRecordLength || width <= 0) return QString(qMax(0, blanks), u' ');
    const int n = qMin(width, kOldRecordLength - position + 1);
    const char* from = m_bytes.constData() + position - 1;
    bool plain = true;  // no NUL, nothing but ASCII: the bytes are the characters
    for (int i = 0; plain && i < n; ++i) plain = uchar(from[i]) >= 1 && uchar(from[i]) <= 0x7F;
    if (plain && startsCharacter(position)) {  // one string, made at its full length
        QString text(n + blanks, Qt::Uninitialized);
        char16_t* to = reinterpret_cast<char16_t*>(text.data());
        for (int i = 0; i < n; ++i) to[i] = char16_t(uchar(from[i]));
        std::fill(to + n, to + n + blanks, u' ');
        return text;
    }
    return decodedField(position, n, blanks);
}

QString OldRecord::textAt(int position, int width) const {
    if (position < 1 || position > kOldRecordLength || width <= 0) return {};
    const int n = qMin(width, kOldRecordLength - position + 1);
    const char* from = m_bytes.constData() + position - 1;
    bool plain = true;  // no NUL, nothing but ASCII: the bytes are the characters
    for (int i = 0; plain && i < n; ++i) plain = uchar(from[i]) >= 1 && uchar(from[i]) <= 0x7F;
    if (plain && startsCharacter(position)) return QString::fromLatin1(from, n);
    return decodedField(position, n, 0);
}

QString OldRecord::decodedField(int position, int n, int blanks) const {
    // The field's bytes and the blanks after it, decoded at once.
    QVarLengthArray<char, 2 * kOldRecordLength> field(n + qMax(0, blanks));
    std::memcpy(field.data(), m_bytes.constData() + position - 1, size_t(n));
    std::memset(field.data() + n, ' ', size_t(field.size() - n));
    // A double-byte character cut by the field's start: its trail byte reads as a blank.
    if (!startsCharacter(position)) field[0] = ' ';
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

qint16 OldRecord::intAt(int position, int width) const {
    // A field whose first byte ends a double-byte character reads as text does (that
    // byte blank): only a field that starts a character is read straight from its bytes.
    if (position >= 1 && position <= kOldRecordLength && width > 0 && startsCharacter(position)) {
        const int n = qMin(width, kOldRecordLength - position + 1);
        const char* from = m_bytes.constData() + position - 1;
        int i = 0;
        while (i < n && from[i] == ' ') ++i;
        const int first = i;
        qint64 value = 0;
        for (; i < n && from[i] >= '0' && from[i] <= '9'; ++i)
            if (i - first < 10) value = value * 10 + (from[i] - '0');
        const int digits = i - first;
        while (i < n && from[i] == ' ') ++i;
        // Blanks only, or blanks around digits: what funCInt makes of the text.
        if (i == n && digits <= 9) return value > std::numeric_limits<qint16>::max() ? 0 : qint16(value);
    }
    return funCInt(textAt(position, width));
}

qint16 OldRecord::int16At(int position) const {
    const QByteArray b = bytesAt(position, 2);
    if (b.size() < 2) return 0;
    return qint16(quint16(uchar(b[0])) | quint16(uchar(b[1])) << 8);
}

float OldRecord::float32At(int position) const {
    const QByteArray b = bytesAt(position, 4);
    if (b.size() < 4) return 0;
    const quint32 u = quint32(uchar(b[0])) | quint32(uchar(b[1])) << 8 | quint32(uchar(b[2])) << 16 |
                      quint32(uchar(b[3])) << 24;
    float value = 0;
    std::memcpy(&value, &u, sizeof value);
    return value;
}

OldSetFile readOldSetFile(const QString& path, int limit) {
    OldSetFile out;
    QFile file(path);
    if (!file.exists()) return out;
    out.present = true;
    if (!file.open(QIODevice::ReadOnly)) {
        out.fault = file.errorString();
        return out;
    }
    out.wholeRecords = file.size() / kOldRecordLength;
    const qint64 count = qMin<qint64>(out.wholeRecords, qMax(limit, 0));
    // The whole records in one read.
    const QByteArray bytes = file.read(count * kOldRecordLength);
    if (bytes.size() != count * kOldRecordLength) {
        out.fault = file.errorString();
        return out;
    }
    out.records.reserve(size_t(count));
    for (qint64 i = 0; i < count; ++i)
        out.records.emplace_back(QByteArrayView(bytes.constData() + i * kOldRecordLength, kOldRecordLength));
    return out;
}

bool writeOldSetFile(const QString& path, const std::vector<OldRecord>& records, QString* error) {
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly);
    for (size_t i = 0; ok && i < records.size(); ++i)
        ok = file.write(records[i].bytes()) == kOldRecordLength;
    ok = ok && file.commit();
    if (!ok) {
        if (error) *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    UnheldCharacterNotice notice;
    const QString name = QFileInfo(path).fileName();
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i].unheld().isEmpty()) continue;
        UnheldCharacterNotice::note({UnheldCharacterNotice::describe(name, qint64(i) + 1, records[i].unheld().join(u','))});
    }
    return true;
}
