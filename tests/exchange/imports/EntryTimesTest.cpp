// The entry times of the exchange files read into stored time texts, and what is
// refused instead of being stored as "99:99.99"; the strict numbers of the imports.
#include <gtest/gtest.h>

#include "common/TextTestSupport.h"
#include "exchange/ImportNumbers.h"
#include "exchange/imports/EntryTimes.h"

namespace {

using texttest::t;
const QString kNoTime = QStringLiteral("99:99.99");

struct TimeCase {
    const char16_t* field;
    std::optional<QString> stored;  // nothing: refused
};

TEST(EntryTimes, ScmsysTimeFieldsBecomeStoredTimes) {
    const TimeCase cases[] = {
        {u"␣1:05.23", t(u"␣1:05.23")},
        {u"01:05.23", t(u"␣1:05.23")},
        {u"␣␣:58.07", t(u"␣␣␣58.07")},
        {u"00:00.59", t(u"␣␣␣␣0.59")},
        {u"12:00.00", t(u"12:00.00")},
        {u"00:58.0␣", t(u"␣␣␣58.00")},
        {u"00:05.30", t(u"␣␣␣␣5.30")},
        {u"␣1:␣5.23", t(u"␣1:05.23")},   // a blank before a seconds digit is a place holder
        {u"59:59.99", t(u"59:59.99")},
        {u"99:99.99", kNoTime},
        {u"␣␣␣␣␣␣␣␣", kNoTime},
        {u"00:00.00", kNoTime},
        {u"60:00.00", std::nullopt},     // minutes above 59
        {u"01:60.00", std::nullopt},     // seconds above 59
        {u"01:0␣.00", std::nullopt},     // seconds that read 0 without being 00
        {u"01:05.x0", std::nullopt},     // a letter in the hundredths
        {u"01:05.2x", std::nullopt},
        {u"0a:05.23", std::nullopt},
        {u"01:-5.23", std::nullopt},
    };
    for (const TimeCase& c : cases)
        EXPECT_EQ(funScmTime(1, t(c.field)), c.stored) << QString::fromUtf16(c.field).toStdString();
}

TEST(EntryTimes, ARelayStrokeCarriesNoTimeWhateverTheFieldHolds) {
    EXPECT_EQ(funScmTime(6, QStringLiteral("01:05.23")), kNoTime);
    EXPECT_EQ(funScmTime(7, QStringLiteral("xx:xx.xx")), kNoTime);
}

TEST(EntryTimes, CsvTimesWithOrWithoutAColon) {
    const TimeCase cases[] = {
        {u"105.32", t(u"␣1:05.32")},
        {u"1:05.32", t(u"␣1:05.32")},  // the colon form is taken, not turned into no time
        {u"58.7", t(u"␣␣␣58.7␣")},     // a time to the tenth keeps its blank
        {u"105", t(u"␣1:05.0␣")},
        {u"5.3", t(u"␣␣␣␣5.3␣")},
        {u"１０５．３２", t(u"␣1:05.32")},  // full-width digits narrowed
        {u"␣58.07␣", t(u"␣␣␣58.07")},
        {u"1059.00", t(u"10:59.00")},
        {u"", kNoTime},
        {u"␣␣", kNoTime},
        {u"0", kNoTime},
        {u"0.00", kNoTime},
        {u"60.00", std::nullopt},   // seconds above 59
        {u"6000.00", std::nullopt}, // minutes above 59
        {u"0.59", std::nullopt},    // under one second: no entry time
        {u"58.123", std::nullopt},  // three places after the point
        {u"12345.6", std::nullopt}, // five digits before it
        {u"1:5.32", std::nullopt},
        {u"-58.00", std::nullopt},
        {u"58,00", std::nullopt},
        {u"abc", std::nullopt},
    };
    for (const TimeCase& c : cases)
        EXPECT_EQ(csvEntryTime(t(c.field)), c.stored) << QString::fromUtf16(c.field).toStdString();
}

TEST(ImportNumbers, OnlyDigitsWithBlanksAroundThemAreNumbers) {
    EXPECT_EQ(importNumber(u"  12"), 12);
    EXPECT_EQ(importNumber(u"012 "), 12);
    EXPECT_EQ(importNumber(u"   "), 0);
    EXPECT_EQ(importNumber(u"", std::nullopt), std::nullopt);
    EXPECT_EQ(importNumber(u"1 2"), std::nullopt);
    EXPECT_EQ(importNumber(u"-1"), std::nullopt);
    EXPECT_EQ(importNumber(u"+1"), std::nullopt);
    EXPECT_EQ(importNumber(u"1.5"), std::nullopt);
    EXPECT_EQ(importNumber(u"１"), std::nullopt);  // full-width digits are narrowed by the caller first
    EXPECT_EQ(importNumber(u"999999999999999999"), 999999999999999999LL);
    EXPECT_EQ(importNumber(u"99999999999999999999999"), std::nullopt);
    EXPECT_EQ(importNumberIn(u"7", 1, 7), 7);
    EXPECT_EQ(importNumberIn(u"8", 1, 7), std::nullopt);
    EXPECT_EQ(importNumberIn(u" ", 1, 7), std::nullopt);  // blank reads 0
    EXPECT_EQ(importNumberIn(u" ", 0, 7), 0);
}

}  // namespace
