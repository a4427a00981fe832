#include "maintenance/LayoutConversions.h"

#include <algorithm>
#include <memory>

#include "common/FieldValue.h"
#include "common/LapText.h"
#include "common/TimeText.h"
#include "platform/db/Database.h"
#include "meet/GameSetting.h"

namespace {

constexpr int kLapColumnLength = 180;
constexpr int kLapTextLength = 3 * kLapColumnLength;

// The row whose laps were converted last.
struct ConvertedRow {
    bool valid = false;
    int mode = 0;
    int pool = 0;
    qint64 row = 0;
    QByteArray table;
    QString laps;
};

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
                              r.setText(funTimeConv(4, a.value(0).toString()));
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
                              *last = {.valid = true, .mode = mode, .pool = pool, .row = row,
                                       .table = table.toByteArray(), .laps = convertedLaps(mode, joined, pool)};
                          }
                          const int part = int(a.integer(7));
                          r.setText(QStringView(last->laps).mid((part - 1) * kLapColumnLength, kLapColumnLength));
                      });
    db.CreateFunction(QStringLiteral("miora_bytes"), 2,
                      [](const Database::FunctionArguments& a, Database::FunctionResult& r) {
                          r.setValue(funFieldValue(a.value(0), 2, int(a.integer(1))));
                      });
}
