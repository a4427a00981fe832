// A number typed into a box, read one way for every box: ASCII and full-width digits,
// blanks of both widths around it, a blank box told apart from one that cannot be read.
#include <gtest/gtest.h>

#include "platform/text/TypedNumber.h"

namespace {

TEST(TypedNumber, AsciiAndFullWidthNumbersReadAlikeAndTheRestIsUnreadable) {
    using Kind = TypedNumber::Kind;
    const struct {
        const char* name;
        QString typed;
        Kind kind;
        double value;
        QString text;
    } cases[] = {
        {"ascii", QStringLiteral("2"), Kind::Number, 2, QStringLiteral("2")},
        {"full_width", QStringLiteral("２"), Kind::Number, 2, QStringLiteral("2")},
        {"full_width_two_digits", QStringLiteral("１２"), Kind::Number, 12, QStringLiteral("12")},
        {"mixed_widths", QStringLiteral("1２"), Kind::Number, 12, QStringLiteral("12")},
        {"blanks_around", QStringLiteral("  2 "), Kind::Number, 2, QStringLiteral("2")},
        {"full_width_blanks_around", QStringLiteral("\u3000２\u3000"), Kind::Number, 2, QStringLiteral("2")},
        {"full_width_sign_and_point", QStringLiteral("－１．５"), Kind::Number, -1.5, QStringLiteral("-1.5")},
        {"empty", QString(), Kind::Blank, 0, QString()},
        {"blanks", QStringLiteral(" \u3000 "), Kind::Blank, 0, QString()},
        {"letter", QStringLiteral("x"), Kind::Unreadable, 0, QStringLiteral("x")},
        {"full_width_letter", QStringLiteral("ｘ"), Kind::Unreadable, 0, QStringLiteral("x")},
        {"blank_inside", QStringLiteral("1 2"), Kind::Unreadable, 0, QStringLiteral("1 2")},
        {"unit_after", QStringLiteral("２日"), Kind::Unreadable, 0, QStringLiteral("2日")},
        {"kanji_numeral", QStringLiteral("二"), Kind::Unreadable, 0, QStringLiteral("二")},
        {"two_points", QStringLiteral("1.2.3"), Kind::Unreadable, 0, QStringLiteral("1.2.3")},
    };
    for (const auto& c : cases) {
        const TypedNumber typed = readTypedNumber(c.typed);
        EXPECT_EQ(typed.kind, c.kind) << c.name;
        EXPECT_EQ(typed.value, c.value) << c.name;
        EXPECT_EQ(typed.blank(), c.kind == Kind::Blank) << c.name;
        EXPECT_EQ(typed.unreadable(), c.kind == Kind::Unreadable) << c.name;
        EXPECT_EQ(typedNumberText(c.typed), c.text) << c.name;
    }
}

// Every box reads a whole number one way, as funCInt reads one: the digits after the
// point dropped, never rounded in one box and cut in another.
TEST(TypedNumber, AWholeNumberDropsTheDigitsAfterItsPointAndOnlyWhatFitsIsOne) {
    const struct {
        QString typed;
        std::optional<qint32> whole;
    } cases[] = {
        {QStringLiteral("２"), 2},
        {QStringLiteral("1.6"), 1},
        {QStringLiteral("2.5"), 2},
        {QStringLiteral("2.9"), 2},
        {QStringLiteral("-2.9"), -2},
        {QStringLiteral("１２．９"), 12},
        {QStringLiteral(".5"), 0},
        {QStringLiteral("-3"), -3},
        {QStringLiteral("40000"), 40000},
        {QStringLiteral("99999999999"), std::nullopt},
        {QString(), std::nullopt},
        {QStringLiteral("x"), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readTypedNumber(c.typed).whole(), c.whole) << c.typed.toStdString();
        EXPECT_EQ(typedWholeNumber(c.typed), c.whole.value_or(0)) << c.typed.toStdString();
    }
}

// What a box that refuses letters as they come lets in: every character a typed number
// is made of, of either width, however far from a number the text is yet; nothing else.
TEST(TypedNumber, ATextIsMadeOfNumberCharactersOrHoldsALetter) {
    const struct {
        QString typed;
        bool made;
    } cases[] = {
        {QString(), true},
        {QStringLiteral("  5"), true},
        {QStringLiteral("１２３"), true},
        {QStringLiteral("\u3000７"), true},
        {QStringLiteral("-1.5"), true},
        {QStringLiteral("－１．５"), true},
        {QStringLiteral("+"), true},
        {QStringLiteral("1.2.3"), true},
        {QStringLiteral("a"), false},
        {QStringLiteral("1a"), false},
        {QStringLiteral("２ｘ"), false},
        {QStringLiteral("1e3"), false},
        {QStringLiteral("二"), false},
        {QStringLiteral("5,0"), false},
    };
    for (const auto& c : cases) EXPECT_EQ(madeOfNumberCharacters(c.typed), c.made) << c.typed.toStdString();
}

}  // namespace
