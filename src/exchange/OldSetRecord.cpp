#include "exchange/OldSetRecord.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstring>

#include "common/ShiftJisText.h"
#include "common/UnheldCharacterNotice.h"
#include "platform/text/Cp932.h"

OldRecord::OldRecord() : m_bytes(kOldRecordLength, ' ') {}

OldRecord::OldRecord(const QByteArray& bytes) : m_bytes(bytes.left(kOldRecordLength)) {
    if (m_bytes.size() < kOldRecordLength) m_bytes.append(QByteArray(kOldRecordLength - m_bytes.size(), ' '));
}

bool OldRecord::isBlank() const {
    for (char c : m_bytes)
        if (c != ' ') return false;
    return true;
}

QByteArray fixedBytes(const QString& text, int width) {
    if (width <= 0) return {};
    QByteArray out = cp932::encode(funLeftB(text, width));
    // funLeftB gives exactly `width` bytes up to 512; wider fields are padded here.
    if (out.size() > width) out.truncate(width);
    if (out.size() < width) out.append(QByteArray(width - out.size(), ' '));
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
    putBytes(position, fixedBytes(text, qMin(width, kOldRecordLength - position + 1)));
    if (!cp932::unheld(text).isEmpty()) m_unheld << text.trimmed();
}

void OldRecord::putInt16(int position, qint16 value) {
    const auto u = quint16(value);
    QByteArray b(2, '\0');
    b[0] = char(u & 0xFF);
    b[1] = char(u >> 8);
    putBytes(position, b);
}

void OldRecord::putFloat32(int position, float value) {
    quint32 u = 0;
    std::memcpy(&u, &value, sizeof u);
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i) b[i] = char((u >> (8 * i)) & 0xFF);
    putBytes(position, b);
}

QByteArray OldRecord::bytesAt(int position, int width) const {
    if (position < 1 || position > kOldRecordLength || width <= 0) return {};
    return m_bytes.mid(position - 1, width);
}

QString OldRecord::textAt(int position, int width) const {
    QByteArray field = bytesAt(position, width);
    // A double-byte character cut by the field's start: its trail byte reads as a blank.
    if (position > 1 && !field.isEmpty()) {
        if (m_starts.isEmpty()) {
            m_starts = QByteArray(m_bytes.size() + 1, '\0');
            for (qsizetype i = 0; i < m_bytes.size(); i += cp932::isLeadByte(uchar(m_bytes[i])) ? 2 : 1) m_starts[i] = 1;
        }
        if (!m_starts[position - 1]) field[0] = ' ';
    }
    // A lead byte at the field's end without its trail byte reads as a blank.
    for (int i = 0; i < field.size();) {
        if (cp932::isLeadByte(uchar(field[i]))) {
            if (i + 1 >= field.size()) {
                field[i] = ' ';
                break;
            }
            i += 2;
        } else {
            ++i;
        }
    }
    field.replace('\0', ' ');
    return cp932::decode(field);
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
    out.records.reserve(size_t(count));
    for (qint64 i = 0; i < count; ++i) {
        const QByteArray bytes = file.read(kOldRecordLength);
        if (bytes.size() != kOldRecordLength) {
            out.fault = file.errorString();
            out.records.clear();
            return out;
        }
        out.records.emplace_back(bytes);
    }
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
