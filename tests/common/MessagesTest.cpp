/*
 * Checks the message texts and the input checks that go with them. funMsgMake and the funMsgFormat
 * functions fill % placeholders but differ in how they treat $ and ~. The input checks take the
 * text by reference and may rewrite it, so each case compares both the result and the text left
 * behind. ScriptedMsgBox stands in for the real message box and records what would have been
 * shown, which lets the tests also assert that nothing was.
 */
#include <gtest/gtest.h>

#include "common/Messages.h"
#include "common/TextTestSupport.h"
#include "support/ScriptedMsgBox.h"

namespace {

using texttest::t;

TEST(Messages, MsgMakeFillsPlaceholdersInOrder) {
    EXPECT_EQ(funMsgMake(t(u"%(Err=%)"), QStringLiteral("abc"), 13), t(u"abc(Err=13)"));
    // A placeholder without an argument vanishes, and so does one whose argument is a null
    // QVariant, as in the next case.
    EXPECT_EQ(funMsgMake(t(u"%(Err=%)"), QStringLiteral("abc")), t(u"abc(Err=)"));
    EXPECT_EQ(funMsgMake(t(u"GetProfileEx(%,%,%)"), QStringLiteral("SYSTEM"), QVariant(), true),
              t(u"GetProfileEx(SYSTEM,,True)"));
    EXPECT_EQ(funMsgMake(t(u"No.%のディスケットを挿入してください。"), 2),
              t(u"No.2のディスケットを挿入してください。"));
    EXPECT_EQ(funMsgMake(t(u"%$% のフォルダ内のファイルはすべて削除されます。$$よろしいですか？"),
                         QStringLiteral("C:"), QStringLiteral("Log")),
              t(u"C:\rLog のフォルダ内のファイルはすべて削除されます。\r\rよろしいですか？"));
    // In funMsgMake ~ becomes a tab and $ a bare carriage return. The funMsgFormat functions keep
    // ~ and turn $ into carriage return and line feed, so the two families cannot be swapped.
    EXPECT_EQ(funMsgMake(t(u"a~b")), t(u"a\tb"));
    EXPECT_EQ(funMsgMake(t(u"%-%"), false, 1.5), t(u"False-1.5"));
}

TEST(Messages, MsgMakeInsertsArgumentsUnscannedAndStopsAfterTheTenth) {
    // Inserted text is not scanned again: the %, $ and ~ in 50%$~ come out as they are and take no
    // further argument.
    EXPECT_EQ(funMsgMake(t(u"[%]"), QStringLiteral("50%$~")), t(u"[50%$~]"));
    // The ten arguments run together as 12345678910, and the literal ! behind them is still
    // copied.
    EXPECT_EQ(funMsgMake(t(u"%%%%%%%%%%%!"), 1, 2, 3, 4, 5, 6, 7, 8, 9, 10), t(u"12345678910!"));
}

TEST(Messages, MsgFormatUsesCarriageReturnLineFeedAndKeepsTheTilde) {
    EXPECT_EQ(funMsgFormat1(t(u"a$b~%"), QStringLiteral("x")), t(u"a\r\nb~x"));
    EXPECT_EQ(funMsgFormat2(t(u"学校・学年組み合わせエラー [%%]"), QStringLiteral("1"), QStringLiteral("2")),
              t(u"学校・学年組み合わせエラー [12]"));
    EXPECT_EQ(funMsgFormat3(t(u"%/%/%"), QStringLiteral("2026"), QStringLiteral("12"), QStringLiteral("12")),
              t(u"2026/12/12"));
    EXPECT_EQ(funMsgFormat1(t(u"%設定エラー [%]"), QStringLiteral("学年")), t(u"学年設定エラー []"));
    EXPECT_EQ(funMsgFormat5(t(u"%%%%%%"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                            QStringLiteral("d"), QStringLiteral("e")),
              t(u"abcde"));
}

// One call of funRangeCheck: the text with its limits, the expected result and the text it leaves
// behind.
struct RangeCase {
    const char16_t* text;
    int min;
    int max;
    bool inRange;
    const char16_t* after;
};

TEST(Messages, RangeCheckTrimsAndTestsTheValue) {
    // Blank text counts as in range and is left empty. With four decimals 99.00001 is read as
    // 99.0000 and passes, while 99.0001 stays above 99. 1e2 fails although 100 would lie within 1
    // to 999, so exponents are not accepted.
    const RangeCase cases[] = {
        {u"␣␣", 1, 99, true, u""},
        {u"100", 1, 99, false, u"100"},
        {u"␣50␣", 1, 99, true, u"50"},
        {u"1", 1, 99, true, u"1"},
        {u"99", 1, 99, true, u"99"},
        {u"0", 1, 99, false, u"0"},
        {u"99.00001", 1, 99, true, u"99.00001"},  // read with four decimals
        {u"99.0001", 1, 99, false, u"99.0001"},
        // A text that is no number is out of range.
        {u"abc", 1, 99, false, u"abc"},
        {u"1e2", 1, 999, false, u"1e2"},
    };
    ScriptedMsgBox boxes;
    for (const auto& c : cases) {
        QString text = t(c.text);
        EXPECT_EQ(funRangeCheck(text, c.min, c.max), c.inRange) << text.toStdString();
        EXPECT_EQ(text, t(c.after));
    }
    // funRangeCheck only reports through its result; telling the user is left to the caller.
    EXPECT_TRUE(boxes.shown().empty());
}

TEST(Messages, MojiCheckCutsTooLongTextsAndSaysSo) {
    ScriptedMsgBox boxes;
    // Width counts two for a full-width character, so あいう takes 6. Cut at 5, あい uses 4, and the
    // half of う that is left becomes one blank.
    QString text = t(u"あいう");
    EXPECT_TRUE(funMojiCheck(text, 5));
    EXPECT_EQ(text, t(u"あい␣"));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.last().prompt, t(u"入力範囲外です。"));
    EXPECT_EQ(boxes.last().title, t(u"文字入力チェック"));
    EXPECT_EQ(boxes.last().icon(), vbInformation);

    boxes.clear();
    // Trailing blanks go before the length is measured, so this is no cut and gives false. A
    // leading blank stays and counts: with two half-width kana it just fills the 3.
    text = t(u"abc␣␣␣");
    EXPECT_FALSE(funMojiCheck(text, 3));
    EXPECT_EQ(text, t(u"abc"));
    text = t(u"␣ｱｲ");
    EXPECT_FALSE(funMojiCheck(text, 3));
    EXPECT_EQ(text, t(u"␣ｱｲ"));
    EXPECT_TRUE(boxes.shown().empty());
}

// Here true means rejected, the opposite sense to RangeCase, where true means accepted.
struct SuuchiCase {
    const char16_t* text;
    float max;
    bool rejected;
    const char16_t* after;
};

TEST(Messages, SuuchiCheckNormalisesNumbersAndEmptiesTheRest) {
    // Accepted numbers are rewritten in their shortest form, so 1.50 becomes 1.5 and 007 becomes
    // 7. The limit itself passes, while empty text, unlike in the range check, is rejected.
    const SuuchiCase cases[] = {
        {u"1.50", 999.9f, false, u"1.5"},
        {u"007", 999.9f, false, u"7"},
        {u"0", 10, false, u"0"},
        {u"␣10␣", 10, false, u"10"},
        {u"", 10, true, u""},
        {u"-1", 10, true, u""},
        {u"10.5", 10, true, u""},
        {u"abc", 10, true, u""},
    };
    for (const auto& c : cases) {
        // A new recorder for each case, so the count of one box belongs to that case alone.
        ScriptedMsgBox boxes;
        QString text = t(c.text);
        EXPECT_EQ(funSuuchiCheck(text, c.max), c.rejected) << t(c.text).toStdString();
        EXPECT_EQ(text, t(c.after)) << t(c.text).toStdString();
        if (c.rejected) {
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_EQ(boxes.last().prompt, t(u"入力範囲外です。"));
            EXPECT_EQ(boxes.last().title, t(u"数値入力チェック"));
            EXPECT_EQ(boxes.last().icon(), vbInformation);
        } else {
            EXPECT_TRUE(boxes.shown().empty());
        }
    }
}

TEST(Messages, TrappedErrorBoxNamesTheProcedureAndNumber) {
    ScriptedMsgBox boxes;
    showTrappedError(QStringLiteral("funMDBOpen"), 3045, QStringLiteral("ファイルは既に使用されています。"));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.last().prompt, t(u"[funMDBOpen:3045]ファイルは既に使用されています。"));
    EXPECT_EQ(boxes.last().icon(), vbCritical);
}

}  // namespace
