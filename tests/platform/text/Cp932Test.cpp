#include <gtest/gtest.h>

#include "platform/text/Cp932.h"

namespace {

QByteArray bytes(std::initializer_list<unsigned char> b) {
    return QByteArray(reinterpret_cast<const char*>(std::data(b)), static_cast<qsizetype>(b.size()));
}

struct CodecCase {
    const char* name;
    QString text;
    QByteArray encoded;
};

void PrintTo(const CodecCase& c, std::ostream* os) { *os << c.name; }

class Cp932RoundTrip : public ::testing::TestWithParam<CodecCase> {};

TEST_P(Cp932RoundTrip, EncodesAndDecodes) {
    const CodecCase& c = GetParam();
    EXPECT_EQ(cp932::encode(c.text), c.encoded);
    EXPECT_EQ(cp932::decode(c.encoded), c.text);
    EXPECT_EQ(cp932::byteLength(c.text), c.encoded.size());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Cp932RoundTrip,
    ::testing::Values(
        CodecCase{"ascii", QStringLiteral("AB 12"), QByteArray("AB 12")},
        CodecCase{"halfwidth_kana", QStringLiteral("ｶﾞｯｺｳ"), bytes({0xB6, 0xDE, 0xAF, 0xBA, 0xB3})},
        CodecCase{"kanji", QStringLiteral("競泳"), bytes({0x8B, 0xA3, 0x89, 0x6A})},
        CodecCase{"mixed", QStringLiteral("A漢ｱ"), bytes({0x41, 0x8A, 0xBF, 0xB1})},
        CodecCase{"nec_special", QStringLiteral("①Ⅱ㈱"), bytes({0x87, 0x40, 0x87, 0x55, 0x87, 0x8A})},
        // CP932's own mappings, where plain Shift-JIS differs.
        CodecCase{"wave_dash_fullwidth_tilde", QStringLiteral("～"), bytes({0x81, 0x60})},
        CodecCase{"fullwidth_minus", QString(QChar(0xFF0D)), bytes({0x81, 0x7C})},
        CodecCase{"backslash_stays_ascii", QStringLiteral("\\"), bytes({0x5C})},
        CodecCase{"ideographic_space", QString(QChar(0x3000)), bytes({0x81, 0x40})},
        CodecCase{"empty", QString(), QByteArray()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Cp932, UnmappableCharactersBecomeOneQuestionMarkEach) {
    EXPECT_EQ(cp932::encode(QStringLiteral("aéb")), QByteArray("a?b"));
    EXPECT_EQ(cp932::encode(QString::fromUtf8("x\U0001F600y")), QByteArray("x?y"));  // surrogate pair
    EXPECT_EQ(cp932::encode(QStringLiteral("漢\u00e9\u00e9字")), cp932::encode(QStringLiteral("漢??字")));
    EXPECT_EQ(cp932::byteLength(QStringLiteral("é漢")), 3);
}

// A surrogate without its other half is a character CP932 can't hold, wherever it
// stands; the encoder must not keep a trailing high surrogate back as if waiting for
// its pair.
TEST(Cp932, LoneSurrogatesBecomeOneQuestionMarkEachWhereverTheyStand) {
    const struct {
        const char* name;
        QString text;
        QByteArray encoded;
    } cases[] = {
        {"high_alone", QString(QChar(0xD800)), QByteArray("?")},
        {"high_at_end", QStringLiteral("大") + QChar(0xD800), cp932::encode(QStringLiteral("大")) + '?'},
        {"high_at_start", QChar(0xDBFF) + QStringLiteral("a"), QByteArray("?a")},
        {"high_before_high", QString(QChar(0xD800)) + QChar(0xD801) + QChar(u'b'), QByteArray("??b")},
        {"low_alone", QString(QChar(0xDC00)), QByteArray("?")},
        {"low_before_high", QString(QChar(0xDC00)) + QChar(0xD800), QByteArray("??")},
        {"pair_then_lone_high", QString::fromUtf8("\U0001F600") + QChar(0xD83D), QByteArray("??")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cp932::encode(c.text), c.encoded) << c.name;
        EXPECT_EQ(cp932::byteLength(c.text), c.encoded.size()) << c.name;
    }
}

TEST(Cp932, CodecIsReusableAfterAnUnmappableCharacter) {
    EXPECT_EQ(cp932::encode(QStringLiteral("é")), QByteArray("?"));
    EXPECT_EQ(cp932::encode(QStringLiteral("漢")), bytes({0x8A, 0xBF}));
}

TEST(Cp932, LeadBytes) {
    EXPECT_TRUE(cp932::isLeadByte(0x81));
    EXPECT_TRUE(cp932::isLeadByte(0x9F));
    EXPECT_TRUE(cp932::isLeadByte(0xE0));
    EXPECT_TRUE(cp932::isLeadByte(0xFC));
    EXPECT_FALSE(cp932::isLeadByte(0x41));
    EXPECT_FALSE(cp932::isLeadByte(0xB1));  // half-width katakana
    EXPECT_FALSE(cp932::isLeadByte(0xA0));
}

}  // namespace
