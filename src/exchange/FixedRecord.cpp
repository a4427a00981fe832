#include "exchange/FixedRecord.h"

#include "common/Cp932.h"
#include "common/VbText.h"

namespace {

constexpr char kSingle = 0;
constexpr char kLead = 1;
constexpr char kTrail = 2;

}  // namespace

FixedRecord::FixedRecord(QByteArray bytes) : m_bytes(std::move(bytes)) {}

void FixedRecord::classify() const {
    if (m_kinds.size() == m_bytes.size()) return;
    m_kinds = QByteArray(m_bytes.size(), kSingle);
    for (qsizetype i = 0; i < m_bytes.size(); ++i) {
        if (cp932::isLeadByte(static_cast<unsigned char>(m_bytes[i])) && i + 1 < m_bytes.size()) {
            m_kinds[i] = kLead;
            m_kinds[++i] = kTrail;
        }
    }
}

QString FixedRecord::text(int offset, int width) const {
    if (offset < 0 || width < 1 || offset >= m_bytes.size()) return QString();
    classify();
    const qsizetype end = std::min<qsizetype>(offset + width, m_bytes.size());
    QByteArray field = m_bytes.mid(offset, end - offset);
    if (m_kinds[offset] == kTrail) field[0] = ' ';
    if (m_kinds[end - 1] == kLead) field[field.size() - 1] = ' ';
    return cp932::decode(field);
}

QString FixedRecord::trimmed(int offset, int width) const { return vbTrim(text(offset, width)); }

bool FixedRecord::endsWithLineEnd() const { return m_bytes.endsWith("\r\n"); }
