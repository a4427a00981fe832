#include "platform/text/Cp932.h"

#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>

#include <type_traits>

namespace cp932 {
namespace {

constexpr const char* kCodecName = "windows-31j";

// A fresh encoder for each character asked: a reused or stateless one does not
// reliably report unmappable characters.
QStringEncoder newEncoder() {
    return QStringEncoder(kCodecName);
}

QStringDecoder& decoder() {
    thread_local QStringDecoder dec(kCodecName, QStringConverter::Flag::Stateless);
    return dec;
}

// The UTF-16 units of the character at i: 2 for a surrogate pair, else 1.
qsizetype unitsAt(const QString& text, qsizetype i) {
    return (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ? 2 : 1;
}

// The bytes of one character (a code point; a lone surrogate is none): its CP932 bytes,
// or "?" when CP932 has none. CP932 has no shift states, so a text's bytes are its
// characters' bytes one after the other. Each character is asked of the codec once per
// thread; ASCII stands for itself.
const QByteArray& charBytes(char32_t c) {
    thread_local QHash<char32_t, QByteArray> known;
    auto it = known.constFind(c);
    if (it != known.constEnd()) return it.value();
    QByteArray bytes("?");
    if (!QChar::isSurrogate(c)) {
        char16_t units[2] = {char16_t(c), 0};
        qsizetype length = 1;
        if (QChar::requiresSurrogates(c)) {
            units[0] = QChar::highSurrogate(c);
            units[1] = QChar::lowSurrogate(c);
            length = 2;
        }
        QStringEncoder enc = newEncoder();
        const QByteArray one = enc.encode(QStringView(units, length));
        if (!enc.hasError() && !one.isEmpty()) bytes = one;
    }
    return known.insert(c, bytes).value();
}

// Calls each(bytes) for every character of the text in turn.
template <typename Each>
void forEachCharBytes(const QString& text, Each each) {
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const char16_t u = text.at(i).unicode();
        if (u < 0x80) {
            each(char(u));
            ++i;
            continue;
        }
        const qsizetype len = unitsAt(text, i);
        const char32_t c = len == 2 ? QChar::surrogateToUcs4(u, text.at(i + 1).unicode()) : char32_t(u);
        each(charBytes(c));
        i += len;
    }
}

}  // namespace

QByteArray encode(const QString& text) {
    QByteArray out;
    out.reserve(text.size() * 2);
    forEachCharBytes(text, [&out](const auto& bytes) { out.append(bytes); });
    return out;
}

QString decode(const QByteArray& bytes) {
    if (bytes.isEmpty()) return {};
    QStringDecoder& dec = decoder();
    dec.resetState();
    QString out = dec.decode(bytes);
    dec.resetState();
    return out;
}

qsizetype byteLength(const QString& text) {
    qsizetype length = 0;
    forEachCharBytes(text, [&length](const auto& bytes) {
        if constexpr (std::is_same_v<std::decay_t<decltype(bytes)>, char>)
            ++length;
        else
            length += bytes.size();
    });
    return length;
}

bool isLeadByte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

}  // namespace cp932
