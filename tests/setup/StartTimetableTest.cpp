// The start-time calculation: durations by heats and heat time or by entry times,
// the start-time chain with its rounding, hand-typed durations and starts.
#include <gtest/gtest.h>

#include "setup/StartTimetable.h"

using namespace timetable;

// The first argument of eventIndex picks the table: 1 looks up a stroke, 2 a distance. Indexes
// count from 1, and 0 means not found, as for blanks or " 300m". Distances are given padded to
// five characters, and the half-width ﾊﾞﾀﾌﾗｲ must land on the same index as the full-width
// spelling.
TEST(StartTimetableTest, StrokesAndDistancesFindTheirRowAndColumn) {
    struct Case {
        int kind;
        const char* text;
        int index;
    };
    const Case cases[] = {
        {1, "自由形", 1},       {1, "背泳ぎ", 2},      {1, "平泳ぎ", 3},         {1, "バタフライ", 4},
        {1, "ﾊﾞﾀﾌﾗｲ", 4},       {1, "個人メドレー", 5}, {1, "リレー", 6},         {1, "メドレーリレー", 7},
        {1, "フリーリレー", 6},  {1, "  ", 0},          {2, "  25m", 1},          {2, "  50m", 2},
        {2, " 100m", 3},        {2, " 200m", 4},        {2, " 400m", 5},          {2, " 800m", 6},
        {2, "1500m", 7},        {2, " 300m", 0},        {2, "", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.index, eventIndex(c.kind, QString::fromUtf8(c.text))) << c.text;
}

// The heat time is read from its cell and multiplied by the number of heats: 3 x 2:30 = 450
// seconds, shown as "7:30". No heats or an empty cell give 0 rather than an error. The shown text
// drops leading parts that are zero, so 45 seconds is "45", and hours appear only when reached:
// 4500 seconds is "1:15:00".
TEST(StartTimetableTest, ManualDurationIsHeatsTimesTheHeatTime) {
    struct Case {
        int heats;
        const char* cell;
        int seconds;
        const char* shown;
    };
    const Case cases[] = {
        {3, " 2:30", 450, "7:30"},
        {1, "   45", 45, "45"},
        {0, " 2:30", 0, "0"},
        {2, "", 0, "0"},
        {30, " 2:30", 4500, "1:15:00"},
        {1, "12:05", 725, "12:05"},
    };
    for (const Case& c : cases) {
        const int seconds = manualDurationSeconds(c.heats, settingHundredths(QString::fromUtf8(c.cell)));
        EXPECT_EQ(c.seconds, seconds) << c.cell;
        EXPECT_EQ(QString::fromUtf8(c.shown), durationText(seconds));
    }
}

// Each heat adds its slowest entry plus one interval, then half a second is added and the fraction
// dropped, which rounds to the nearest second. When the event has no usable time at all the result
// is 0, without even the intervals.
TEST(StartTimetableTest, EntryDurationAddsEachHeatsSlowestEntry) {
    struct Case {
        const char* what;
        int heats;
        std::vector<TimetableEntry> entries;
        int seconds;
    };
    // The interval counts once per heat: with two heats it is the 60 in the sums below.
    const qint64 interval = settingHundredths(QStringLiteral("   30"));
    const std::vector<Case> cases = {
        // 60 + 62.50 + 63.20 + 0.50 = 186.20 seconds.
        {"slowest per heat", 2, {{1, " 1:02.50 "}, {1, " 1:00.00 "}, {2, " 1:03.20 "}, {2, "   59.99 "}}, 186},
        // Heat 2 has none: it counts the slowest of the whole event (60 + 2 x 63.20 + 0.50).
        {"a heat without entries", 2, {{1, " 1:03.20 "}, {1, " 1:00.00 "}}, 186},
        {"no time and blanks count as none", 2, {{1, "99:99.99 "}, {2, "        "}}, 0},
        {"no entries", 3, {}, 0},
        {"no heats", 0, {{1, " 1:02.50 "}}, 0},
        // A heat whose only time is "99:99.99" counts the event's slowest.
        {"no-time heat", 2, {{1, " 1:02.50 "}, {2, "99:99.99 "}}, 185},
    };
    // The last case gives 60 + 62.50 + 62.50 + 0.50 = 185.50, cut to 185.
    for (const Case& c : cases) EXPECT_EQ(c.seconds, entryDurationSeconds(c.heats, interval, c.entries)) << c.what;
}

// The seconds are dropped at every row, and the next row counts from that whole minute. With 2:40
// each, 9:00 + 2:40 + 0:30 = 9:03:10 gives 9:03, then 9:06:10 gives 9:06; rounding the exact total
// of 5:20 only once would give 9:05.
TEST(StartTimetableTest, EachStartIsThePreviousStartPlusDurationPlusHalfAMinute) {
    struct Case {
        const char* what;
        std::vector<int> durations;
        std::vector<QString> starts;
    };
    // A row's duration moves only the rows after it, so the last duration in each list has no
    // effect on the starts.
    const std::vector<Case> cases = {
        {"2:10 each", {130, 130, 0}, {"9:00", "9:02", "9:04"}},
        {"2:40 each", {160, 160, 0}, {"9:00", "9:03", "9:06"}},
        {"4:29 rounds down", {269, 0}, {"9:00", "9:04"}},
        {"4:30 rounds up", {270, 0}, {"9:00", "9:05"}},
        {"3 heats of 2:30", {450, 0}, {"9:00", "9:08"}},
        {"duration 0 starts in the same minute", {0, 0}, {"9:00", "9:00"}},
    };
    for (const Case& c : cases) {
        StartTimetable t;
        t.reset(int(c.durations.size()));
        // Starts are minutes since midnight, while durations are seconds.
        t.setFirstStart(9 * 60);
        // Rows of the timetable count from 1, the vectors from 0.
        for (int r = 1; r <= t.rows(); ++r) t.setDuration(r, c.durations[size_t(r - 1)]);
        for (int r = 1; r <= t.rows(); ++r) {
            ASSERT_TRUE(t.start(r).has_value()) << c.what;
            EXPECT_EQ(c.starts[size_t(r - 1)], startText(*t.start(r))) << c.what << " row " << r;
        }
    }
}

// A typed start replaces the calculated one and becomes the base for the rows below: 9:30 + 2:10 +
// 0:30 = 9:32:40, so row 3 starts at 9:32.
TEST(StartTimetableTest, ATypedStartMovesTheRowsBelowAndDeletingItGivesTheChainBack) {
    StartTimetable t;
    t.reset(3);
    t.setFirstStart(9 * 60);
    t.setDuration(1, 130);
    t.setDuration(2, 130);
    t.setTypedStart(2, 9 * 60 + 30);
    EXPECT_EQ(9 * 60 + 30, t.start(2));
    EXPECT_EQ(9 * 60 + 32, t.start(3));
    // A later change above a typed start does not move it.
    t.setDuration(1, 600);
    EXPECT_EQ(9 * 60 + 30, t.start(2));
    // An empty value removes the typed start. The chain then uses the duration changed in the
    // meantime: 9:00 + 10:00 + 0:30 gives 9:10, and row 3 follows at 9:12.
    t.setTypedStart(2, std::nullopt);
    EXPECT_EQ(9 * 60 + 10, t.start(2));
    EXPECT_EQ(9 * 60 + 12, t.start(3));
}

TEST(StartTimetableTest, WithoutAFirstStartRowsHaveNoneUntilOneIsTyped) {
    StartTimetable t;
    t.reset(3);
    t.setFirstStart(std::nullopt);
    t.setDuration(1, 130);
    EXPECT_FALSE(t.start(1).has_value());
    EXPECT_FALSE(t.start(3).has_value());
    // A typed start works downwards only: row 1 stays without one.
    t.setTypedStart(2, 13 * 60);
    EXPECT_FALSE(t.start(1).has_value());
    EXPECT_EQ(13 * 60, t.start(2));
    EXPECT_EQ(13 * 60, t.start(3));  // 13:00 + 0:00 + 0:30 = 13:00:30, the seconds dropped
}

// 23:50 + 20:00 + 0:30 = 24:10:30. The hour does not wrap to 0, in the shown text or in the stored
// one.
TEST(StartTimetableTest, StartsPastMidnightKeepCountingHours) {
    StartTimetable t;
    t.reset(2);
    t.setFirstStart(23 * 60 + 50);
    t.setDuration(1, 20 * 60);
    EXPECT_EQ(QStringLiteral("24:10"), startText(*t.start(2)));
    EXPECT_EQ(QStringLiteral("24:10"), storedStartText(*t.start(2)));
}

// The shown text has no leading zeros and leaves out a zero hour, so minute 30 is "30"; the stored
// text has two digits for both parts. Reading a cell accepts the short form again, and gives no
// value for empty or unreadable text, which keeps it apart from midnight, minute 0.
TEST(StartTimetableTest, StartTextsAndHalfDayCells) {
    EXPECT_EQ(QStringLiteral("9:05"), startText(545));
    EXPECT_EQ(QStringLiteral("13:40"), startText(820));
    EXPECT_EQ(QStringLiteral("30"), startText(30));
    EXPECT_EQ(QStringLiteral("09:05"), storedStartText(545));
    EXPECT_EQ(QStringLiteral("00:30"), storedStartText(30));
    EXPECT_EQ(570, startCellMinutes(QStringLiteral(" 9:30")));
    EXPECT_EQ(780, startCellMinutes(QStringLiteral("13:00")));
    EXPECT_EQ(30, startCellMinutes(QStringLiteral("   30")));
    EXPECT_FALSE(startCellMinutes(QStringLiteral("")).has_value());
    EXPECT_FALSE(startCellMinutes(QStringLiteral("ab")).has_value());
}

// Without a colon the last two digits are the lower part: "530" is 5:30, or 330 seconds. A lower
// part of 75 is refused, and so is a duration with hours. An accepted duration also comes back as
// cell text, padded on the left to five characters.
TEST(StartTimetableTest, TypedDurationsAndStarts) {
    struct Case {
        const char* typed;
        bool valid;
        const char* cell;
        int seconds;
    };
    const Case durations[] = {
        {"530", true, " 5:30", 330}, {"5:30", true, " 5:30", 330}, {"13:45", true, "13:45", 825},
        {"30", true, "   30", 30},   {"5:75", false, "", 0},       {"1:05:00", false, "", 0},
        {"", false, "", 0},
    };
    for (const Case& c : durations) {
        // The starting values are ones no case expects, so a refused text must be seen to reset
        // both outputs.
        QString cell = QStringLiteral("x");
        int seconds = -1;
        EXPECT_EQ(c.valid, typedDuration(QString::fromUtf8(c.typed), cell, seconds)) << c.typed;
        EXPECT_EQ(QString::fromUtf8(c.cell), cell) << c.typed;
        EXPECT_EQ(c.seconds, seconds) << c.typed;
    }
    // A typed start follows the same pattern but yields minutes: "930" is 9 x 60 + 30 = 570.
    EXPECT_EQ(570, typedStart(QStringLiteral("930")));
    EXPECT_EQ(570, typedStart(QStringLiteral("9:30")));
    EXPECT_EQ(825, typedStart(QStringLiteral("13:45")));
    EXPECT_FALSE(typedStart(QStringLiteral("9:75")).has_value());
    EXPECT_FALSE(typedStart(QString()).has_value());
}
