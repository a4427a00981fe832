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

TEST(TypedNumber, AWholeNumberIsRoundedAndOnlyWhatFitsIsOne) {
    EXPECT_EQ(readTypedNumber(QStringLiteral("２")).whole(), 2);
    EXPECT_EQ(readTypedNumber(QStringLiteral("1.6")).whole(), 2);
    EXPECT_EQ(readTypedNumber(QStringLiteral("2.5")).whole(), 2);  // a half to the even neighbour
    EXPECT_EQ(readTypedNumber(QStringLiteral("-3")).whole(), -3);
    EXPECT_EQ(readTypedNumber(QStringLiteral("99999999999")).whole(), std::nullopt);
    EXPECT_EQ(readTypedNumber(QString()).whole(), std::nullopt);
    EXPECT_EQ(readTypedNumber(QStringLiteral("x")).whole(), std::nullopt);
}

}  // namespace
