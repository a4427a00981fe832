#include "platform/text/Cp932.h"

#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <array>
#include <cstring>

namespace cp932 {
namespace {

constexpr const char* kCodecName = "windows-31j";
constexpr char16_t kBad = 0xFFFD;

// Single bytes: ASCII is itself (control bytes included: the platform codec turns
// 1A, 1C and 7F into one another), A1-DF the half-width katakana FF61-FF9F.
bool isAscii(char16_t c) { return c <= 0x7F; }
bool isHalfWidthKana(char16_t c) { return c >= 0xFF61 && c <= 0xFF9F; }
bool isKanaByte(unsigned char b) { return b >= 0xA1 && b <= 0xDF; }
bool isTrailByte(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// The character of every lead and trail byte pair, U+FFFD for a pair CP932 has no
// character for. Built once from the platform codec, one pair at a time, so that
// nothing it does with a bad pair (a control character, a split) can leak out.
class PairTable {
public:
    PairTable() {
        QStringDecoder dec(kCodecName, QStringConverter::Flag::Stateless);
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            if (!isLeadByte(static_cast<unsigned char>(lead))) continue;
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                char16_t& slot = at(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail));
                slot = kBad;
                if (!isTrailByte(static_cast<unsigned char>(trail))) continue;
                const char pair[2] = {char(lead), char(trail)};
                dec.resetState();
                const QString one = dec.decode(QByteArrayView(pair, 2));
                if (one.size() == 1 && one.at(0).unicode() > 0x7F && !one.at(0).isSurrogate()) slot = one.at(0).unicode();
            }
        }
    }
    char16_t decode(unsigned char lead, unsigned char trail) const { return m_chars[index(lead, trail)]; }

private:
    static size_t index(unsigned char lead, unsigned char trail) {
        const int row = lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 31;
        return size_t(row) * 256 + trail;
    }
    char16_t& at(unsigned char lead, unsigned char trail) { return m_chars[index(lead, trail)]; }
    std::array<char16_t, 60 * 256> m_chars{};
};

const PairTable& pairs() {
    static const PairTable table;
    return table;
}

// The UTF-16 units of the character at i: 2 for a surrogate pair, else 1.
qsizetype unitsAt(QStringView text, qsizetype i) {
    return (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ? 2 : 1;
}

// The JIS forms of seven characters, which the input methods of this desktop type where
// Windows types CP932's own (〜 as in "11〜12歳", −, ‖, ¢, £, ¬, —): the strict
// windows-31j table lacks them, but CP932 holds each character, so each is written as its
// character's bytes. Decoding gives CP932's own forms back (～, －, ∥, ￠, ￡, ￢, ―).
struct JisForm {
    char16_t character;
    char bytes[2];
};
constexpr JisForm kJisForms[] = {
    {0x301C, {char(0x81), char(0x60)}},  // 〜 WAVE DASH
    {0x2212, {char(0x81), char(0x7C)}},  // − MINUS SIGN
    {0x2016, {char(0x81), char(0x61)}},  // ‖ DOUBLE VERTICAL LINE
    {0x00A2, {char(0x81), char(0x91)}},  // ¢ CENT SIGN
    {0x00A3, {char(0x81), char(0x92)}},  // £ POUND SIGN
    {0x00AC, {char(0x81), char(0xCA)}},  // ¬ NOT SIGN
    {0x2014, {char(0x81), char(0x5C)}},  // — EM DASH
};

// Two CP932 bytes of one character (a JIS form, or one of the platform codec), or nothing.
bool encodeOne(QStringView character, QByteArray& out) {
    if (character.size() == 1 && (character.at(0).isSurrogate() || character.at(0).unicode() == kBad)) return false;
    for (const JisForm& form : kJisForms) {
        if (character.size() == 1 && character.at(0).unicode() == form.character) {
            out.append(form.bytes, 2);
            return true;
        }
    }
    QStringEncoder enc(kCodecName);
    const QByteArray two = enc.encode(character);
    if (enc.hasError() || two.size() != 2 || !isLeadByte(static_cast<unsigned char>(two[0])) ||
        !isTrailByte(static_cast<unsigned char>(two[1])))
        return false;
    out.append(two);
    return true;
}

// The bytes of one character that is neither ASCII nor half-width katakana: its two
// CP932 bytes, or "?" when CP932 has none. CP932 keeps no state between characters, so
// a run's bytes are its characters' bytes one after the other; each character is asked
// of the platform codec once per thread.
const QByteArray& charBytes(QStringView character) {
    thread_local QHash<char32_t, QByteArray> known;
    const char32_t key = character.size() == 2 ? QChar::surrogateToUcs4(character.at(0), character.at(1))
                                               : char32_t(character.at(0).unicode());
    auto it = known.constFind(key);
    if (it != known.constEnd()) return it.value();
    QByteArray bytes;
    if (!encodeOne(character, bytes)) bytes = QByteArrayLiteral("?");
    return known.insert(key, bytes).value();
}

// A run of characters that are neither ASCII nor half-width katakana, one character at
// a time (each character CP932 cannot hold becomes one "?").
void encodeRun(QStringView run, QByteArray& out) {
    for (qsizetype i = 0; i < run.size();) {
        const qsizetype len = unitsAt(run, i);
        out.append(charBytes(run.mid(i, len)));
        i += len;
    }
}

}  // namespace

QByteArray encode(const QString& text) {
    QByteArray out;
    out.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size();) {
        const char16_t c = text.at(i).unicode();
        if (isAscii(c)) {
            out.append(char(c));
            ++i;
        } else if (isHalfWidthKana(c)) {
            out.append(char(0xA1 + (c - 0xFF61)));
            ++i;
        } else {
            qsizetype end = i;
            while (end < text.size() && !isAscii(text.at(end).unicode()) && !isHalfWidthKana(text.at(end).unicode()))
                ++end;
            encodeRun(QStringView(text).mid(i, end - i), out);
            i = end;
        }
    }
    return out;
}

QString decode(QByteArrayView bytes) {
    const qsizetype n = bytes.size();
    QString out(n, Qt::Uninitialized);  // never more characters than bytes
    char16_t* to = reinterpret_cast<char16_t*>(out.data());
    char16_t* const first = to;
    for (qsizetype i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b <= 0x7F) {
            *to++ = b;
        } else if (isKanaByte(b)) {
            *to++ = char16_t(0xFF61 + (b - 0xA1));
        } else if (isLeadByte(b) && i + 1 < n && isTrailByte(static_cast<unsigned char>(bytes[i + 1]))) {
            *to++ = pairs().decode(b, static_cast<unsigned char>(bytes[i + 1]));
            ++i;
        } else {
            // 80, A0, FD-FF, or a lead byte without its trail byte: the next byte is read
            // on its own.
            *to++ = kBad;
        }
    }
    out.truncate(to - first);
    return out;
}

namespace {

// The one CP932 byte of a character that is ASCII or half-width katakana; -1 for any
// other character.
inline int singleByte(char16_t c) {
    if (isAscii(c)) return c;
    if (isHalfWidthKana(c)) return 0xA1 + (c - 0xFF61);
    return -1;
}

}  // namespace

int encodeCharacter(QStringView character, char* out) {
    const int single = singleByte(character.front().unicode());
    if (single >= 0) {
        out[0] = char(single);
        return 1;
    }
    const QByteArray& bytes = charBytes(character);
    std::memcpy(out, bytes.constData(), size_t(bytes.size()));
    return int(bytes.size());
}

QString unheld(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size();) {
        const char16_t c = text.at(i).unicode();
        const qsizetype len = unitsAt(text, i);
        if (!isAscii(c) && !isHalfWidthKana(c)) {
            const QStringView character = QStringView(text).mid(i, len);
            if (charBytes(character) == "?" && !out.contains(character)) out += character;
        }
        i += len;
    }
    return out;
}

qsizetype byteLength(const QString& text) {
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < text.size();) {
        const char16_t c = text.at(i).unicode();
        if (isAscii(c) || isHalfWidthKana(c)) {
            ++bytes;
            ++i;
        } else {
            const qsizetype len = unitsAt(text, i);
            bytes += charBytes(QStringView(text).mid(i, len)).size();
            i += len;
        }
    }
    return bytes;
}

namespace {

// The leading whole characters of a text that fit in `width` bytes: how many UTF-16 units
// and how many bytes they take. Their bytes go to `out` when it is given.
struct Leading {
    qsizetype units = 0;
    qsizetype bytes = 0;
};
Leading leadingCharacters(QStringView text, qsizetype width, char* out) {
    // Counted in locals: a store through `out` could otherwise change them.
    qsizetype units = 0, bytes = 0;
    const qsizetype size = text.size();
    while (units < size) {
        // Most characters are one byte and one unit.
        const int single = singleByte(text[units].unicode());
        if (single >= 0) {
            if (bytes + 1 > width) break;
            if (out) out[bytes] = char(single);
            ++bytes;
            ++units;
            continue;
        }
        const qsizetype length = unitsAt(text, units);
        const QByteArray& pair = charBytes(text.sliced(units, length));
        if (bytes + pair.size() > width) break;
        if (out) std::memcpy(out + bytes, pair.constData(), size_t(pair.size()));
        bytes += pair.size();
        units += length;
    }
    return {units, bytes};
}

// The text followed by `blanks` blanks, made at its full length.
QString withBlanks(QStringView text, qsizetype blanks) {
    QString out(text.size() + blanks, Qt::Uninitialized);
    char16_t* const to = reinterpret_cast<char16_t*>(out.data());
    std::copy(text.utf16(), text.utf16() + text.size(), to);
    std::fill_n(to + text.size(), blanks, u' ');
    return out;
}

}  // namespace

QString leftBytes(const QString& text, qsizetype width) {
    if (width < 1) return {};
    // A text of single-byte characters as long as the width is its own cut (shared, not copied).
    if (isSingleByteText(text))
        return text.size() >= width ? text.left(width) : withBlanks(text, width - text.size());
    // A character that did not fit whole is cut: its first byte becomes a blank, as do
    // the bytes after the text.
    const Leading fit = leadingCharacters(text, width, nullptr);
    return withBlanks(QStringView(text).left(fit.units), width - fit.bytes);
}

void encodeLeft(QStringView text, qsizetype width, char* out) {
    if (width < 1) return;
    const Leading fit = leadingCharacters(text, width, out);
    std::memset(out + fit.bytes, ' ', size_t(width - fit.bytes));
}

bool isSingleByteText(QStringView text) {
    for (QChar c : text)
        if (!isAscii(c.unicode()) && !isHalfWidthKana(c.unicode())) return false;
    return true;
}

bool isLeadByte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

}  // namespace cp932
