// The one reading of a stored date: every form the program and the swimmer screens
// store, padded as a fixed-width column pads it, and the texts that hold no date.
#include <gtest/gtest.h>

#include "meet/StoredDate.h"

TEST(StoredDate, ReadsEveryStoredForm) {
    struct Case {
        const char* text;
        QDate date;
    };
    const QDate april2(2012, 4, 2);
    const Case cases[] = {
        {"2012/04/02", april2},             // as the program writes it
        {"2012/4/2", april2},               // as typed into the swimmer grid
        {"2012/04/2", april2},
        {"2012/4/02", april2},
        {"2012-04-02", april2},             // a date value as text
        {"2012-4-2", april2},
        {"  2012/4/2  ", april2},           // padded
        {"2012/04/02\t", april2},
        {"2000/02/29", QDate(2000, 2, 29)},
        {"1999/12/31", QDate(1999, 12, 31)},
        {"2012/12/31", QDate(2012, 12, 31)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(storedDate(QString::fromLatin1(c.text)), c.date) << c.text;
    EXPECT_EQ(storedDate(QStringLiteral("\u30002012/4/2\u3000")), april2) << "full-width blanks around it";
}

TEST(StoredDate, TextsThatHoldNoDate) {
    for (const char* text : {"", "   ", "____/__/__", "2012/__/__", "2012/4_/2_", "2013/02/29", "2012/13/01",
                             "2012/00/10", "2012/4/0", "2012/4/32", "12/4/2", "20120402", "2012.4.2",
                             "2012/4/2/1", "2012/04/02 12:00", "H24/4/2", "abc", "2012/ 4/ 2", "+2012/4/2"})
        EXPECT_FALSE(storedDate(QString::fromLatin1(text)).isValid()) << text;
}
