#include <gtest/gtest.h>

#include <cstring>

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

// Every byte a line or a file can hold comes back as it was: the control bytes are
// their own characters (no rotation of 1A, 1C and 7F), and so is every character
// a single byte decodes to.
TEST(Cp932, EverySingleByteCharacterRoundTripsExactly) {
    for (int b = 0; b <= 0x7F; ++b) {
        const QByteArray one(1, char(b));
        EXPECT_EQ(cp932::decode(one), QString(QChar(b))) << b;
        EXPECT_EQ(cp932::encode(QString(QChar(b))), one) << b;
    }
    for (int b = 0xA1; b <= 0xDF; ++b) {
        const QByteArray one(1, char(b));
        EXPECT_EQ(cp932::decode(one), QString(QChar(0xFF61 + b - 0xA1))) << b;
        EXPECT_EQ(cp932::encode(cp932::decode(one)), one) << b;
    }
    const QByteArray controls = bytes({0x02, 0x1A, 0x1C, 0x7F, 0x03, 0x0D, 0x0A});
    EXPECT_EQ(cp932::encode(cp932::decode(controls)), controls);
}

// A byte CP932 has no character for is seen as such: U+FFFD, never a control
// character that could pass for part of a record.
TEST(Cp932, UndecodableBytesBecomeTheReplacementCharacter) {
    const QChar bad(0xFFFD);
    const struct {
        const char* name;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"single_80", bytes({0x80}), QString(bad)},
        {"single_a0", bytes({0xA0}), QString(bad)},
        {"single_fd_fe_ff", bytes({0xFD, 0xFE, 0xFF}), QString(3, bad)},
        {"lead_at_end", bytes({0x41, 0x82}), QStringLiteral("A") + bad},
        {"lead_before_blank", bytes({0x81, 0x20, 0x42}), QString(bad) + QStringLiteral(" B")},
        {"lead_before_control", bytes({0x81, 0x1A}), QString(bad) + QChar(0x1A)},
        {"lead_before_7f", bytes({0x81, 0x7F}), QString(bad) + QChar(0x7F)},
        {"unmapped_pair", bytes({0x85, 0x40}), QString(bad)},
        {"unmapped_pair_fcfc", bytes({0xFC, 0xFC}), QString(bad)},
        {"good_pair_after_bad", bytes({0xFF, 0x82, 0xA0}), QString(bad) + QStringLiteral("あ")},
    };
    for (const auto& c : cases) EXPECT_EQ(cp932::decode(c.bytes), c.text) << c.name;
    // U+FFFD itself is a character CP932 can't hold.
    EXPECT_EQ(cp932::encode(QString(bad)), QByteArray("?"));
}

// Every double-byte character decodes to one character that encodes back to the
// same two bytes, or (where CP932 keeps two codes for one character, NEC and IBM
// rows) to the code Windows writes for it.
TEST(Cp932, DoubleByteCharactersDecodeToOneCharacterEach) {
    int mapped = 0;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!cp932::isLeadByte(static_cast<unsigned char>(lead))) continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F) continue;
            const QByteArray pair = bytes({static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)});
            const QString text = cp932::decode(pair);
            ASSERT_EQ(text.size(), 1) << std::hex << lead << trail;
            if (text.at(0) == QChar(0xFFFD)) continue;
            ++mapped;
            EXPECT_NE(text.at(0).unicode(), 0x1A) << std::hex << lead << trail;
            EXPECT_EQ(cp932::decode(cp932::encode(text)), text) << std::hex << lead << trail;
        }
    }
    EXPECT_GT(mapped, 7000);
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

TEST(Cp932, UnheldNamesEachCharacterWrittenAsAQuestionMarkOnce) {
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("山田 太郎,ﾔﾏﾀﾞ ﾀﾛｳ,1:01.23"), QString()},
        {QStringLiteral("髙橋﨑子"), QString()},  // the IBM extension holds them
        {QStringLiteral("?"), QString()},         // a question mark of its own is no change
        {QStringLiteral("\U00020BB7田"), QStringLiteral("\U00020BB7")},
        {QStringLiteral("海\U0001F30Aな\U0001F30Aみ\U0001F3CA"), QStringLiteral("\U0001F30A\U0001F3CA")},
        {QStringLiteral("a\u00E9b"), QStringLiteral("\u00E9")},
        {QString(QChar(0xD800)) + QStringLiteral("x"), QString(QChar(0xD800))},
    };
    for (const auto& [text, unheld] : cases) {
        EXPECT_EQ(cp932::unheld(text), unheld) << text.toStdString();
        // What is named is what comes back as "?"; everything else comes back as it was.
        QString back = text;
        for (qsizetype i = 0; i < unheld.size(); i += unheld.at(i).isHighSurrogate() ? 2 : 1)
            back.replace(unheld.mid(i, unheld.at(i).isHighSurrogate() ? 2 : 1), QStringLiteral("?"));
        EXPECT_EQ(cp932::decode(cp932::encode(text)), back) << text.toStdString();
    }
}

// The JIS forms that input methods of this desktop type are written as the CP932 bytes of
// their characters, counted as two bytes and never named as unheld; decoding gives
// CP932's own forms.
TEST(Cp932, JisFormsTypedByInputMethodsAreWrittenAsTheirCp932Bytes) {
    const struct {
        const char* name;
        char16_t typed;
        QByteArray encoded;
        char16_t decoded;
    } cases[] = {
        {"wave_dash", 0x301C, bytes({0x81, 0x60}), 0xFF5E},
        {"minus_sign", 0x2212, bytes({0x81, 0x7C}), 0xFF0D},
        {"double_vertical_line", 0x2016, bytes({0x81, 0x61}), 0x2225},
        {"cent_sign", 0x00A2, bytes({0x81, 0x91}), 0xFFE0},
        {"pound_sign", 0x00A3, bytes({0x81, 0x92}), 0xFFE1},
        {"not_sign", 0x00AC, bytes({0x81, 0xCA}), 0xFFE2},
        {"em_dash", 0x2014, bytes({0x81, 0x5C}), 0x2015},
    };
    for (const auto& c : cases) {
        const QString text(QChar(c.typed));
        EXPECT_EQ(cp932::encode(text), c.encoded) << c.name;
        EXPECT_EQ(cp932::byteLength(text), 2) << c.name;
        EXPECT_EQ(cp932::unheld(text), QString()) << c.name;
        char out[2] = {};
        EXPECT_EQ(cp932::encodeCharacter(text, out), 2) << c.name;
        EXPECT_EQ(QByteArray(out, 2), c.encoded) << c.name;
        EXPECT_EQ(cp932::decode(c.encoded), QString(QChar(c.decoded))) << c.name;
        // CP932's own form of the character writes the same bytes.
        EXPECT_EQ(cp932::encode(QString(QChar(c.decoded))), c.encoded) << c.name;
    }
    const QString ages = QStringLiteral("11\u301C12歳");
    EXPECT_EQ(cp932::encode(ages), QByteArray("11") + bytes({0x81, 0x60}) + cp932::encode(QStringLiteral("12歳")));
}
