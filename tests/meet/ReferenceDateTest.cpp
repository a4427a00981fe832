// The one date at which the meet counts ages.
#include <gtest/gtest.h>

#include "meet/GameSetting.h"
#include "meet/ReferenceDate.h"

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

}  // namespace
