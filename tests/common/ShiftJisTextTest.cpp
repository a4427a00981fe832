/*
 * Pins down the byte-based text functions, in which a full-width character counts as two bytes and
 * an ASCII or half-width character as one, with byte positions counted from 1. The first tests run
 * fixed inputs against fixed results, mostly through t(), which turns ␣ into a blank. The last two
 * build texts at random from a fixed seed, encode them with cp932::encode and compare the cuts
 * with expectedCut, which works out the same rule on the encoded bytes. The random pieces carry
 * their own byte counts, so the encoder itself is checked before anything is compared with its
 * output.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "common/Cp932.h"
#include "common/ShiftJisText.h"
#include "common/TextTestSupport.h"
#include "common/TimeText.h"
#include "support/ScriptedMsgBox.h"

namespace {

using texttest::t;

// "あいa" is 2 + 2 + 1 = 5 bytes. In "ｶﾞｯｺｳ" the voiced mark is a character of its own, so the word
// takes 5 bytes and not 4.
TEST(ShiftJisText, ByteMeasuresCountFullWidthAsTwoAndHalfWidthKanaAsOne) {
    EXPECT_EQ(funStrLenB(t(u"あいa")), 5);
    EXPECT_EQ(funStrLenB(t(u"ｶﾞｯｺｳ")), 5);
    EXPECT_EQ(funByteLen(t(u"競泳ab")), 6);
    EXPECT_EQ(funStrLenB(QString()), 0);
    EXPECT_EQ(funToAnsi(t(u"Aあ")), QByteArray("A\x82\xA0"));

    // 0 means mixed widths, -1 full-width only and 1 single-byte only. An empty text gives -1, the
    // same as a full-width one, so a caller that must tell them apart has to test for empty first.
    EXPECT_EQ(funZenHan(t(u"あいa")), 0);
    EXPECT_EQ(funZenHan(t(u"あい")), -1);
    EXPECT_EQ(funZenHan(t(u"abｱ")), 1);
    EXPECT_EQ(funZenHan(QString()), -1);

    EXPECT_TRUE(funIsAscii(QString()));
    // Half-width kana pass: the function tells whether each character takes one byte, not whether
    // it is in the 7-bit range.
    EXPECT_TRUE(funIsAscii(t(u"ab ｱｲ")));
    EXPECT_FALSE(funIsAscii(t(u"abあ")));
}

TEST(ShiftJisText, ByteKindTellsWhichHalfOfACharacterAPositionHolds) {
    const QString text = t(u"aあ");
    // The bytes of "aあ" are the a (1), the lead byte (2) and the trail byte (3). Positions outside
    // the text, here 0 and 4, give 0 just like a single-byte character.
    EXPECT_EQ(funByteKind(text, 1), 0);
    EXPECT_EQ(funByteKind(text, 2), -1);
    EXPECT_EQ(funByteKind(text, 3), 1);
    EXPECT_EQ(funByteKind(text, 4), 0);
    EXPECT_EQ(funByteKind(text, 0), 0);
    EXPECT_EQ(funByteKind(t(u"ｱあ"), 2), -1);  // half-width kana is one byte
}

// One row for both funStrMidB and funMidB. The start is a byte position counted from 1 and the
// count is in bytes.
struct StrMidCase {
    const char16_t* text;
    int start;
    int count;
    const char16_t* expected;
};

// Bytes 2 to 4 of "あいう" are the trail byte of あ and both bytes of い, so the half character becomes
// a blank and the result is "␣い". A count of -1 means the rest of the text, while 0, -2 or a start
// of 0 give an empty text. Asking for more than there is returns just what is there.
TEST(ShiftJisText, StrMidBBlanksCutCharactersAndNeverPads) {
    const StrMidCase cases[] = {
        {u"あいう", 2, 3, u"␣い"},
        {u"あいう", 1, 3, u"あ␣"},
        {u"abc", 2, 10, u"bc"},
        {u"abc", 4, 1, u""},
        {u"abc", 0, 2, u""},
        {u"abc", 2, 0, u""},
        {u"abc", 2, -1, u"bc"},
        {u"abc", 2, -2, u""},
        {u"あいう", 2, 1, u"␣"},
        {u"aあb", 3, -1, u"␣b"},
        {u"1\\~␣x", 2, 3, u"\\~␣"},
        {u"ｱb", 1, 2, u"ｱb"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(funStrMidB(t(c.text), c.start, c.count), t(c.expected))
            << QString::fromUtf16(c.text).toStdString() << " " << c.start << "," << c.count;
    EXPECT_EQ(funStrLeftB(t(u"あいう"), 3), t(u"あ␣"));
    // The last 3 of 6 bytes start at byte 4, the trail byte of い, which turns into the leading
    // blank. When the text is no longer than the count it comes back unchanged.
    EXPECT_EQ(funStrRightB(t(u"あいう"), 3), t(u"␣う"));
    EXPECT_EQ(funStrRightB(t(u"ab"), 5), t(u"ab"));
    EXPECT_EQ(funStrRightB(t(u"abc"), 3), t(u"abc"));
}

// Unlike funStrLeftB, this one fills up with blanks on the right, so "ab" in 5 bytes gets three of
// them. A count of zero or less gives an empty text.
TEST(ShiftJisText, LeftBGivesExactlyTheBytesAsked) {
    EXPECT_EQ(funLeftB(t(u"あいう"), 3), t(u"あ␣"));
    EXPECT_EQ(funLeftB(t(u"ab"), 5), t(u"ab␣␣␣"));
    EXPECT_EQ(funLeftB(t(u"ｱｲｳ"), 2), t(u"ｱｲ"));
    EXPECT_EQ(funLeftB(t(u"ab"), 0), QString());
    EXPECT_EQ(funLeftB(t(u"ab"), -3), QString());
}

TEST(ShiftJisText, LeftBLimitsTheWidthTo512AlsoInTheCallersVariable) {
    // The variable must not be const: the call writes the limited width back into it, so code that
    // goes on using the count sees 512 as well.
    int count = 600;
    const QString out = funLeftB(t(u"abc"), count);
    EXPECT_EQ(count, 512);
    EXPECT_EQ(funStrLenB(out), 512);
    EXPECT_TRUE(out.startsWith(u"abc "));

    // With a const width nothing can be written back, but the result is still limited to 512
    // bytes.
    const int fixed = 600;
    EXPECT_EQ(funStrLenB(funLeftB(t(u"abc"), fixed)), 512);
}

// The result is count bytes long even where the range lies outside the text, so a start of 0 gives
// blanks here and an empty text in funStrMidB. Bytes 4 to 7 of "あいうえお" are the trail byte of い,
// the whole of う and the lead byte of え, hence "␣う␣".
TEST(ShiftJisText, MidBGivesExactlyCountBytesWithCutCharactersBlanked) {
    const StrMidCase cases[] = {
        {u"あいうえお", 3, 4, u"いう"},
        {u"あいうえお", 4, 4, u"␣う␣"},
        {u"abc", 5, 3, u"␣␣␣"},
        {u"abc", 1, 5, u"abc␣␣"},
        {u"aあb", 2, 3, u"あb"},
        {u"aあb", 3, 2, u"␣b"},
        {u"abc", 2, 0, u""},
        {u"abc", 0, 2, u"␣␣"},
        {u"ｱｲｳｴ", 2, 2, u"ｲｳ"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(funMidB(t(c.text), c.start, c.count), t(c.expected))
            << QString::fromUtf16(c.text).toStdString() << " " << c.start << "," << c.count;
}

// The blanks go in front and are counted in bytes: "あ" already fills 2 of 3, so one is added. A
// text wider than the field is returned whole, so the result can exceed the width.
TEST(ShiftJisText, PadBRightAlignsAndNeverCuts) {
    EXPECT_EQ(funPadB(t(u"12"), 4), t(u"␣␣12"));
    EXPECT_EQ(funPadB(t(u"あ"), 3), t(u"␣あ"));
    EXPECT_EQ(funPadB(t(u"abc"), 3), t(u"abc"));
    EXPECT_EQ(funPadB(t(u"abcd"), 3), t(u"abcd"));
}

TEST(ShiftJisText, Split10TrimsThreeTenByteParts) {
    QStringList parts;
    // Each name is 6 bytes and is followed by 4 blanks, which fills a part of 10 bytes. The five
    // kana of the third part are 10 bytes too, so the か after them falls outside. Parts are stored
    // from element 1.
    subSplit10(t(u"東京都␣␣␣␣渋谷区␣␣␣␣あいうえおか"), parts);
    ASSERT_GE(parts.size(), 4);
    EXPECT_EQ(parts[1], t(u"東京都"));
    EXPECT_EQ(parts[2], t(u"渋谷区"));
    EXPECT_EQ(parts[3], t(u"あいうえお"));
}

// The two results differ where a number fits into 32 bits but not into 16.
struct IntCase {
    const char16_t* text;
    int cint;
    qint32 clng;
};

// The fraction goes before the range is tested, so "32767.9" still fits and gives 32767. "40000"
// is too large for funCInt but not for funCLng, and "3000000000" is too large for both. A text
// that is a number only in its first characters, such as "12a", gives 0 and not 12.
TEST(ShiftJisText, CIntAndCLngDropTheFractionAndGiveZeroOnFailure) {
    const IntCase cases[] = {
        {u"2.9", 2, 2},       {u"-2.9", -2, -2},      {u".5", 0, 0},       {u"-.5", 0, 0},
        {u"40000", 0, 40000}, {u"", 0, 0},            {u"abc", 0, 0},      {u"␣12␣", 12, 12},
        {u"+7", 7, 7},        {u"-32768", -32768, -32768}, {u"32767.9", 32767, 32767},
        {u"1.2.3", 0, 0},     {u"3000000000", 0, 0},  {u"12a", 0, 0},      {u"5.", 5, 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(funCInt(t(c.text)), c.cint) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(funCLng(t(c.text)), c.clng) << QString::fromUtf16(c.text).toStdString();
    }
}

// Here 2.5 gives 2 and 3.5 gives 4, where funCLng would drop the fraction and give 2 and 3. Blank,
// unreadable and too large texts give 0.
TEST(ShiftJisText, StrToLngRoundsHalvesToEven) {
    const std::pair<const char16_t*, qint32> cases[] = {
        {u"2.5", 2}, {u"3.5", 4}, {u"-2.5", -2}, {u"2.6", 3}, {u"␣␣", 0}, {u"abc", 0}, {u"␣42␣", 42},
        {u"9999999999", 0},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(funStrToLng(t(text)), expected) << QString::fromUtf16(text).toStdString();
}

TEST(ShiftJisText, CSngKeepsTheFractionAndGivesZeroForNullOrText) {
    EXPECT_FLOAT_EQ(funCSng(QVariant()), 0);
    EXPECT_FLOAT_EQ(funCSng(QStringLiteral("1.25")), 1.25f);
    EXPECT_FLOAT_EQ(funCSng(QStringLiteral("abc")), 0);
    EXPECT_FLOAT_EQ(funCSng(QVariant(3.5)), 3.5f);
    EXPECT_FLOAT_EQ(funCSng(QVariant(12)), 12);
    // A double beyond the range of float gives 0 rather than infinity.
    EXPECT_FLOAT_EQ(funCSng(QVariant(1e300)), 0);
}

// Nz replaces only a null value, while Sz also replaces an empty text and one made of blanks. A
// text that Sz keeps is returned with its leading blanks, so it is not trimmed on the way.
TEST(ShiftJisText, NzAndSzGiveTheDefaultForNullOrBlank) {
    EXPECT_EQ(Nz(QVariant(), 5), QVariant(5));
    EXPECT_EQ(Nz(QVariant(QString()), 5), QVariant(QString()));  // an empty text is not Null
    EXPECT_EQ(Nz(QVariant(0), 5), QVariant(0));

    EXPECT_EQ(Sz(t(u"␣␣␣"), QStringLiteral("x")), QVariant(QStringLiteral("x")));
    EXPECT_EQ(Sz(QString(), QStringLiteral("x")), QVariant(QStringLiteral("x")));
    EXPECT_EQ(Sz(QVariant(), QStringLiteral("x")), QVariant(QStringLiteral("x")));
    EXPECT_EQ(Sz(t(u"␣a"), QStringLiteral("x")), QVariant(t(u"␣a")));
    EXPECT_EQ(Sz(t(u"　"), QStringLiteral("x")), QVariant(t(u"　")));  // a full-width space is no blank
}

TEST(ShiftJisText, TrimNullCutsAtTheFirstNul) {
    // The length 7 is passed because fromUtf16 would otherwise stop at the NUL and the function
    // would have nothing to cut.
    EXPECT_EQ(funTrimNull(QString::fromUtf16(u"abc\0def", 7)), QStringLiteral("abc"));
    EXPECT_EQ(funTrimNull(QStringLiteral("abc")), QStringLiteral("abc"));
}

// Each pair is checked in both directions. A voiced kana is one character when wide and two when
// narrow, so "ガッコウ" grows from 4 characters to 5, and funToWide has to join a kana with the mark
// after it instead of converting character by character.
TEST(ShiftJisText, WidthConversionsIncludeVoicedKana) {
    const std::pair<const char16_t*, const char16_t*> pairs[] = {
        {u"ガッコウ", u"ｶﾞｯｺｳ"},
        {u"パピプペポ", u"ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ"},
        {u"ヴァイオリン", u"ｳﾞｧｲｵﾘﾝ"},
        {u"ＡＢＣ１２３", u"ABC123"},
        {u"：．－", u":.-"},
        {u"　", u"␣"},
        {u"「ー」、。・", u"｢ｰ｣､｡･"},
        {u"ヲ", u"ｦ"},
    };
    for (const auto& [wide, narrow] : pairs) {
        EXPECT_EQ(funToNarrow(t(wide)), t(narrow)) << QString::fromUtf16(wide).toStdString();
        EXPECT_EQ(funToWide(t(narrow)), t(wide)) << QString::fromUtf16(narrow).toStdString();
    }
    // Kanji and hiragana have no half-width form here and must pass through both conversions
    // unchanged.
    EXPECT_EQ(funToNarrow(t(u"漢字ひらがな")), t(u"漢字ひらがな"));
    EXPECT_EQ(funToWide(t(u"漢字ひらがな")), t(u"漢字ひらがな"));
    EXPECT_EQ(funToWide(t(u"ﾞ")), t(u"゛"));  // a mark on its own
    EXPECT_EQ(funToWide(t(u"ｱﾞ")), t(u"ア゛"));  // a kana that has no voiced form
    // Every full-width form is one CP932 character (no "?").
    EXPECT_EQ(funToAnsi(funToWide(QStringLiteral("\\\"'~ "))).count('?'), 0);
}

// Fields are numbered from 1. A number beyond the last field, and also 0, gives the last field
// instead of an empty text. An empty field keeps its number: field 2 of "a,,c" is empty and not
// "c".
TEST(ShiftJisText, StrFieldFindsTheNthFieldOrTheLast) {
    EXPECT_EQ(funStrField(t(u"a,b,c"), 1, t(u",")), t(u"a"));
    EXPECT_EQ(funStrField(t(u"a,b,c"), 2, t(u",")), t(u"b"));
    EXPECT_EQ(funStrField(t(u"a,b,c"), 3, t(u",")), t(u"c"));
    EXPECT_EQ(funStrField(t(u"a,b,c"), 5, t(u",")), t(u"c"));
    EXPECT_EQ(funStrField(t(u"a,b,c"), 0, t(u",")), t(u"c"));
    EXPECT_EQ(funStrField(t(u"a::b"), 2, t(u"::")), t(u"b"));
    EXPECT_EQ(funStrField(t(u"a::b::c"), 2, t(u"::")), t(u"b"));
    EXPECT_EQ(funStrField(t(u"a,,c"), 2, t(u",")), QString());
}

// A delimiter at the end opens one more, empty field, so "a,b," counts 3, and an empty text counts
// as one empty field. The list is reused without clearing: each call replaces its whole content.
TEST(ShiftJisText, SplitStoresTheCountInElementZero) {
    QStringList parts;
    funSplit(t(u"a,b,"), t(u","), parts);
    EXPECT_EQ(parts, (QStringList{"3", "a", "b", ""}));
    funSplit(QString(), t(u","), parts);
    EXPECT_EQ(parts, (QStringList{"1", ""}));
    funSplit(t(u"abc"), t(u","), parts);
    EXPECT_EQ(parts, (QStringList{"1", "abc"}));
}

// A line without a comma gives 0 and stores nothing, not even the line itself. The empty field
// after a last comma is not counted, so "a,b," gives 2 where funSplit gives 3, but an empty field
// in the middle is.
TEST(ShiftJisText, DelimiterCutStoresFieldsFromOne) {
    QStringList fields;
    EXPECT_EQ(funDelimiterCut(t(u"abc"), fields), 0);
    EXPECT_TRUE(fields.isEmpty());

    // The list is cleared because elements above the returned count keep what they held before.
    fields.clear();
    EXPECT_EQ(funDelimiterCut(t(u"a,,b"), fields), 3);
    EXPECT_EQ(fields.mid(1, 3), (QStringList{"a", "", "b"}));

    fields.clear();
    EXPECT_EQ(funDelimiterCut(t(u"a,b,"), fields), 2);
    EXPECT_EQ(fields.mid(1), (QStringList{"a", "b"}));

    QStringList sized(6, QStringLiteral("old"));
    EXPECT_EQ(funDelimiterCut(t(u"x,y"), sized), 2);
    EXPECT_EQ(sized, (QStringList{"old", "x", "y", "old", "old", "old"}));  // above n untouched
}

TEST(ShiftJisText, DelimiterCutReportsALineWithMoreFieldsThanTheArray) {
    ScriptedMsgBox boxes;
    // An empty list grows to fit, but one that already has a size is taken as a fixed array. The
    // third field would need element 3, so the call returns 0 and shows one critical message.
    QStringList fields(3);  // elements 1 and 2
    EXPECT_EQ(funDelimiterCut(t(u"a,b,c"), fields), 0);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.last().prompt.startsWith(u"[funDelimiterCut:9]"));
    EXPECT_EQ(boxes.last().icon(), vbCritical);
}

// A word is stored with a blank behind it, even the last one that had none. A blank at the start
// makes an empty word, stored as a lone "␣", while a run of blanks between words counts as one. A
// text without a blank stores nothing.
TEST(ShiftJisText, SplitSpaceStoresWordsEachFollowedByOneSpace) {
    QStringList words;
    subSplitSpace(t(u"ab␣cd"), words);
    ASSERT_GE(words.size(), 3);
    EXPECT_EQ(words[1], t(u"ab␣"));
    EXPECT_EQ(words[2], t(u"cd␣"));

    words.clear();
    subSplitSpace(t(u"␣ab␣␣␣cd"), words);
    EXPECT_EQ(words.mid(1), (QStringList{t(u"␣"), t(u"ab␣"), t(u"cd␣")}));

    words.clear();
    subSplitSpace(t(u"ab"), words);
    EXPECT_TRUE(words.isEmpty());
}

// The search goes on behind the inserted text, otherwise replacing "#" by "##" would never end. In
// "aaa" the match takes the first two characters and leaves one, giving "ba". Case matters, and an
// empty search text changes nothing.
TEST(ShiftJisText, ReplaceIsLeftToRightAndDoesNotRescanTheInsert) {
    EXPECT_EQ(funReplace(t(u"a#b#c"), t(u"#"), t(u"##")), t(u"a##b##c"));
    EXPECT_EQ(funReplace(t(u"aaa"), t(u"aa"), t(u"b")), t(u"ba"));
    EXPECT_EQ(funReplace(t(u"aBc"), t(u"b"), t(u"x")), t(u"aBc"));
    EXPECT_EQ(funReplace(t(u"abc"), QString(), t(u"x")), t(u"abc"));
}

// ---- Byte counts and cuts on texts built at random ----

// A piece of a random text and what its CP932 form must be.
struct Piece {
    QString text;
    // Size in the encoded form, which can differ from the number of QChars: the surrogate pair is
    // two QChars but a single "?".
    int bytes;
    bool unmappable;  // one "?"
};

// Built on the first call and handed out by reference, so randomText can ask for it on each draw
// without copying. The mix has one-byte, two-byte and unencodable pieces, with surrogates both
// paired and alone.
const std::vector<Piece>& pieces() {
    static const std::vector<Piece> all = {
        {QStringLiteral("a"), 1, false},
        {QStringLiteral(" "), 1, false},
        {QStringLiteral("ｱ"), 1, false},
        {QStringLiteral("漢"), 2, false},
        {QStringLiteral("①"), 2, false},
        {QStringLiteral("é"), 1, true},
        {QStringLiteral("가"), 1, true},
        {QString::fromUtf8("\U0001F600"), 1, true},  // a surrogate pair
        {QString(QChar(0xD800)), 1, true},           // high surrogate alone
        {QString(QChar(0xDBFF)), 1, true},
        {QString(QChar(0xDC00)), 1, true},           // low surrogate alone
    };
    return all;
}

struct RandomText {
    QString text;
    int bytes = 0;
    int unmappable = 0;
};

// Up to 12 pieces; a lone low surrogate never follows a lone high one (the two would
// make a pair).
RandomText randomText(std::mt19937& rng) {
    RandomText r;
    const int n = std::uniform_int_distribution<int>(1, 12)(rng);
    // Both bounds can be drawn, hence size() - 1.
    std::uniform_int_distribution<size_t> pick(0, pieces().size() - 1);
    for (int i = 0; i < n; ++i) {
        const Piece& p = pieces()[pick(rng)];
        // A joined pair would be encoded as one "?" while the sums below would count two. The draw
        // is dropped and not repeated, so a text may have fewer than n pieces, but the first is
        // always kept and bytes is at least 1.
        if (!r.text.isEmpty() && r.text.back().isHighSurrogate() && p.text.front().isLowSurrogate()) continue;
        r.text += p.text;
        r.bytes += p.bytes;
        r.unmappable += p.unmappable ? 1 : 0;
    }
    return r;
}

// Hexadecimal code units keep a failing text readable in the trace, since a lone surrogate does
// not survive the conversion to UTF-8.
QString unitsOf(const QString& text) {
    QString out;
    for (QChar c : text) out += QString::number(c.unicode(), 16) + u' ';
    return out;
}

// `count` bytes from byte `start` of the encoded text, blanks past its end, a double-byte
// character cut at either end a blank: the rule worked out on the bytes themselves.
QByteArray expectedCut(const QByteArray& all, int start, int count) {
    std::vector<int> kind(static_cast<size_t>(all.size()), 0);  // -1 lead, 1 trail, 0 single
    for (qsizetype i = 0; i < all.size();) {
        // The walk has to begin at the first byte, because a trail byte can have a value that is
        // also a lead byte. The second condition keeps a lead value in the last place from marking
        // a byte past the end.
        if (cp932::isLeadByte(static_cast<unsigned char>(all[i])) && i + 1 < all.size()) {
            kind[static_cast<size_t>(i)] = -1;
            kind[static_cast<size_t>(i + 1)] = 1;
            i += 2;
        } else {
            ++i;
        }
    }
    QByteArray out;
    for (int p = start; p < start + count; ++p) {
        const qsizetype i = p - 1;
        // Positions past the end are dealt with first, so that kind and all are not read out of
        // range below.
        if (i >= all.size())
            out += ' ';
        else if ((p == start && kind[static_cast<size_t>(i)] == 1) ||
                 (p == start + count - 1 && kind[static_cast<size_t>(i)] == -1))
            out += ' ';
        else
            out += all[i];
    }
    return out;
}

TEST(ShiftJisText, ByteCountsAndCutsAgreeWithTheEncodedTextForRandomTexts) {
    std::mt19937 rng(16);
    for (int round = 0; round < 300; ++round) {
        const RandomText r = randomText(rng);
        SCOPED_TRACE(unitsOf(r.text).toStdString());
        const QByteArray encoded = cp932::encode(r.text);
        // This stops the test when it fails, as each later comparison builds on the encoded bytes.
        ASSERT_EQ(encoded.size(), r.bytes);
        // No piece contains a real question mark, so each one found stands for a character that
        // could not be encoded.
        EXPECT_EQ(encoded.count('?'), r.unmappable);
        EXPECT_EQ(funStrLenB(r.text), r.bytes);
        EXPECT_EQ(funToAnsi(r.text), encoded);
        // Going two beyond the length covers the blanks added at the end. The cast to const keeps
        // the loop counter from being handed over as the variable that funLeftB writes back to.
        for (int count = 1; count <= r.bytes + 2; ++count) {
            EXPECT_EQ(cp932::encode(funLeftB(r.text, static_cast<const int&>(count))), expectedCut(encoded, 1, count))
                << "funLeftB " << count;
            // funStrLeftB does not fill up, so only the upper limit of its length can be tested
            // for each count.
            EXPECT_LE(funStrLenB(funStrLeftB(r.text, count)), count) << "funStrLeftB " << count;
        }
        // The last start lies one byte past the end, where the result is all blanks.
        for (int start = 1; start <= r.bytes + 1; ++start) {
            for (int count : {1, 2, 3, r.bytes}) {
                EXPECT_EQ(cp932::encode(funMidB(r.text, start, count)), expectedCut(encoded, start, count))
                    << "funMidB " << start << "," << count;
                // funMidByte begins with the whole character that holds byte `start`;
                // from a character's first byte it cuts as funMidB does.
                const QString mid = funMidByte(r.text, start, count);
                EXPECT_EQ(funStrLenB(mid), count) << "funMidByte " << start << "," << count;
                if (funByteKind(r.text, start) != 1)
                    EXPECT_EQ(cp932::encode(mid), expectedCut(encoded, start, count))
                        << "funMidByte " << start << "," << count;
            }
        }
    }
}

// Texts of one byte per character (ASCII and half-width katakana) are cut by their
// characters directly: the same cuts as the encoded text's.
TEST(ShiftJisText, CutsOfSingleByteTextsAgreeWithTheEncodedText) {
    std::mt19937 rng(61);
    // The voiced marks and the half-width full stop belong here too, as each is a character of its
    // own with one byte.
    const QString letters = QStringLiteral("a Z9-:.ｱﾞｶﾟ｡");
    for (int round = 0; round < 200; ++round) {
        QString text;
        // Zero is a possible length, so the cuts of an empty text are covered as well.
        const int n = std::uniform_int_distribution<int>(0, 14)(rng);
        for (int i = 0; i < n; ++i) text += letters[std::uniform_int_distribution<int>(0, int(letters.size()) - 1)(rng)];
        SCOPED_TRACE(text.toStdString());
        const QByteArray encoded = cp932::encode(text);
        // Confirms that each character became one byte, which is what allows cutting by
        // characters.
        ASSERT_EQ(encoded.size(), text.size());
        EXPECT_EQ(funStrLenB(text), text.size());
        for (int count = 1; count <= n + 2; ++count)
            EXPECT_EQ(cp932::encode(funLeftB(text, static_cast<const int&>(count))), expectedCut(encoded, 1, count))
                << "funLeftB " << count;
        for (int start = 1; start <= n + 2; ++start)
            for (int count : {1, 2, 5, n + 1}) {
                // The comparison needs no condition on the start as in the previous test, because
                // no position here is a trail byte.
                EXPECT_EQ(cp932::encode(funMidByte(text, start, count)), expectedCut(encoded, start, count))
                    << "funMidByte " << start << "," << count;
                EXPECT_EQ(cp932::encode(funMidB(text, start, count)), expectedCut(encoded, start, count))
                    << "funMidB " << start << "," << count;
            }
    }
}

}  // namespace
