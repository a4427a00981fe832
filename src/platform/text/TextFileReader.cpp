#include "platform/text/TextFileReader.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

#include "platform/profile/ProfileFile.h"
#include "platform/text/Cp932.h"

namespace textfile {

namespace {

constexpr char kEndOfFileMark = '\x1A';

// The one rule of line ends, for bytes and for decoded text alike: calls
// line(begin, end, lineEnd) for every line, begin and end the positions of its text.
template <class Char, class OnLine>
void forEachLine(const Char* data, qsizetype size, OnLine line) {
    qsizetype begin = 0;
    qsizetype i = 0;
    while (i < size) {
        const Char c = data[i];
        if (c != Char('\r') && c != Char('\n')) {
            ++i;
            continue;
        }
        LineEnd end = c == Char('\n') ? LineEnd::Lf : LineEnd::Cr;
        qsizetype next = i + 1;
        if (end == LineEnd::Cr && next < size && data[next] == Char('\n')) {
            end = LineEnd::CrLf;
            ++next;
        }
        line(begin, i, end);
        begin = i = next;
    }
    if (begin < size) line(begin, size, LineEnd::None);
}

bool isSingleText(unsigned char b) { return (b >= 0x20 && b < 0x7F) || (b >= 0xA1 && b <= 0xDF); }

// The first bad byte of bytes whose decoded text is given: cp932::decode makes one
// character of every byte, pair or not, so the two are walked side by side. With
// controlsAreText, the control characters of ASCII (NUL, TAB, CR, LF …) pass as text.
qsizetype badByteOf(QByteArrayView bytes, const QString& text, bool controlsAreText = false) {
    const qsizetype n = bytes.size();
    qsizetype c = 0;
    for (qsizetype i = 0; i < n; ++i, ++c) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (isSingleText(b) || (controlsAreText && b < 0x80)) continue;
        if (!cp932::isLeadByte(b) || text.at(c) == QChar::ReplacementCharacter) return i;
        ++i;
    }
    return -1;
}

// Whether every byte beyond ASCII reads as CP932 text. A control character says nothing
// of the encoding: it is left to its line's own fault.
bool readsAsCp932(QByteArrayView bytes) { return badByteOf(bytes, cp932::decode(bytes), true) < 0; }

// Whether the bytes are clearly UTF-8: well-formed, and holding a character of three
// bytes or more there, as every kana and kanji is. Well-formed UTF-8 of two-byte
// characters alone is what CP932 half-width kana can make too (ﾏｲ is CF B2, "ﾐ紹ｾ"
// D0 8F D0 BE): such bytes are CP932 when every byte beyond ASCII reads as CP932.
bool isClearlyUtf8(QByteArrayView bytes) {
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError() || text.contains(QChar::ReplacementCharacter)) return false;
    const bool threeBytes = std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x800; });
    return threeBytes || !readsAsCp932(bytes);
}

// UTF-16 without a mark: a NUL byte beside nearly every ASCII character, in a third of
// all places at least and all on one side of the pairs (a tail of NUL bytes left by a
// failing medium has them on both sides).
bool looksUtf16(QByteArrayView bytes) {
    if (bytes.size() < 4) return false;
    qsizetype even = 0, odd = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\0') ++(i % 2 == 0 ? even : odd);
    const qsizetype many = std::max(even, odd), few = std::min(even, odd);
    return many * 3 >= bytes.size() && few * 10 <= many;
}

}  // namespace

QByteArrayView lineEndBytes(LineEnd end) {
    switch (end) {
    case LineEnd::CrLf: return "\r\n";
    case LineEnd::Lf: return "\n";
    case LineEnd::Cr: return "\r";
    case LineEnd::None: break;
    }
    return {};
}

std::vector<ByteLine> splitLines(QByteArrayView bytes) {
    std::vector<ByteLine> lines;
    qint64 number = 0;
    forEachLine(bytes.data(), bytes.size(), [&](qsizetype begin, qsizetype end, LineEnd lineEnd) {
        lines.push_back({++number, bytes.sliced(begin, end - begin).toByteArray(), lineEnd});
    });
    return lines;
}

QStringList splitTextLines(QStringView text) {
    QStringList lines;
    forEachLine(text.utf16(), text.size(), [&](qsizetype begin, qsizetype end, LineEnd) {
        lines << text.sliced(begin, end - begin).toString();
    });
    return lines;
}

qsizetype firstBadByte(QByteArrayView bytes) { return badByteOf(bytes, cp932::decode(bytes)); }

QString foreignEncoding(QByteArrayView bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) return QStringLiteral("UTF-8");
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) return QStringLiteral("UTF-16");
    if (looksUtf16(bytes)) return QStringLiteral("UTF-16");
    if (isClearlyUtf8(bytes)) return QStringLiteral("UTF-8");
    return QString();
}

QString TextFile::fileName() const { return QFileInfo(path).fileName(); }

const Line* TextFile::firstBadLine() const {
    for (const Line& line : lines)
        if (line.badByte >= 0) return &line;
    return nullptr;
}

TextFile textOfBytes(const QByteArray& bytes, const QString& path) {
    TextFile out;
    out.state = FileState::Read;
    out.path = path;
    out.encoding = foreignEncoding(bytes);
    if (!out.encoding.isEmpty()) return out;
    QByteArrayView text(bytes);
    if (text.endsWith(kEndOfFileMark)) text.chop(1);
    qint64 number = 0;
    forEachLine(text.data(), text.size(), [&](qsizetype begin, qsizetype end, LineEnd lineEnd) {
        Line line;
        line.number = ++number;
        line.bytes = text.sliced(begin, end - begin).toByteArray();
        line.end = lineEnd;
        line.text = cp932::decode(line.bytes);
        line.badByte = badByteOf(line.bytes, line.text);
        out.lines.push_back(std::move(line));
    });
    return out;
}

TextFile readTextFile(const QString& path) {
    TextFile out;
    if (path.isEmpty()) return out;
    out.path = profile::resolveFileName(path);
    QFile file(out.path);
    if (!file.exists()) return out;
    const QByteArray bytes = QFileInfo(out.path).isDir() || !file.open(QIODevice::ReadOnly) ? QByteArray() : file.readAll();
    if (!file.isOpen() || file.error() != QFileDevice::NoError) {
        out.state = FileState::Unreadable;
        out.error = file.errorString();
        return out;
    }
    return textOfBytes(bytes, out.path);
}

QString badByteText(qsizetype badByte) {
    return QStringLiteral("文字コードに誤りがあります（%1バイト目）").arg(badByte + 1);
}

QString encodingFaultText(const QString& encoding) {
    return QStringLiteral("文字コードがシフトJISではありません（%1）。シフトJIS（CP932）で保存して下さい").arg(encoding);
}

QString encodingFaultMessage(const TextFile& file) {
    return file.fileName() + QStringLiteral("：") + encodingFaultText(file.encoding);
}

QString noDataMessage(const QString& fileName) {
    return kNoData + QStringLiteral("\r\n（") + fileName + QStringLiteral("）");
}

}  // namespace textfile
