/*
 * Remembers funTimeConv results in hash tables per thread and mode, keyed by the text packed into
 * one number. The byte version has tables of its own and fills a gap through rememberedTimeConv,
 * so one conversion can be held in both. A text that cannot be packed, or a mode outside 0 to 15,
 * bypasses the tables.
 */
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
    // The leading 1 keeps texts of different length apart, even with leading NUL characters: the
    // empty text gives 1, and "0" gives 1 * 128 + 48 = 176.
    quint64 key = 1;
    for (QChar c : text) {
        if (c.unicode() >= 0x80) return std::nullopt;
        key = key << 7 | c.unicode();
    }
    return key;
}

// The same for bytes.
std::optional<quint64> keyOf(QByteArrayView text) {
    if (text.size() > 9) return std::nullopt;
    quint64 key = 1;
    for (char c : text) {
        // The cast matters where char is signed: bytes from 0x80 up would be negative there and
        // pass as single-byte.
        if (uchar(c) >= 0x80) return std::nullopt;
        key = key << 7 | uchar(c);
    }
    return key;
}

// A converted text as bytes, when it is single-byte.
struct ConvertedBytes {
    bool singleByte = false;
    QByteArray text;
};

ConvertedBytes bytesOf(QStringView converted) {
    ConvertedBytes out;
    for (QChar c : converted)
        if (c.unicode() >= 0x80) return out;
    // Set apart from the text, so that an empty conversion is not mistaken for one that has no
    // byte form.
    out.singleByte = true;
    out.text = converted.toLatin1();
    return out;
}

}  // namespace

std::optional<QByteArrayView> rememberedTimeConvBytes(int mode, QByteArrayView text) {
    thread_local QHash<quint64, ConvertedBytes> known[kModes];
    const std::optional<quint64> key = mode >= 0 && mode < kModes ? keyOf(text) : std::nullopt;
    if (!key) return std::nullopt;
    QHash<quint64, ConvertedBytes>& cache = known[mode];
    auto it = cache.constFind(*key);
    if (it == cache.constEnd()) {
        // A full table is emptied whole, which also ends the views handed out from it.
        if (cache.size() >= kRemembered) cache.clear();
        QChar wide[9];
        // Nine places are enough because keyOf has refused longer texts, and its bytes below 0x80
        // are equal to their character codes.
        for (qsizetype i = 0; i < text.size(); ++i) wide[i] = QChar(uchar(text[i]));
        it = cache.insert(*key, bytesOf(rememberedTimeConv(mode, QStringView(wide, text.size()))));
    }
    if (!it->singleByte) return std::nullopt;
    return QByteArrayView(it->text);
}

QStringView rememberedTimeConv(int mode, QStringView text) {
    thread_local QHash<quint64, QString> known[kModes];
    thread_local QString unremembered;
    const std::optional<quint64> key = mode >= 0 && mode < kModes ? keyOf(text) : std::nullopt;
    if (!key) {
        // Held in a thread-local variable because the returned view needs a text that outlives
        // this call; the next such text overwrites it.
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
