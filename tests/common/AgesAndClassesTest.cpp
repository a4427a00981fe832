#include <gtest/gtest.h>

#include "common/AgesAndClasses.h"
#include "common/TextTestSupport.h"

using texttest::t;

namespace {

struct AgeCase {
    QDate a;
    QDate b;
    qint32 age;
};

TEST(CalcAge, CountsCompletedYearsInEitherOrder) {
    const AgeCase cases[] = {
        {QDate(2010, 5, 20), QDate(2024, 5, 20), 14},
        {QDate(2010, 5, 20), QDate(2024, 5, 19), 13},
        {QDate(2010, 5, 20), QDate(2024, 4, 30), 13},
        {QDate(2010, 5, 20), QDate(2024, 6, 1), 14},
        {QDate(2010, 5, 20), QDate(2010, 5, 20), 0},
        {QDate(2012, 2, 29), QDate(2023, 2, 28), 10},
        {QDate(2012, 2, 29), QDate(2023, 3, 1), 11},
        {QDate(2012, 2, 29), QDate(2024, 2, 29), 12},
        {QDate(2010, 12, 31), QDate(2011, 1, 1), 0},
    };
    for (const AgeCase& c : cases) {
        EXPECT_EQ(funCalcAge(c.a, c.b), c.age) << c.a.toString().toStdString() << " "
                                               << c.b.toString().toStdString();
        EXPECT_EQ(funCalcAge(c.b, c.a), c.age) << "swapped";
    }
}

TEST(Max3, GivesTheLargest) {
    EXPECT_EQ(funMax3(3, 7, 5), 7);
    EXPECT_EQ(funMax3(-1, -4, -2), -1);
    EXPECT_EQ(funMax3(9, 2, 2), 9);
    EXPECT_EQ(funMax3(1, 2, 3), 3);
}

struct MeetsCase {
    const char16_t* time;
    const char16_t* standard;
    bool meets;
};

TEST(TimeMeets, UnsetTimesAndStandardsNeverMeet) {
    const MeetsCase cases[] = {
        {u"␣1:04.99", u"␣1:05.00", true},
        {u"␣1:05.00", u"␣1:05.00", true},
        {u"␣1:05.01", u"␣1:05.00", false},
        {u"␣␣␣59.99", u"␣1:05.00", true},
        {u"␣1:05.00", u"99:99.99", false},
        {u"99:99.99", u"99:99.99", false},
        {u"␣1:05.00", u"␣␣␣␣␣␣␣␣", false},
        {u"␣1:05.00", u"", false},
        {u"99:99.99", u"␣1:05.00", false},
        {u"␣␣␣␣␣␣␣␣", u"␣1:05.00", false},
        {u"", u"␣1:05.00", false},
    };
    for (const MeetsCase& c : cases)
        EXPECT_EQ(funTimeMeets(t(c.time), t(c.standard)), c.meets)
            << t(c.time).toStdString() << " vs " << t(c.standard).toStdString();
}

}  // namespace
