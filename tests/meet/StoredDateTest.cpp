// The one reading of a stored date: every form the program, the boxes and the swimmer
// screens store, padded as a fixed-width column pads it, and the texts that hold no date.
// It is the date box's reading: a text the box shows as a date is that date here.
#include <gtest/gtest.h>

#include "meet/StoredDate.h"
#include "platform/text/TypedDate.h"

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
        {"20120402", april2},               // eight digits, as typed into a date box
        {"  2012/4/2  ", april2},           // padded
        {"20120402  ", april2},
        {"2012/04/02\t", april2},
        {"2012/4_/2_", april2},             // a masked box showing 2012/4/2 typed
        {"2000/02/29", QDate(2000, 2, 29)},
        {"20000229", QDate(2000, 2, 29)},
        {"1999/12/31", QDate(1999, 12, 31)},
        {"2012/12/31", QDate(2012, 12, 31)},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(storedDate(text), c.date) << c.text;
        // The date box reads it as the same date.
        EXPECT_EQ(readTypedDate(text).value_or(QDate()), c.date) << c.text;
        EXPECT_EQ(storedDateText(text), c.date.toString(QStringLiteral("yyyy/MM/dd"))) << c.text;
    }
    EXPECT_EQ(storedDate(QStringLiteral("\u30002012/4/2\u3000")), april2) << "full-width blanks around it";
}

TEST(StoredDate, TextsThatHoldNoDate) {
    for (const char* text : {"", "   ", "____/__/__", "2012/__/__", "2013/02/29", "2012/13/01", "2012/00/10",
                             "2012/4/0", "2012/4/32", "12/4/2", "20111306", "20110230", "20110500", "2011056",
                             "201105061", "120402", "2012.4.2", "2012/4-2", "2012/4/2/1", "2012/04/02 12:00",
                             "H24/4/2", "abc", "2012/ 4/ 2", "+2012/4/2"}) {
        const QString t = QString::fromLatin1(text);
        EXPECT_FALSE(storedDate(t).isValid()) << text;
        EXPECT_FALSE(readTypedDate(t)) << text << ": the date box reads it as a date";
        EXPECT_EQ(storedDateText(t), t.trimmed()) << text << ": shown as stored";
    }
}

// Two stored texts compared as dates: one date in any of its forms is one, and texts
// that hold no date are compared as texts.
TEST(StoredDate, StoredTextsCompareAsDates) {
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"2026/8/1", "2026/08/01", true},   {"2026/8/1  ", "20260801", true},  {"2026-08-01", "2026/8/1", true},
        {"2026/8/1", "2026/8/2", false},    {"20260801", "20260802", false},   {"", "  ", true},
        {"", "2026/08/01", false},          {"abc", " abc ", true},            {"20261301", "2026/13/01", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sameStoredDate(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.same) << c.a << " | " << c.b;
}
