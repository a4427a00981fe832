#include "platform/text/Cp932.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace cp932 {
namespace {

constexpr const char* kCodecName = "windows-31j";

// A fresh encoder for each text: a reused or stateless one does not reliably
// report unmappable characters.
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

// True when a surrogate stands without its other half. The encoder reports one in
// the middle of a text, but keeps one at the end back unreported, waiting for a low
// surrogate that never comes.
bool hasLoneSurrogate(const QString& text) {
    for (qsizetype i = 0; i < text.size(); i += unitsAt(text, i))
        if (text.at(i).isSurrogate() && unitsAt(text, i) == 1) return true;
    return false;
}

// Encodes one character at a time, so that each unmappable one becomes a single "?".
QByteArray encodeCharWise(const QString& text) {
    QByteArray out;
    out.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype len = unitsAt(text, i);
        if (len == 1 && text.at(i).isSurrogate()) {
            out.append('?');
            ++i;
            continue;
        }
        QStringEncoder enc = newEncoder();
        const QByteArray one = enc.encode(QStringView(text).mid(i, len));
        if (enc.hasError() || one.isEmpty())
            out.append('?');
        else
            out.append(one);
        i += len;
    }
    return out;
}

}  // namespace

QByteArray encode(const QString& text) {
    if (text.isEmpty()) return {};
    if (hasLoneSurrogate(text)) return encodeCharWise(text);
    QStringEncoder enc = newEncoder();
    QByteArray out = enc.encode(text);
    if (!enc.hasError()) return out;
    return encodeCharWise(text);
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
    return encode(text).size();
}

bool isLeadByte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

}  // namespace cp932
