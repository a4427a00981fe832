// The one date at which the meet counts ages.
#include <gtest/gtest.h>

#include "meet/GameSetting.h"
#include "meet/ReferenceDate.h"
#include "meet/SwimmerAge.h"

namespace {

TEST(MeetReferenceDate, TheBaseDateElseTheFirstDayElseToday) {
    const QDate today(2030, 1, 1);
    const struct {
        const char* base;
        const char* first;
        QDate expected;
    } cases[] = {
        {"2026/04/01", "2026/07/20", QDate(2026, 4, 1)},
        {"2026/4/1", "", QDate(2026, 4, 1)},           // as typed, without leading zeros
        {" 2026/04/01 ", "", QDate(2026, 4, 1)},       // padded to its width
        {"2026/02/30", "2026/07/20", QDate(2026, 7, 20)},  // no such day: the first day
        {"          ", "2026/7/20", QDate(2026, 7, 20)},
        {"2026/02/30", "", today},
        {"          ", "          ", today},
        {"", "", today},
        {"abc", "2026/13/01", today},
        {"20260401", "2026/07/20", QDate(2026, 4, 1)},    // eight digits, as a date box reads them
        {"20260401  ", "20260720", QDate(2026, 4, 1)},
        {"20260230", "20260720", QDate(2026, 7, 20)},     // no such day: the first day
        {"", "2026-7-20", QDate(2026, 7, 20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 | %2").arg(QLatin1String(c.base), QLatin1String(c.first)).toStdString());
        GameSetting gs;
        gs.基準日 = QString::fromUtf8(c.base);
        gs.始期間 = QString::fromUtf8(c.first);
        EXPECT_EQ(meetReferenceDate(gs, today), c.expected);
        EXPECT_EQ(meetReferenceDate(gs.基準日, gs.始期間, today), c.expected);
    }
}

// The ages of a meet whose reference date is stored as eight digits are counted at that
// date, not at its first day: a swimmer born on 2 April 2012 is 13 on 2026/04/01 and 14
// on the first day 2026/08/01.
TEST(MeetReferenceDate, AgesCountAtAReferenceDateStoredAsEightDigits) {
    GameSetting gs;
    gs.始期間 = QStringLiteral("2026/08/01");
    for (const char* stored : {"20260401", "2026/4/1", "2026-04-01", "2026/04/01"}) {
        gs.基準日 = QString::fromLatin1(stored);
        const QDate reference = meetReferenceDate(gs, QDate(2030, 1, 1));
        EXPECT_EQ(swimmerAgeText(QStringLiteral("2012/04/02"), reference), QStringLiteral("13")) << stored;
        EXPECT_EQ(swimmerAgeText(QStringLiteral("20120402"), reference), QStringLiteral("13")) << stored;
    }
}

}  // namespace
