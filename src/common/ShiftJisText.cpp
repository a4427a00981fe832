/*
 * Measures and cuts texts by their CP932 width, converts loosely typed values to numbers and
 * splits texts into fields. The 32-bit cuts work on the encoded bytes and mend a character cut in
 * half before decoding, while the fixed-width cuts find the character first and end in funLeftB,
 * which fills up with spaces. The numeric conversions give 0 for what they cannot read or fit. The
 * only state kept between calls is a per-thread table of character widths.
 */
#include "common/ShiftJisText.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

#include <QHash>

#include "common/Cp932.h"
#include "common/Messages.h"
#include "platform/text/NumericText.h"
#include "common/VbText.h"
#include "platform/text/TextWidth.h"

namespace {

constexpr int kMaxFixedWidth = 512;

// One character of a text: where it starts, how many UTF-16 units it takes (a
// surrogate pair is one character) and how many CP932 bytes.
struct Char {
    qsizetype pos;
    qsizetype units;
    int bytes;
};

int bytesOf(QStringView ch) {
    if (ch.size() != 1) return 1;  // outside the BMP: no CP932 form, one "?"
    const char16_t u = ch.front().unicode();
    if (u < 0x80 || (u >= 0xFF61 && u <= 0xFF9F)) return 1;
    // The byte count of each character, looked up once.
    thread_local std::array<unsigned char, 0x10000> known{};
    // 0 marks a character not looked up yet. Each thread fills its own table, so no lock is
    // needed.
    unsigned char& n = known[u];
    if (n == 0) n = static_cast<unsigned char>(cp932::byteLength(ch.toString()));
    return n;
}

std::vector<Char> charsOf(const QString& text) {
    std::vector<Char> out;
    out.reserve(static_cast<size_t>(text.size()));
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate without its partner counts as one character of one unit, so the loop
        // advances on broken text too.
        const qsizetype units =
            (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
        out.push_back({i, units, bytesOf(QStringView(text).mid(i, units))});
        i += units;
    }
    return out;
}

// -1 / 1 / 0 as funByteKind, on the byte form.
qint16 byteKindOf(const QByteArray& bytes, qint64 position) {
    const qint64 len = bytes.size();
    if (position < 1 || position > len) return 0;
    // The walk has to begin at byte 1, because a second byte can have the same value as a lead
    // byte and cannot be told apart on its own. For "aあ" (three bytes) position 2 gives -1 and
    // position 3 gives 1.
    for (qint64 p = 1; p <= len;) {
        // A lead byte at the very end has no partner and counts as a single byte.
        const bool lead = cp932::isLeadByte(static_cast<unsigned char>(bytes[p - 1])) && p < len;
        if (p == position) return lead ? -1 : 0;
        if (lead && p + 1 == position) return 1;
        p += lead ? 2 : 1;
    }
    return 0;
}

// The UTF-16 units of the character at `pos`: a surrogate pair is one character.
qsizetype unitsAt(const QString& text, qsizetype pos) {
    return (text[pos].isHighSurrogate() && pos + 1 < text.size() && text[pos + 1].isLowSurrogate()) ? 2 : 1;
}

}  // namespace

// Adds up widths until the running total reaches `byte`. In "aあb" the total is 1 after "a" and 3
// after "あ", so bytes 2 and 3 both give index 1.
qsizetype funByteCharacterStart(const QString& text, int byte) {
    qsizetype pos = 0;
    int used = 0;
    while (pos < text.size()) {
        const qsizetype units = unitsAt(text, pos);
        used += bytesOf(QStringView(text).mid(pos, units));
        if (used >= byte) return pos;
        pos += units;
    }
    return text.size();
}

// ---- Byte measures and classification ----

qint32 funStrLenB(const QString& text) {
    return static_cast<qint32>(cp932::byteLength(text));
}

qint16 funByteLen(const QString& text) {
    const qint32 n = funStrLenB(text);
    // A longer text gives 32767 instead of wrapping round to a negative number.
    return static_cast<qint16>(std::min<qint32>(n, std::numeric_limits<qint16>::max()));
}

QByteArray funToAnsi(const QString& text) {
    return cp932::encode(text);
}

qint16 funZenHan(const QString& text) {
    const auto chars = charsOf(text);
    qint64 bytes = 0;
    for (const Char& c : chars) bytes += c.bytes;
    const qint64 count = static_cast<qint64>(chars.size());
    // The order of the two tests matters for "": both hold with 0 bytes and 0 characters, and the
    // first one decides for -1.
    if (bytes == 2 * count) return -1;
    if (bytes == count) return 1;
    return 0;
}

bool funIsAscii(const QString& text) {
    for (const Char& c : charsOf(text))
        if (c.bytes != 1) return false;
    return true;
}

qint16 funByteKind(const QString& text, qint32 position) {
    return byteKindOf(cp932::encode(text), position);
}

// ---- Cutting and filling to byte widths ----

namespace {

// Whether every character is ASCII: CP932 writes each as its one byte.
bool plainAscii(const QString& text) {
    for (QChar c : text)
        if (c.unicode() > 0x7F) return false;
    return true;
}

}  // namespace

QString funStrMidB(const QString& text, qint32 start, qint32 count) {
    // Skips encoding and decoding for plain ASCII. The range tests must stay the same as in the
    // general branch below, or the result would depend on the kind of text.
    if (plainAscii(text)) {
        // A byte a character: the bytes' cut is the characters' cut.
        const qint64 len = text.size();
        qint64 n = count;
        if (n < -1) return QString();
        // With 5 characters and start 3 this gives 5 - 3 + 1 = 3. A start beyond the end gives 0
        // or less here and is turned away by the next test.
        if (n == -1) n = len - start + 1;
        if (len < start || start < 1 || n == 0) return QString();
        return text.mid(start - 1, n);
    }
    const QByteArray bytes = cp932::encode(text);
    const qint64 len = bytes.size();
    qint64 n = count;
    if (n < -1) return QString();
    if (n == -1) n = len - start + 1;
    if (len < start || start < 1 || n == 0) return QString();
    QByteArray part = bytes.mid(start - 1, n);
    // Half a character left at the front would be decoded wrongly, perhaps together with the byte
    // after it. "aあb" from byte 3 for 2 bytes becomes " b".
    if (byteKindOf(bytes, start) == 1) part[0] = ' ';
    // The same for a first half left at the back: "aあb" from byte 1 for 2 bytes becomes "a ". When
    // n reaches past the end, the position is outside the text, the kind is 0 and nothing is
    // replaced.
    if (byteKindOf(bytes, qint64(start) + n - 1) == -1) part[part.size() - 1] = ' ';
    return cp932::decode(part);
}

QString funStrLeftB(const QString& text, qint32 count) {
    return funStrMidB(text, 1, count);
}

QString funStrRightB(const QString& text, qint32 count) {
    const qint32 len = funStrLenB(text);
    // An equal count starts at byte 1 and gives the whole text. A count of 0 or below starts
    // beyond the end and gives "", so -1 does not mean "to the end" here.
    if (count > len) return text;
    return funStrMidB(text, len - count + 1, count);
}

QString funLeftB(const QString& text, int& count) {
    if (count > kMaxFixedWidth) count = kMaxFixedWidth;
    if (count < 1) return QString();
    return cp932::leftBytes(text, count);
}

// Works on a copy, so constants and temporaries can be passed and the limit is not written back to
// the caller.
QString funLeftB(const QString& text, const int& count) {
    int n = count;
    return funLeftB(text, n);
}

QString funMidB(const QString& text, int start, int count) {
    if (start < 1) return funLeftB(QString(), count);
    // The number of characters in the first `start` bytes is the number of the character that
    // holds byte `start`. For "aあb" and start 3 the head is "aあ", so h is 2. For start 2 the head
    // is "a" and a space for the cut character, so h is again 2, but its last character is
    // single-byte and "あ" stays whole.
    const QString head = funLeftB(text, std::min(start, kMaxFixedWidth));
    const auto headChars = charsOf(head);
    const qsizetype h = static_cast<qsizetype>(headChars.size());
    const auto chars = charsOf(text);
    // The head of a short text is padded, so it has more characters than the text: "ab" with start
    // 5 gives 5 against 2, and the result is only spaces.
    if (h > static_cast<qsizetype>(chars.size())) return funLeftB(QString(), count);

    // Byte `start` lies in character h of the text; when it is that character's second
    // byte, the character is cut and becomes one space.
    const Char& at = chars[static_cast<size_t>(h - 1)];
    QString rest = text.mid(at.pos);
    if (start > 1 && headChars.back().bytes == 2) rest.replace(0, at.units, QStringLiteral(" "));
    return funLeftB(rest, count);
}

QString funPadB(const QString& text, int width) {
    const qint32 len = funStrLenB(text);
    if (len > width) return text;
    return vbSpace(width - len) + text;
}

void subSplit10(const QString& text, QStringList& parts) {
    while (parts.size() < 4) parts.append(QString());
    // Each piece is filled to ten bytes before it is trimmed, so a text that ends early gives ""
    // for the later parts.
    parts[1] = vbTrim(funMidB(text, 1, 10));
    parts[2] = vbTrim(funMidB(text, 11, 10));
    parts[3] = vbTrim(funMidB(text, 21, 10));
}

// ---- Conversions ----

namespace {

// The whole part of a numeric text, as funCInt and funCLng read it.
std::optional<qint64> wholePart(QStringView text) {
    // The whole text must be numeric before the fraction is dropped. Cutting at the point
    // truncates towards zero, whereas funStrToLng rounds.
    if (!isNumeric(text)) return std::nullopt;
    const qsizetype dot = text.indexOf(u'.');
    const QStringView whole = dot >= 0 ? text.left(dot) : text;
    if (isBlankText(whole)) return std::nullopt;
    return wholeNumberValue(whole);
}

}  // namespace

qint16 funCInt(QStringView text) {
    const auto v = wholePart(text);
    // The range is tested before the cast, which would otherwise turn 40000 into a negative
    // number.
    if (!v || *v < std::numeric_limits<qint16>::min() || *v > std::numeric_limits<qint16>::max()) return 0;
    return static_cast<qint16>(*v);
}

qint32 funCLng(QStringView text) {
    const auto v = wholePart(text);
    if (!v || *v < std::numeric_limits<qint32>::min() || *v > std::numeric_limits<qint32>::max()) return 0;
    return static_cast<qint32>(*v);
}

float funCSng(const QVariant& value) {
    if (isNullValue(value)) return 0;
    double v = 0;
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool() ? -1.0f : 0.0f;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float: v = value.toDouble(); break;
    default: {
        const auto parsed = numericValue(value.toString());
        if (!parsed) return 0;
        v = *parsed;
    }
    }
    // Tested while still a double, because converting a value outside the float range is undefined
    // in C++.
    if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) return 0;
    return static_cast<float>(v);
}

qint32 funStrToLng(const QString& text) {
    const QString t = vbTrim(text);
    if (t.isEmpty()) return 0;
    const auto v = numericValue(t);
    if (!v) return 0;
    return toInt32Rounded(*v).value_or(0);
}

QVariant Nz(const QVariant& value, const QVariant& defaultValue) {
    return isNullValue(value) ? defaultValue : value;
}

QVariant Sz(const QVariant& text, const QVariant& defaultValue) {
    // The result is built from the text form, so a number passed in comes back as a string.
    const QString t = vbCStr(text);
    return isBlankText(t) ? defaultValue : QVariant(t);
}

QString funTrimNull(const QString& text) {
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? text : text.left(nul);
}

QString funToNarrow(const QString& text) { return textwidth::narrow(text); }

QString funToWide(const QString& text) { return textwidth::wide(text); }

// ---- Splitting and replacing ----

QString funStrField(const QString& text, int n, const QString& delimiter) {
    if (delimiter.isEmpty()) return text;
    qsizetype before = 0;  // the find before the last search
    qsizetype last = 0;    // the last find
    qsizetype from = 1;
    for (int searches = 0; n <= 0 || searches < n; ++searches) {
        // After the loop the field lies between `before` and `last`. In "a,b,c" with n = 2 these
        // are 2 and 4, giving "b"; with n = 5 the third search fails, `before` is 4 and the rest,
        // "c", is returned. With n of 0 or below only a failed search ends the loop.
        before = last;
        last = vbInStr(from, text, delimiter);
        if (last == 0) break;
        from = last + 1;
    }
    qsizetype start = before + 1;
    if (delimiter.size() > 1 && n > 1) start += delimiter.size() - 1;
    if (last == 0) return vbMid(text, start);
    return last > start ? vbMid(text, start, last - start) : QString();
}

void funSplit(const QString& text, const QString& delimiter, QStringList& parts) {
    // Element 0 is a placeholder until the fields are counted at the end.
    parts = QStringList{QString()};
    qsizetype start = 1;
    if (!delimiter.isEmpty()) {
        for (qsizetype p; (p = vbInStr(start, text, delimiter)) != 0;) {
            parts.append(text.mid(start - 1, p - start));
            // Steps over the whole delimiter, so finds do not overlap.
            start = p + delimiter.size();
        }
    }
    parts.append(vbMid(text, start));
    parts[0] = QString::number(parts.size() - 1);
}

qint16 funDelimiterCut(const QString& text, QStringList& fields) {
    // Fixed before the first store, since an empty list is no longer empty after it.
    const bool grows = fields.isEmpty();
    auto store = [&](qint16 n, const QString& field) {
        if (grows) {
            while (fields.size() <= n) fields.append(QString());
        } else if (n >= fields.size()) {
            return false;
        }
        fields[n] = field;
        return true;
    };
    qint16 n = 0;
    qsizetype start = 1;
    for (qsizetype p; (p = vbInStr(start, text, QStringLiteral(","))) != 0;) {
        // Fields stored before the failure stay in the array, even though 0 is returned.
        if (!store(++n, text.mid(start - 1, p - start))) {
            showSubscriptError(QStringLiteral("funDelimiterCut"));
            return 0;
        }
        start = p + 1;
    }
    // Without a comma n is still 0, so nothing is stored. For "a,b," start is 5 and the length 4,
    // so the result is 2.
    if (n > 0 && start <= text.size()) {
        if (!store(++n, text.mid(start - 1))) {
            showSubscriptError(QStringLiteral("funDelimiterCut"));
            return 0;
        }
    }
    return n;
}

void subSplitSpace(const QString& text, QStringList& words) {
    QString rest = text;
    qsizetype i = 1;
    while (rest.contains(u' ') && rest != QStringLiteral(" ")) {
        const qsizetype space = rest.indexOf(u' ');
        while (words.size() <= i) words.append(QString());
        words[i++] = rest.left(space + 1);
        // The added space ends the last word like the others and leaves " " when no word remains,
        // which stops the loop. "ab  cd" stores "ab ", then "cd ". Elements after the last word
        // keep what they held.
        rest = vbTrim(QStringView(rest).mid(space + 1)) + u' ';
    }
}

QString funReplace(const QString& text, const QString& find, const QString& insert) {
    // An empty find would match without moving forward, and the loop would not end.
    if (find.isEmpty()) return text;
    QString out;
    qsizetype from = 0;
    // Searches the source, not the output, so inserted text is not replaced again: "aaa" with "aa"
    // replaced by "b" gives "ba".
    for (qsizetype at; (at = text.indexOf(find, from, Qt::CaseSensitive)) >= 0; from = at + find.size())
        out += text.mid(from, at - from) + insert;
    return out + text.mid(from);
}
