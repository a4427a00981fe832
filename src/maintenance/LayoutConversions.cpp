#include "maintenance/LayoutConversions.h"

#include "common/FieldValue.h"
#include "common/LapText.h"
#include "common/TimeText.h"
#include "platform/db/Database.h"
#include "shell/GameSetting.h"

namespace {

constexpr int kLapColumnLength = 180;
constexpr int kLapTextLength = 3 * kLapColumnLength;

QString lapColumn(const QVariant& value) {
    if (value.isNull()) return QString();
    return value.toString().leftJustified(kLapColumnLength, QLatin1Char(' '), true);
}

bool isEmptyText(const QVariant& value) { return value.isNull() || value.toString().isEmpty(); }

// The last lap text converted: the three parts of one row come one after another.
struct LapCache {
    int mode = -1;
    int pool = 0;
    QString joined;
    QString converted;
};

}  // namespace

int poolLengthOf(const QVariant& touchPad) {
    bool ok = false;
    const int code = touchPad.toInt(&ok);
    return funLapLength(ok ? qint16(code) : qint16(0));
}

QString joinedLaps(const QVariant& first, const QVariant& second, const QVariant& third) {
    if (isEmptyText(first) && isEmptyText(second) && isEmptyText(third)) return QString();
    return lapColumn(first) + lapColumn(second) + lapColumn(third);
}

QString convertedLaps(int mode, const QString& joined, int poolLength) {
    const QString laps = funLapPack(mode, joined, poolLength);
    if (mode == 0) return (laps + QString(kLapTextLength, QLatin1Char(' '))).left(kLapTextLength);
    return laps;
}

void registerLayoutConversions(Database& db) {
    db.CreateFunction(QStringLiteral("miora_time4"), 1, [](const QVariantList& a) -> QVariant {
        if (a[0].isNull()) return QVariant();
        return funTimeConv(4, a[0].toString());
    });
    auto cache = std::make_shared<LapCache>();
    db.CreateFunction(QStringLiteral("miora_lap"), 6, [cache](const QVariantList& a) -> QVariant {
        const int mode = a[0].toInt();
        const int pool = a[4].toInt();
        const QString joined = joinedLaps(a[1], a[2], a[3]);
        if (mode != cache->mode || pool != cache->pool || joined != cache->joined) {
            cache->mode = mode;
            cache->pool = pool;
            cache->joined = joined;
            cache->converted = convertedLaps(mode, joined, pool);
        }
        const int part = a[5].toInt();
        return cache->converted.mid((part - 1) * kLapColumnLength, kLapColumnLength);
    });
    db.CreateFunction(QStringLiteral("miora_bytes"), 2, [](const QVariantList& a) -> QVariant {
        return funFieldValue(a[0], 2, a[1].toInt());
    });
}
