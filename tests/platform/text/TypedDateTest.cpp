// The typed forms of a date and of a time of day, as the operator types them into
// any box or cell of the program.
#include <gtest/gtest.h>

#include "platform/text/TypedDate.h"

namespace {

struct Case {
    const char* typed;
    const char* stored;  // nullptr: refused
};

// Each typed text read by `read` into the stored form, or refused (a null QString).
template <size_t N>
void expectReadings(const Case (&cases)[N], QString (*read)(const QString&)) {
    for (const Case& c : cases) {
        const QString stored = read(QString::fromUtf8(c.typed));
        if (!c.stored) {
            EXPECT_TRUE(stored.isNull()) << c.typed << " gave " << stored.toStdString();
            continue;
        }
        EXPECT_FALSE(stored.isNull()) << c.typed;
        EXPECT_EQ(stored, QString::fromUtf8(c.stored)) << c.typed;
    }
}

TEST(TypedDate, EveryTypedFormOfADate) {
    const Case cases[] = {
        {"20260801", "2026/08/01"},
        {"2026/08/01", "2026/08/01"},
        {"2026/8/1", "2026/08/01"},
        {"2026/8/01", "2026/08/01"},
        {"2026-8-1", "2026/08/01"},
        {" 2026/08/01 ", "2026/08/01"},
        {"２０２６０８０１", "2026/08/01"},   // full-width digits of an input method
        {"２０２６／８／１", "2026/08/01"},
        {"20240229", "2024/02/29"},
        {"", ""},
        {"   ", ""},
        {"20250229", nullptr},   // no such day
        {"20261301", nullptr},
        {"2026/8/32", nullptr},
        {"2026/8-1", nullptr},   // mixed signs
        {"2026.08.01", nullptr},
        {"260801", nullptr},     // the year has four digits
        {"202608011", nullptr},
        {"2026/08", nullptr},
        {"8/1", nullptr},
        {"2026/08/01 09:00", nullptr},
        {"abcd/ef/gh", nullptr},
    };
    expectReadings(cases, typedDateText);
    EXPECT_EQ(readTypedDate(QStringLiteral("20260801")), QDate(2026, 8, 1));
    EXPECT_FALSE(readTypedDate(QStringLiteral("20250229")));
}

TEST(TypedDate, EveryTypedFormOfATimeOfDay) {
    const Case cases[] = {
        {"0900", "09:00"},
        {"900", "09:00"},
        {"9:00", "09:00"},
        {"09:00", "09:00"},
        {"1530", "15:30"},
        {"0:00", "00:00"},
        {"0000", "00:00"},
        {"23:59", "23:59"},
        {" 9:05 ", "09:05"},
        {"０９００", "09:00"},
        {"９：００", "09:00"},
        {"", ""},
        {"24:00", nullptr},
        {"2400", nullptr},
        {"9:60", nullptr},
        {"960", nullptr},
        {"9", nullptr},
        {"09", nullptr},
        {"9:0", nullptr},
        {"12345", nullptr},
        {"9:00:00", nullptr},
        {"9.00", nullptr},
        {"-9:00", nullptr},
        {"午前9時", nullptr},
    };
    expectReadings(cases, typedTimeOfDayText);
    EXPECT_EQ(readTypedTimeOfDay(QStringLiteral("0900")), QTime(9, 0));
}

TEST(TypedDate, TheRefusalsNameTheFormsAndTheRange) {
    EXPECT_TRUE(typedDateRefusal().contains(QStringLiteral("20260801")));
    EXPECT_TRUE(typedDateRefusal(QDate(1990, 1, 1), QDate(2100, 12, 31)).contains(QStringLiteral("1990/01/01から2100/12/31まで")));
    EXPECT_TRUE(typedTimeOfDayRefusal().contains(QStringLiteral("0900")));
}

}  // namespace
