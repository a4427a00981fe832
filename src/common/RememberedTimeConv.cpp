#include "common/RememberedTimeConv.h"

#include <QHash>

#include <optional>

#include "common/TimeText.h"

namespace {

constexpr int kModes = 16;
constexpr qsizetype kRemembered = 1 << 16;

// The text as one number: a leading 1 and 7 bits a character (9 characters fill the 64
// bits); nothing for a longer text or one of other than single-byte characters.
std::optional<quint64> keyOf(QStringView text) {
    if (text.size() > 9) return std::nullopt;
    quint64 key = 1;
    for (QChar c : text) {
        if (c.unicode() >= 0x80) return std::nullopt;
        key = key << 7 | c.unicode();
    }
    return key;
}

}  // namespace

QStringView rememberedTimeConv(int mode, QStringView text) {
    thread_local QHash<quint64, QString> known[kModes];
    thread_local QString unremembered;
    const std::optional<quint64> key = mode >= 0 && mode < kModes ? keyOf(text) : std::nullopt;
    if (!key) {
        unremembered = funTimeConv(mode, text.toString());
        return unremembered;
    }
    QHash<quint64, QString>& cache = known[mode];
    auto it = cache.constFind(*key);
    if (it == cache.constEnd()) {
        if (cache.size() >= kRemembered) cache.clear();
        it = cache.insert(*key, funTimeConv(mode, text.toString()));
    }
    return *it;
}
