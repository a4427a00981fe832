// A swimmer's age at the reference date, from every form a birth date is stored in.
#include <gtest/gtest.h>

#include <QDate>

#include "meet/SwimmerAge.h"

TEST(SwimmerAge, CompletedYearsAtTheReferenceDateAndNoAgeWithoutOne) {
    const QDate reference(2026, 4, 1);
    const struct {
        const char* birth;
        QDate reference;
        const char* text;  // "": no age
    } cases[] = {
        {"2014/04/01", reference, "12"},          // the birthday itself counts
        {"2014/04/02", reference, "11"},          // one day short
        {"2014/4/2", reference, "11"},            // without leading zeros
        {" 2014-04-02 ", reference, "11"},        // as a date value stores it, padded
        {"2026/04/01", reference, "0"},           // born on the reference date
        {"2026/04/02", reference, ""},            // born after it
        {"2030/01/01", reference, ""},
        {"2012/02/29", QDate(2026, 2, 28), "13"}, // 29 February: completed on 1 March
        {"2012/02/29", QDate(2026, 3, 1), "14"},
        {"", reference, ""},
        {"          ", reference, ""},
        {"____/__/__", reference, ""},            // the empty mask
        {"2014/13/01", reference, ""},            // not a date
        {"平成26年", reference, ""},
        {"2014/04/01", QDate(), ""},              // the reference date is not a date
    };
    for (const auto& c : cases) {
        const QString birth = QString::fromUtf8(c.birth);
        const QString expected = QString::fromUtf8(c.text);
        EXPECT_EQ(swimmerAgeText(birth, c.reference), expected) << c.birth << " at " << c.reference.toString().toStdString();
        const std::optional<int> age = swimmerAge(birth, c.reference);
        EXPECT_EQ(age ? QString::number(*age) : QString(), expected) << c.birth;
    }
}
