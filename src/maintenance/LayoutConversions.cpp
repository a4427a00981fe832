#include "maintenance/LayoutConversions.h"

#include <algorithm>
#include <array>
#include <memory>

#include "common/FieldValue.h"
#include "common/LapText.h"
#include "common/TimeText.h"
#include "platform/db/Database.h"
#include "meet/GameSetting.h"

namespace {

constexpr int kLapColumnLength = 180;
constexpr int kLapTextLength = 3 * kLapColumnLength;

// The row whose laps were converted last, its lap text in UTF-8 as the engine takes it.
struct ConvertedRow {
    bool valid = false;
    int mode = 0;
    int pool = 0;
    qint64 row = 0;
    QByteArray table;
    QByteArray utf8;
    std::array<QByteArrayView, 3> parts;  // the three columns' 180 characters each, in utf8
};

// Keeps the converted lap text in UTF-8, converted once for its three columns. A column
// ends after the ninth character of a slot and the next begins with the first of a slot,
// which is always a single-byte character (a blank, a digit or a mark), so no character
// pair is cut and the columns' bytes follow one another in the whole text's.
void keepLaps(ConvertedRow& row, const QString& laps) {
    row.utf8 = laps.toUtf8();
    const bool singleBytes = row.utf8.size() == laps.size();
    qsizetype at = 0;
    for (int k = 0; k < 3; ++k) {
        const QStringView column = QStringView(laps).mid(k * kLapColumnLength, kLapColumnLength);
        const qsizetype bytes = singleBytes ? column.size() : column.toUtf8().size();
        row.parts[k] = QByteArrayView(row.utf8).sliced(at, bytes);
        at += bytes;
    }
}

}  // namespace

int poolLengthOf(const QVariant& touchPad) {
    bool ok = false;
    const int code = touchPad.toInt(&ok);
    return funLapLength(ok ? qint16(code) : qint16(0));
}

QString joinedLaps(QStringView first, QStringView second, QStringView third) {
    if (first.isEmpty() && second.isEmpty() && third.isEmpty()) return QString();
    QString joined(kLapTextLength, Qt::Uninitialized);
    QChar* at = joined.data();
    for (QStringView column : {first, second, third}) {
        const QStringView kept = column.left(kLapColumnLength);
        at = std::copy(kept.begin(), kept.end(), at);
        at = std::fill_n(at, kLapColumnLength - kept.size(), QChar(u' '));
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
                          if (a.isNull(0))
                              r.setNull();
                          else
                              r.setText(funTimeConv(4, QString::fromUtf8(a.utf8(0))));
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
                              table != last->table) {
                              const QString joined = joinedLaps(QString::fromUtf8(a.utf8(3)), QString::fromUtf8(a.utf8(4)),
                                                                QString::fromUtf8(a.utf8(5)));
                              if (table != last->table) last->table = table.toByteArray();
                              last->valid = true;
                              last->mode = mode;
                              last->pool = pool;
                              last->row = row;
                              keepLaps(*last, convertedLaps(mode, joined, pool));
                          }
                          const qint64 part = a.integer(7);
                          r.setUtf8(part >= 1 && part <= 3 ? last->parts[part - 1] : QByteArrayView());
                      });
    db.CreateFunction(QStringLiteral("miora_bytes"), 2,
                      [](const Database::FunctionArguments& a, Database::FunctionResult& r) {
                          r.setValue(funFieldValue(a.value(0), 2, int(a.integer(1))));
                      });
}
