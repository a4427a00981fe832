#include <gtest/gtest.h>

#include <QString>
#include <cmath>

#include "platform/text/NumericText.h"

namespace {

// The value a numeric text must have: the double nearest to the decimal it writes.
double readAsDouble(const QString& text) {
    QString t = text.trimmed();
    if (t.startsWith(u'+')) t.remove(0, 1);
    bool ok = false;
    const double v = t.toDouble(&ok);
    EXPECT_TRUE(ok) << text.toStdString();
    // -0.0 == 0 holds, so "-0" comes back from here as plain 0.0.
    return v == 0 ? 0.0 : v;
}

TEST(NumericText, TextsThatAreNumbersAndTextsThatAreNot) {
    const char* numbers[] = {"12", " -3.5 ", ".5", "5.", "+7", "-0", "007.10", "0.1", "59.99", "1234567890.12345",
                             "123456789012345678901234567890", "0.000000000000000000000000001", "-.25"};
    for (const char* n : numbers) {
        const QString text = QString::fromLatin1(n);
        const auto v = numericValue(text);
        ASSERT_TRUE(v.has_value()) << n;
        EXPECT_EQ(*v, readAsDouble(text)) << n;
        // EXPECT_EQ takes -0.0 and 0.0 as equal, so the sign bit has to be asked for separately.
        EXPECT_FALSE(std::signbit(*v) && *v == 0) << n << ": no negative zero";
        EXPECT_TRUE(isNumeric(text)) << n;
    }
    const char* others[] = {"", "   ", "+", "-", ".", "1.2.3", "1e5", "1,000", "--1", "+-1", "1 2", "１２", "0x10",
                            "12345678901234567.5x"};
    for (const char* n : others) {
        const QString text = QString::fromUtf8(n);
        EXPECT_FALSE(numericValue(text).has_value()) << n;
        EXPECT_FALSE(isNumeric(text)) << n;
    }
}

// Every time-like text of seconds and hundredths, and longer fractions, read to the
// same double as the general reading gives.
TEST(NumericText, DecimalsReadToTheNearestDouble) {
    for (int hundredths = 0; hundredths < 10000; ++hundredths) {
        const QString text = QStringLiteral("%1.%2").arg(hundredths / 100).arg(hundredths % 100, 2, 10, QChar(u'0'));
        EXPECT_EQ(*numericValue(text), readAsDouble(text)) << text.toStdString();
    }
    quint64 digits = 1;
    // The step raises length first, so digits grows 1, 12, 123 up to 12345678901234567890, which
    // still fits quint64. point counts from the right: 12 gives "12.", "1.2" and ".12".
    for (int length = 1; length <= 20; ++length, digits = digits * 10 + quint64(length % 10)) {
        for (int point = 0; point <= length; ++point) {
            QString text = QString::number(digits);
            text.insert(text.size() - point, u'.');
            EXPECT_EQ(*numericValue(text), readAsDouble(text)) << text.toStdString();
        }
    }
}

}  // namespace
