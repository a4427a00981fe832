// The one writer of the text files' fields and lines: values made safe, then fitted to
// their widths in CP932 bytes, lines in CP932 with CR LF.
#include <gtest/gtest.h>

#include "platform/text/Cp932.h"
#include "platform/text/TextFieldWriter.h"

using textfield::Align;
using textfield::Rule;

namespace {

// The fields carry no quoting, so a comma or line break inside a value would shift the columns or
// split the line. A comma becomes the full-width "，", and CR and LF each become one blank, so CR
// LF gives two. A double quote stays under the default rule and becomes "”" under NoQuote.
TEST(TextFieldWriter, ValuesAreMadeSafeForAnUnquotedCommaLine) {
    const struct {
        const char* name;
        QString value;
        QString plain;
        QString noQuote;
    } cases[] = {
        {"as_it_is", QStringLiteral("山田 太郎"), QStringLiteral("山田 太郎"), QStringLiteral("山田 太郎")},
        {"comma", QStringLiteral("東京,SC"), QStringLiteral("東京，SC"), QStringLiteral("東京，SC")},
        {"crlf_one_blank_each", QStringLiteral("a\r\nb"), QStringLiteral("a  b"), QStringLiteral("a  b")},
        {"cr_alone", QStringLiteral("a\rb"), QStringLiteral("a b"), QStringLiteral("a b")},
        {"lf_alone", QStringLiteral("a\nb"), QStringLiteral("a b"), QStringLiteral("a b")},
        {"lf_cr", QStringLiteral("a\n\rb"), QStringLiteral("a  b"), QStringLiteral("a  b")},
        {"breaks_at_the_ends", QStringLiteral("\r\nab\r"), QStringLiteral("  ab "), QStringLiteral("  ab ")},
        {"quote", QStringLiteral("\"A\" SC"), QStringLiteral("\"A\" SC"), QStringLiteral("”A” SC")},
        {"everything", QStringLiteral("\"a,b\"\r\nc,"), QStringLiteral("\"a，b\"  c，"), QStringLiteral("”a，b”  c，")},
        {"empty", QString(), QString(), QString()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(textfield::safe(c.value), c.plain) << c.name;
        EXPECT_EQ(textfield::safe(c.value, Rule::NoQuote), c.noQuote) << c.name;
        EXPECT_EQ(textfield::safe(QVariant(c.value), Rule::NoQuote), c.noQuote) << c.name;
        // safeField closes the field with its own comma, the one half-width comma the result may
        // hold.
        EXPECT_EQ(textfield::safeField(c.value), c.plain + u',') << c.name;
    }
    EXPECT_EQ(textfield::safe(QVariant()), QString());
    // A null value still writes its comma, so the columns after it keep their places.
    EXPECT_EQ(textfield::safeField(QVariant()), QStringLiteral(","));
    EXPECT_EQ(textfield::safe(QVariant(12)), QStringLiteral("12"));
    // joined puts commas between the values and none after the last; the empty middle value shows
    // as two commas side by side.
    EXPECT_EQ(textfield::joined({QStringLiteral("a,b"), QString(), QStringLiteral("c\r\nd")}),
              QStringLiteral("a，b,,c  d"));
    EXPECT_EQ(textfield::joined({}), QString());
}

// Left alignment keeps the start of a text that is too long, while right alignment gives up the
// whole text and leaves blanks. Widths count bytes: "辰巳ＳＣ" at width 5 keeps 辰巳 in 4 bytes, and as
// Ｓ would need bytes 5 and 6, byte 5 becomes a blank.
TEST(TextFieldWriter, TextsAreFittedToTheirWidthInCp932Bytes) {
    const struct {
        const char* name;
        QString text;
        int width;
        Align align;
        QString fitted;
    } cases[] = {
        {"left_padded", QStringLiteral("自由形"), 14, Align::Left, QStringLiteral("自由形        ")},
        {"left_cut", QStringLiteral("ABCDEFG"), 4, Align::Left, QStringLiteral("ABCD")},
        {"left_cut_in_a_double_byte_character", QStringLiteral("辰巳ＳＣ"), 5, Align::Left, QStringLiteral("辰巳 ")},
        {"left_half_width_kana_one_byte", QStringLiteral("ﾀﾂﾐ"), 4, Align::Left, QStringLiteral("ﾀﾂﾐ ")},
        {"left_exact", QStringLiteral("競泳"), 4, Align::Left, QStringLiteral("競泳")},
        {"right_padded", QStringLiteral("100m"), 5, Align::Right, QStringLiteral(" 100m")},
        {"right_double_byte", QStringLiteral("１２"), 5, Align::Right, QStringLiteral(" １２")},
        {"right_too_long_is_blank", QStringLiteral("123456"), 5, Align::Right, QStringLiteral("     ")},
        {"width_zero", QStringLiteral("abc"), 0, Align::Left, QString()},
        {"empty_left", QString(), 3, Align::Left, QStringLiteral("   ")},
        {"empty_right", QString(), 3, Align::Right, QStringLiteral("   ")},
    };
    for (const auto& c : cases) {
        const QString out = textfield::fit(c.text, c.width, c.align);
        EXPECT_EQ(out, c.fitted) << c.name;
        // The width must come out exact in both directions, since the fields after this one are
        // found by their byte position.
        EXPECT_EQ(cp932::byteLength(out), c.width) << c.name;
    }
}

// A value is made safe before it is fitted: a comma that becomes the two-byte "，" never
// makes the field longer than its width, whatever stands where the cut falls.
TEST(TextFieldWriter, AValueIsMadeSafeBeforeItIsFitted) {
    // "11,12歳" takes 7 bytes and 13 blanks fill it to 20. With "，" the text takes 8, so one blank
    // at the end has to go.
    const QString padded = QStringLiteral("11,12歳") + QString(13, u' ');  // 20 bytes, as a class name is stored
    ASSERT_EQ(cp932::byteLength(padded), 20);
    EXPECT_EQ(textfield::fitted(padded, 20), QStringLiteral("11，12歳") + QString(12, u' '));
    // No width is passed here: the value's own byte length before the replacement, 20, is the one
    // kept.
    EXPECT_EQ(textfield::safeKeepingWidth(padded), QStringLiteral("11，12歳") + QString(12, u' '));
    // The comma that pushes the last character over the width: the character is cut, and
    // where it would be split, it becomes a blank.
    EXPECT_EQ(textfield::fitted(QStringLiteral("ABCDEFGHIJKLMNOPQR,S"), 20), QStringLiteral("ABCDEFGHIJKLMNOPQR，"));
    // 17 letters and "，" fill 19 bytes, so 漢 would need bytes 20 and 21.
    EXPECT_EQ(textfield::fitted(QStringLiteral("ABCDEFGHIJKLMNOPQ,漢"), 20), QStringLiteral("ABCDEFGHIJKLMNOPQ， "));
    EXPECT_EQ(textfield::fitted(QVariant(), 4, Align::Right), QStringLiteral("    "));
    // The two quotes grow to two bytes each, which makes 5 bytes for a width of 4; the closing one
    // would be split and gives way to a blank.
    EXPECT_EQ(textfield::fitted(QStringLiteral("\"a\""), 4, Align::Left, Rule::NoQuote), QStringLiteral("”a "));
    // The first value is 20 bytes as typed and 30 once its ten commas have grown, so it is cut;
    // the other two are shorter than the width and are padded.
    for (const QString& v :
         {QStringLiteral("A,B,C,D,E,F,G,H,I,J,"), QStringLiteral("あ,い\r\nう"), QStringLiteral(",")})
        EXPECT_EQ(cp932::byteLength(textfield::fitted(v, 20)), 20) << v.toStdString();
    // A value that needs nothing keeps its width as it came, padded or not.
    EXPECT_EQ(textfield::safeKeepingWidth(QStringLiteral("クラス名なし")), QStringLiteral("クラス名なし"));
    // CR and LF are replaced one for one, so the 6 bytes stay 6 and both trailing blanks survive.
    EXPECT_EQ(textfield::safeKeepingWidth(QStringLiteral("a\r\nb  ")), QStringLiteral("a  b  "));
    // 6 bytes grow to 7 with the wide comma, and the trailing blank is what falls off.
    EXPECT_EQ(textfield::safeKeepingWidth(QStringLiteral("漢,字 ")), QStringLiteral("漢，字"));
}

TEST(TextFieldWriter, LinesAreWrittenInCp932WithCrLfAndTheUnheldOnesKept) {
    // One writer serves both calls below, because its line count runs on from line() into lines().
    TextLineWriter writer;
    QByteArray bytes = writer.line(QStringLiteral("1,辰巳ＳＣ,"));
    // The empty string still makes a line, so the one with 𠮷 is number 3. CP932 has no 𠮷, which is
    // written as "?", while the wave dash U+301C is written as "～".
    bytes += writer.lines({QString(), QStringLiteral("2,\U00020BB7田,11\u301C12歳"), QStringLiteral("3")});
    EXPECT_EQ(bytes, cp932::encode(QStringLiteral("1,辰巳ＳＣ,\r\n\r\n2,?田,11～12歳\r\n3\r\n")));
    EXPECT_EQ(writer.count(), 4);
    ASSERT_EQ(writer.unheld().size(), 1u);
    EXPECT_EQ(writer.unheld()[0].number, 3);
    // The line is kept as it was given, with 𠮷 and the wave dash still in it, so the text that was
    // lost can be shown.
    EXPECT_EQ(writer.unheld()[0].line, QStringLiteral("2,\U00020BB7田,11\u301C12歳"));
}

}  // namespace
