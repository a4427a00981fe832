// The cell form of the programme time grids, their row headers and the number of
// meet days.
#include <gtest/gtest.h>

#include "setup/ProgTimeCells.h"

// Each row sends one typed entry through progTimeCellText and expects a right-aligned cell of five
// characters. Without a colon the last two digits are split off, so "330" gives " 3:30" and "100"
// gives " 1:00", while "45" stays a bare number. A dot ends the entry, so "3.30" leaves only the
// 3. A last part of 60 or more is refused, but 25:00 passes.
TEST(ProgTimeCellsTest, TypedEntriesBecomeTheFiveCharacterCellForm) {
    struct Case {
        const char* typed;
        const char* cell;  // nullptr: refused
    };
    const Case cases[] = {
        {"3:30", " 3:30"}, {"03:30", " 3:30"}, {"330", " 3:30"},   {"3,30", " 3:30"}, {"12:05", "12:05"},
        {"1205", "12:05"}, {"3:30.5", " 3:30"}, {"45", "   45"},  {"5", "    5"},     {"3.30", "    3"},
        {"100", " 1:00"},  {"25:00", "25:00"}, {"30", "   30"},   {"60", nullptr},    {"1:60", nullptr},
        {"9960", nullptr}, {"10000", nullptr}, {"", nullptr},     {"abc", nullptr},
    };
    for (const Case& c : cases) {
        // The old text shows that a refused entry also empties the cell.
        QString cell = QStringLiteral("old");
        const bool valid = progTimeCellText(QString::fromUtf8(c.typed), cell);
        EXPECT_EQ(c.cell != nullptr, valid) << c.typed;
        EXPECT_EQ(c.cell ? QString::fromUtf8(c.cell) : QString(), cell) << c.typed;
    }
}

// Odd rows open a day and even rows leave the day blank: row 17 is day (17 + 1) / 2 = 9.
TEST(ProgTimeCellsTest, StartRowHeadersNameTheDayAndHalf) {
    EXPECT_EQ(QStringLiteral("１日目　　午前"), progTimeStartRowHeader(1));
    EXPECT_EQ(QStringLiteral("  　　　　　午後"), progTimeStartRowHeader(2));
    EXPECT_EQ(QStringLiteral("９日目　　午前"), progTimeStartRowHeader(17));
    EXPECT_EQ(QStringLiteral("10日目　 午前"), progTimeStartRowHeader(19));
    EXPECT_EQ(QStringLiteral("１５００ｍ"), progTimeDistanceCaption(7));
}

// July 1 to 3 gives 3; all of 2024 would give 366 and is cut to 99.
TEST(ProgTimeCellsTest, MeetDaysCountBothEndsAndAreCappedAt99) {
    struct Case {
        const char* first;
        const char* last;
        int days;
    };
    const Case cases[] = {
        {"2024/07/01", "2024/07/03", 3}, {"2024/07/01", "2024/07/01", 1},  {"2024/01/01", "2024/12/31", 99},
        {"", "2024/07/03", -1},          {"2024/07/01", "", -1},          {"2024/07/03", "2024/07/01", -1},
        {"2024/07/01", "2024/13/01", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.days, progTimeMeetDays(QString::fromUtf8(c.first), QString::fromUtf8(c.last))) << c.first << c.last;
}
