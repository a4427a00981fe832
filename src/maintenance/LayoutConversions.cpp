#include "maintenance/LayoutConversions.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <memory>

#include "common/FieldValue.h"
#include "common/LapText.h"
#include "common/RememberedTimeConv.h"
#include "platform/db/Database.h"
#include "meet/GameSetting.h"

namespace {

constexpr int kLapColumnLength = 180;
constexpr int kLapTextLength = 3 * kLapColumnLength;

// The row whose laps were converted last: as bytes where the texts are single-byte
// (as stored laps are), else as characters.
struct ConvertedRow {
    bool valid = false;
    int mode = 0;
    int pool = 0;
    qint64 row = 0;
    QByteArray table;
    bool asBytes = false;
    char bytes[kLapTextLength];  // the converted lap text when asBytes and not empty
    bool empty = false;
    QString laps;
};

// The row's converted laps as bytes (joinedLaps and convertedLaps on single-byte texts);
// false when the characters' way must be taken. The 180 characters kept of a column are
// its first 180 bytes when those are single-byte, as lapPackBytes finds.
bool convertAsBytes(int mode, const QByteArrayView (&columns)[3], int pool, ConvertedRow& row) {
    row.empty = false;
    if (columns[0].isEmpty() && columns[1].isEmpty() && columns[2].isEmpty()) {
        // No laps: "" in mode 1, blanks in mode 0 (as convertedLaps gives them).
        if (mode == 0)
            std::memset(row.bytes, ' ', kLapTextLength);
        else
            row.empty = true;
        return true;
    }
    char joined[kLapTextLength];
    std::memset(joined, ' ', kLapTextLength);
    for (int i = 0; i < 3; ++i)
        if (!columns[i].isEmpty())
            std::memcpy(joined + i * kLapColumnLength, columns[i].data(),
                        size_t(std::min<qsizetype>(columns[i].size(), kLapColumnLength)));
    return lapPackBytes(mode, QByteArrayView(joined, kLapTextLength), pool, row.bytes);
}

// A text argument as characters: single-byte texts (as stored times and laps are) through
// the buffer without a conversion, others through `wide`.
template <qsizetype Size>
QStringView textOf(QByteArrayView utf8, QVarLengthArray<QChar, Size>& buffer, QString& wide) {
    buffer.resize(utf8.size());
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c >= 0x80) {
            wide = QString::fromUtf8(utf8);
            return wide;
        }
        buffer[i] = QChar(c);
    }
    return QStringView(buffer.constData(), buffer.size());
}

}  // namespace

int poolLengthOf(const QVariant& touchPad) {
    bool ok = false;
    const int code = touchPad.toInt(&ok);
    return funLapLength(ok ? qint16(code) : qint16(0));
}

QString joinedLaps(QStringView first, QStringView second, QStringView third) {
    if (first.isEmpty() && second.isEmpty() && third.isEmpty()) return QString();
    QString joined(kLapTextLength, QLatin1Char(' '));
    int at = 0;
    for (QStringView column : {first, second, third}) {
        const QStringView kept = column.left(kLapColumnLength);
        std::copy(kept.begin(), kept.end(), joined.begin() + at);
        at += kLapColumnLength;
    }
    return joined;
}

QString convertedLaps(int mode, const QString& joined, int poolLength) {
    const QString laps = funLapPack(mode, joined, poolLength);
    if (mode == 0) return (laps + QString(kLapTextLength, QLatin1Char(' '))).left(kLapTextLength);
    return laps;
}

void registerLayoutConversions(Database& db) {
    db.CreateFunction(QStringLiteral("miora_time4"), 1,
                      [](const Database::FunctionArguments& a, Database::FunctionResult& r) {
                          if (a.isNull(0)) {
                              r.setNull();
                              return;
                          }
                          const QByteArrayView time = a.utf8(0);
                          if (const std::optional<QByteArrayView> converted = rememberedTimeConvBytes(4, time)) {
                              r.setUtf8(*converted);
                              return;
                          }
                          QVarLengthArray<QChar, 32> buffer;
                          QString wide;
                          r.setText(rememberedTimeConv(4, textOf(time, buffer, wide)));
                      });
    // The three columns of a row ask in turn: the row's lap text is converted at the
    // first and kept for the other two (its laps are only read then).
    auto last = std::make_shared<ConvertedRow>();
    db.CreateFunction(QStringLiteral("miora_lap"), 8,
                      [last](const Database::FunctionArguments& a, Database::FunctionResult& r) {
                          const int mode = int(a.integer(0));
                          const qint64 row = a.integer(2);
                          const int pool = int(a.integer(6));
                          const QByteArrayView table = a.utf8(1);
                          if (!last->valid || last->mode != mode || last->pool != pool || last->row != row ||
                              table != QByteArrayView(last->table)) {
                              last->valid = true;
                              last->mode = mode;
                              last->pool = pool;
                              last->row = row;
                              if (table != QByteArrayView(last->table)) last->table = table.toByteArray();
                              const QByteArrayView bytes[3] = {a.utf8(3), a.utf8(4), a.utf8(5)};
                              last->asBytes = convertAsBytes(mode, bytes, pool, *last);
                              if (!last->asBytes) {
                                  QVarLengthArray<QChar, 256> buffers[3];
                                  QString wide[3];
                                  QStringView columns[3];
                                  for (int i = 0; i < 3; ++i) columns[i] = textOf(bytes[i], buffers[i], wide[i]);
                                  last->laps = convertedLaps(mode, joinedLaps(columns[0], columns[1], columns[2]), pool);
                              }
                          }
                          const int part = int(a.integer(7));
                          if (!last->asBytes)
                              r.setText(QStringView(last->laps).mid((part - 1) * kLapColumnLength, kLapColumnLength));
                          else if (last->empty)
                              r.setUtf8(QByteArrayView());
                          else
                              r.setUtf8(QByteArrayView(last->bytes + (part - 1) * kLapColumnLength, kLapColumnLength));
                      });
    db.CreateFunction(QStringLiteral("miora_bytes"), 2,
                      [](const Database::FunctionArguments& a, Database::FunctionResult& r) {
                          r.setValue(funFieldValue(a.value(0), 2, int(a.integer(1))));
                      });
}
