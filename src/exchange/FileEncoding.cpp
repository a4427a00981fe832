/*
 * Tests raw bytes for signs of UTF-8 or UTF-16, going from the surest sign, a byte-order mark, to
 * the costliest, a full trial decoding.
 */
#include "exchange/FileEncoding.h"

#include <QStringDecoder>

#include "common/Messages.h"

namespace {

bool isValidUtf8WithMultibyte(const QByteArray& bytes) {
    bool multibyte = false;
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) {
            multibyte = true;
            break;
        }
    // Pure ASCII reads the same in UTF-8 and CP932, so it is no evidence of a foreign file.
    if (!multibyte) return false;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    return !utf8.hasError() && !text.contains(QChar::ReplacementCharacter);
}

}  // namespace

QString foreignEncoding(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) return QStringLiteral("UTF-8");
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) return QStringLiteral("UTF-16");
    // UTF-16 without a mark: a NUL byte beside nearly every ASCII character.
    const qsizetype nuls = bytes.count('\0');
    // A third of the bytes is enough: "ab" in UTF-16 is 4 bytes with 2 NULs, and 2 * 3 >= 4.
    if (bytes.size() >= 4 && nuls * 3 >= bytes.size()) return QStringLiteral("UTF-16");
    if (isValidUtf8WithMultibyte(bytes)) return QStringLiteral("UTF-8");
    return QString();
}

QString foreignEncodingText(const QString& encoding) {
    return funMsgFormat1(QStringLiteral("文字コードがシフトJISではありません（%）"), encoding);
}
