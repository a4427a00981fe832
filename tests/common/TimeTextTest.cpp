/*
 * Pins down the functions that read, rewrite, compare and format times kept as text. A typed time
 * goes through funTimeCheck into a fixed form of eight characters, funTimeConv changes the mark in
 * its last place, and funTimeValue turns it into hundredths of a second. Other tests cover the
 * longer clock texts with hours and the numbered units for thousandths down to whole seconds. Most
 * tests are tables of cases; the later ones also compare two ways of getting the same result over
 * many generated times.
 */
#include <gtest/gtest.h>

#include "common/TextTestSupport.h"
#include "common/TimeText.h"

#include <optional>

namespace {

using texttest::t;

// The result is 0 for a time, 1 for a blank text and 2 for a refused one. In the last two cases
// the text must stay as typed.
struct CheckCase {
    const char16_t* typed;
    const char16_t* rewritten;
    int result;
};

// Without a colon the last two digits before the point are seconds and those in front are minutes:
// "1005.5" is 10 minutes 5.50 seconds, while "6000" would be 60 minutes and is refused. A single
// digit after the point is tenths, so "23.4" becomes 23.40. Minutes of 0 are left out and their
// place is filled with blanks.
TEST(TimeText, TimeCheckRewritesTypedTimesInTheFixedForm) {
    const CheckCase cases[] = {
        {u"1:23.45", u"␣1:23.45", 0},
        {u"123.45", u"␣1:23.45", 0},
        {u"23.4", u"␣␣␣23.40", 0},
        {u"5", u"␣␣␣␣5.00", 0},
        {u"0:05.3", u"␣␣␣␣5.30", 0},
        {u":23.45", u"␣␣␣23.45", 0},
        {u"1005.5", u"10:05.50", 0},
        {u"59.99", u"␣␣␣59.99", 0},
        {u"59:59.99", u"59:59.99", 0},
        // Minutes above 59 have no time value: refused here, typed, received or read.
        {u"60:00.00", u"60:00.00", 2},
        {u"90:00.00", u"90:00.00", 2},
        {u"99:59.99", u"99:59.99", 2},
        {u"6000", u"6000", 2},
        {u"0", u"␣␣␣␣0.00", 0},
        {u"12:60", u"12:60", 2},
        {u"100:00", u"100:00", 2},
        {u"75", u"75", 2},
        {u"-1", u"-1", 2},
        {u"a:23", u"a:23", 2},
        {u"59.995", u"59.995", 2},
        {u"10000", u"10000", 2},
        {u"1:2:3", u"1:2:3", 2},
        {u"␣␣␣", u"␣␣␣", 1},
        {u"", u"", 1},
        // Minutes are a whole number 0-59: a sign or a fraction is no time.
        {u"-1:23.45", u"-1:23.45", 2},
        {u"1.5:23", u"1.5:23", 2},
        {u"+1:23.45", u"+1:23.45", 2},
        // After a colon, seconds of 60 or more are refused, never read as minutes.
        {u"5:100", u"5:100", 2},
        {u"54:8000", u"54:8000", 2},
        {u":123.45", u":123.45", 2},
        {u"1:60.00", u"1:60.00", 2},
        {u"1:59.99", u"␣1:59.99", 0},
        // Without one, the hundreds are minutes while they stay under 60.
        {u"5959.99", u"59:59.99", 0},
        {u"9959.99", u"9959.99", 2},
        {u"12345", u"12345", 2},
        // A time in the checked form stays as it is; one that only looks like it is
        // rewritten or refused.
        {u"␣1:23.45", u"␣1:23.45", 0},
        {u"12:05.50", u"12:05.50", 0},
        {u"␣␣␣␣5.30", u"␣␣␣␣5.30", 0},
        {u"␣␣␣59.99", u"␣␣␣59.99", 0},
        {u"␣0:12.34", u"␣␣␣12.34", 0},
        {u"00:12.34", u"␣␣␣12.34", 0},
        {u"01:23.45", u"␣1:23.45", 0},
        {u"␣␣␣05.30", u"␣␣␣␣5.30", 0},
        {u"␣␣␣60.00", u"␣␣␣60.00", 2},
        {u"␣1:60.00", u"␣1:60.00", 2},
        {u"␣1:2a.45", u"␣1:2a.45", 2},
        {u"1:234", u"1:234", 2},
        {u"␣1␣:02", u"␣1:02.00", 0},
        {u"␣␣58.07␣␣", u"␣␣␣58.07", 0},
        {u"7:5", u"␣7:05.00", 0},
    };
    for (const auto& c : cases) {
        // The check rewrites its argument in place, so each case needs a variable of its own.
        QString text = t(c.typed);
        EXPECT_EQ(funTimeCheck(text), c.result) << t(c.typed).toStdString();
        EXPECT_EQ(text, t(c.rewritten)) << t(c.typed).toStdString();
    }
}

// The checked form of a time of m minutes, s seconds and h hundredths.
QString checkedForm(int m, int s, int h) {
    // Both branches give eight characters: five for the seconds when there are no minutes, as in "
    // 5.30", or two for the minutes and two for the seconds, as in " 1:05.30".
    if (m == 0) return QStringLiteral("%1.%2").arg(s, 5, 10, QChar(u' ')).arg(h, 2, 10, QChar(u'0'));
    return QStringLiteral("%1:%2.%3").arg(m, 2, 10, QChar(u' ')).arg(s, 2, 10, QChar(u'0')).arg(h, 2, 10, QChar(u'0'));
}

TEST(TimeText, TimesTypedInEveryUsualFormAreRewrittenInTheCheckedForm) {
    for (int m = 0; m <= 59; m += 1)
        for (int s = 0; s <= 59; s += 1)
            for (int h : {0, 5, 10, 37, 90, 99}) {
                const QString checked = checkedForm(m, s, h);
                // Hundredths keep their leading zero, because ".5" would be read as 50 hundredths
                // and not as 5. Seconds may have a single digit after the colon.
                QStringList typed{QStringLiteral("%1:%2.%3").arg(m).arg(s).arg(h, 2, 10, QChar(u'0')),
                                  QStringLiteral("  %1:%2.%3 ").arg(m, 2, 10, QChar(u'0')).arg(s, 2, 10, QChar(u'0'))
                                      .arg(h, 2, 10, QChar(u'0'))};
                // The last digit can be dropped only when it is 0, so 90 hundredths are also typed
                // as ".9".
                if (h % 10 == 0) typed << QStringLiteral("%1:%2.%3").arg(m).arg(s).arg(h / 10);
                if (h == 0) typed << QStringLiteral("%1:%2").arg(m).arg(s);
                if (m == 0) typed << QStringLiteral("%1.%2").arg(s).arg(h, 2, 10, QChar(u'0'));
                // The loop variable hides the helper t() here, so its text is used without turning
                // ␣ into blanks.
                for (const QString& t : typed) {
                    QString text = t;
                    ASSERT_EQ(funTimeCheck(text), kTimeValid) << t.toStdString();
                    ASSERT_EQ(text, checked) << t.toStdString();
                }
            }
}

TEST(TimeText, ACheckedTimeChecksAgainAsItself) {
    for (int minutes = 0; minutes <= 59; minutes += 1)
        for (int hundredths = 0; hundredths < 6000; hundredths += 7) {
            QString text = QStringLiteral("%1:%2.%3").arg(minutes).arg(hundredths / 100).arg(hundredths % 100, 2, 10, QChar(u'0'));
            ASSERT_EQ(funTimeCheck(text), kTimeValid) << text.toStdString();
            const QString checked = text;
            EXPECT_EQ(funTimeCheck(text), kTimeValid) << checked.toStdString();
            EXPECT_EQ(text, checked);
        }
}

TEST(TimeText, EveryTimeTheCheckAcceptsHasAValue) {
    for (int minutes = 0; minutes <= 99; ++minutes) {
        QString text = QStringLiteral("%1:59.99").arg(minutes);
        // An accepted time must not give the -1 of an unreadable one, and only minutes above 59
        // may be refused. Together this requires that all minutes from 0 to 59 are accepted.
        if (funTimeCheck(text) == kTimeValid) EXPECT_GE(funTimeValue(text), 0) << text.toStdString();
        else EXPECT_GT(minutes, 59);
    }
}

// The sign is that of a compared with b. It has no value when either side is not a time, so such a
// pair counts neither as equal nor as ordered.
struct CompareCase {
    const char16_t* a;
    const char16_t* b;
    std::optional<int> sign;
};

// Times as the heat editor (trailing blank), the intake (eight characters, a mark in
// the last place) and the importers (a blank for the hundredths of a tenth) store them.
TEST(TimeText, TimesCompareInHundredthsWhateverTheirWriter) {
    // A blank or a mark in the last place counts as 0 hundredths: "56.0+" is 5600 and therefore
    // less than 56.01 with 5601. "99:99.99" stands for no time and is not compared as a very slow
    // one.
    const CompareCase cases[] = {
        {u"␣␣␣56.00␣", u"␣␣␣56.00", 0},
        {u"␣␣␣56.0␣", u"␣␣␣56.00", 0},
        {u"␣␣␣56.0#", u"␣␣␣56.00␣", 0},
        {u"␣␣␣56.0+", u"␣␣␣56.01", -1},
        {u"␣␣␣56.01␣", u"␣␣␣56.00", 1},
        {u"␣1:00.00␣", u"␣␣␣59.99", 1},
        {u"␣␣␣59.99", u"␣1:00.00", -1},
        {u"59:59.99", u"␣1:00.00", 1},
        {u"99:99.99", u"␣1:00.00", std::nullopt},
        {u"␣1:00.00", u"99:99.99", std::nullopt},
        {u"␣␣␣␣␣␣␣␣", u"␣1:00.00", std::nullopt},
        {u"", u"␣1:00.00", std::nullopt},
        {u"junk", u"␣1:00.00", std::nullopt},
    };
    for (const CompareCase& c : cases)
        EXPECT_EQ(funTimeCompare(t(c.a), t(c.b)), c.sign) << t(c.a).toStdString() << " vs " << t(c.b).toStdString();
}

TEST(TimeText, TimeCheckOfAValue) {
    // A null value is reported as empty and stays null; it does not turn into an empty text.
    QVariant null;
    EXPECT_EQ(funTimeCheck(null), kTimeEmpty);
    EXPECT_FALSE(null.isValid());
    QVariant typed(QStringLiteral("123.45"));
    EXPECT_EQ(funTimeCheck(typed), kTimeValid);
    EXPECT_EQ(typed.toString(), t(u"␣1:23.45"));
}

// The mode number chooses what happens to the last of the eight places.
struct ConvCase {
    int mode;
    const char16_t* text;
    const char16_t* expected;
};

// Mode 1 turns + and # into 0 but - and & into a blank, while mode 4 turns all of them, and a
// blank, into 0. Modes 10 and 11 exchange + with # and - with &. "1:23.45" has only seven
// characters, so mode 4 first adds a blank behind it and then makes that a 0, giving "1:23.450".
TEST(TimeText, TimeConvTurnsMarksIntoEachForm) {
    const ConvCase cases[] = {
        {1, u"␣1:23.4+", u"␣1:23.40"},
        {1, u"␣1:23.4#", u"␣1:23.40"},
        {1, u"␣1:23.4-", u"␣1:23.4␣"},
        {1, u"␣1:23.4&", u"␣1:23.4␣"},
        {1, u"␣1:23.45", u"␣1:23.45"},
        {3, u"␣1:23.4-", u"␣1:23.4･"},
        {3, u"␣1:23.4+", u"␣1:23.40"},
        {4, u"␣1:23.4-", u"␣1:23.40"},
        {4, u"␣1:23.4&", u"␣1:23.40"},
        {4, u"␣␣␣23.4␣", u"␣␣␣23.40"},
        {4, u"1:23.45", u"1:23.450"},
        {5, u"␣␣␣23.4␣", u"␣␣␣23.4･"},
        {6, u"␣␣␣23.4␣", u"␣␣␣23.40"},
        {6, u"␣␣␣23.4-", u"␣␣␣23.4-"},
        {7, u"␣␣␣23.4-", u"␣␣␣23.4-"},
        {11, u"␣1:23.4+", u"␣1:23.4#"},
        {11, u"␣1:23.4-", u"␣1:23.4&"},
        {10, u"␣1:23.4&", u"␣1:23.4-"},
        {10, u"␣1:23.4#", u"␣1:23.4+"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(funTimeConv(c.mode, t(c.text)), t(c.expected)) << c.mode << " " << t(c.text).toStdString();
}

// Modes 1, 3 and 4 blank out "99:99.99", and modes 2 and 8 put it in place of blanks. Texts that
// are no time, and modes that give no form, such as 0, 9, 12 or -1, come out as blanks. Only the
// first eight places are converted: what follows them is kept, and a blanked text keeps the length
// it had if that was more than eight.
TEST(TimeText, TimeConvHandlesNoTimeBlanksAndBadTexts) {
    const ConvCase cases[] = {
        {1, u"99:99.99", u"␣␣␣␣␣␣␣␣"},
        {3, u"99:99.99", u"␣␣␣␣␣␣␣␣"},
        {4, u"99:99.99", u"␣␣␣␣␣␣␣␣"},
        {10, u"99:99.99", u"99:99.99"},
        {2, u"␣␣␣␣␣␣␣␣", u"99:99.99"},
        {2, u"", u"99:99.99"},
        {8, u"␣␣␣␣␣␣␣␣", u"99:99.99"},
        {2, u"␣␣␣␣␣␣␣␣␣", u"99:99.99␣"},
        {2, u"␣1:23.45", u"␣1:23.45"},
        {1, u"␣␣␣23.45␣", u"␣␣␣23.45␣"},
        {1, u"␣␣␣23.45xyz", u"␣␣␣23.45xyz"},
        // Times under one second, or with a minutes field of 0, are blank.
        {1, u"␣␣␣␣0.50", u"␣␣␣␣␣␣␣␣"},
        {1, u"␣0:23.45", u"␣␣␣␣␣␣␣␣"},
        {1, u"␣0:23.45␣", u"␣␣␣␣␣␣␣␣␣"},
        // Full-width input is narrowed first.
        {1, u"１：２３．４５", u"1:23.45␣"},
        {1, u"1'23.45", u"␣␣␣␣␣␣␣␣"},
        {1, u"␣1:23.4a", u"␣␣␣␣␣␣␣␣"},
        {1, u"␣1:2あ.45", u"␣␣␣␣␣␣␣␣"},
        {9, u"␣1:23.45", u"␣␣␣␣␣␣␣␣"},
        {9, u"␣1:23.45␣", u"␣␣␣␣␣␣␣␣␣"},
        {0, u"␣1:23.45", u"␣␣␣␣␣␣␣␣"},
        {12, u"␣1:23.45", u"␣␣␣␣␣␣␣␣"},
        {-1, u"␣1:23.45", u"␣␣␣␣␣␣␣␣"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(funTimeConv(c.mode, t(c.text)), t(c.expected)) << c.mode << " " << t(c.text).toStdString();
}

// Reading stops at the first character that is not part of the number, so "␣1:23.4" gives the
// minutes and "␣␣␣23.4" the seconds. "40000" does not fit into 16 bits and gives 0.
TEST(TimeText, TimeNumReadsTheLeadingNumber) {
    const std::pair<const char16_t*, int> cases[] = {
        {u"␣1:23.4", 1}, {u"␣␣␣23.4", 23}, {u"1500", 1500}, {u"40000", 0}, {u"␣␣:23.45", 0},
        {u"-5:00", -5},  {u"abc", 0},      {u"", 0},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(funTimeNum(t(text)), expected) << t(text).toStdString();
}

TEST(TimeText, MidByteAndCharCheck) {
    EXPECT_EQ(funMidByte(t(u"␣1:23.45"), 8, 1), t(u"5"));
    EXPECT_EQ(funMidByte(t(u"abc"), 2, 4), t(u"bc␣␣"));
    EXPECT_EQ(funMidByte(t(u"東京"), 1, 3), t(u"東␣"));
    EXPECT_EQ(funMidByte(t(u"abc"), 5, 2), t(u"␣␣"));

    // Digits are allowed without being listed; the second argument names the further characters.
    // An empty text passes.
    EXPECT_TRUE(funCharCheck(t(u"␣1:23.4+"), t(u":. +-･#&")));
    EXPECT_FALSE(funCharCheck(t(u"1'23"), t(u":. +-･#&")));
    EXPECT_TRUE(funCharCheck(QString(), QString()));
    EXPECT_TRUE(funCharCheck(t(u"0123"), QString()));
    EXPECT_FALSE(funCharCheck(t(u"1.2"), QString()));
}

// The value is in hundredths: 12345 is 123.45 seconds, so 2 minutes and 3.45 seconds. Leading
// hours and minutes of 0 are left out and filled with blanks. The largest value is 3599999, just
// under ten hours.
TEST(TimeText, TimeFormatGivesElevenCharacters) {
    const std::pair<qint32, const char16_t*> cases[] = {
        {0, u"␣␣␣␣␣␣␣0.00"},
        {5, u"␣␣␣␣␣␣␣0.05"},
        {45, u"␣␣␣␣␣␣␣0.45"},
        {506, u"␣␣␣␣␣␣␣5.06"},
        {2345, u"␣␣␣␣␣␣23.45"},
        {12345, u"␣␣␣␣2:03.45"},
        {(3600 + 123) * 100 + 45, u"␣1:02:03.45"},
        {3599999, u"␣9:59:59.99"},
        // Out of range: 11 blanks, as wide as every other result.
        {3600000, u"␣␣␣␣␣␣␣␣␣␣␣"},
        {-1, u"␣␣␣␣␣␣␣␣␣␣␣"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(funTimeFormat(value), t(expected)) << value;
        EXPECT_EQ(funTimeFormat(value).size(), 11);
    }
}

// The result and out belong to funTimeNormalize, and value is what funTimeValue gives for the same
// text.
struct NormalizeCase {
    const char16_t* text;
    int result;
    const char16_t* out;
    qint32 value;
};

// A blank text is no failure: it gives an empty out and the value 3600000, which is ten hours and
// one more than funTimeFormat can write. A failure gives -1 from both functions. A mark in the
// last place is a failure too, so a stored time has to go through funTimeConv first.
TEST(TimeText, TimeNormalizeAndTimeValue) {
    const NormalizeCase cases[] = {
        {u"␣1:23.45", 0, u"00:01:23.45", 8345},
        {u"23.45", 0, u"00:00:23.45", 2345},
        {u"1:02:03.45", 0, u"01:02:03.45", (3600 + 123) * 100 + 45},
        {u"1:2:3", 0, u"01:02:03.00", (3600 + 123) * 100},
        {u"23.4", 0, u"00:00:23.40", 2340},
        {u"", 0, u"", 3600000},
        {u"␣␣", 0, u"", 3600000},
        {u"75.00", -1, u"unchanged", -1},
        {u"1:2:3:4", -1, u"unchanged", -1},
        {u"1:60.00", -1, u"unchanged", -1},
        {u"␣1:23.4+", -1, u"unchanged", -1},
        {u"100:00:00", -1, u"unchanged", -1},
        {u"1:23.4a", -1, u"unchanged", -1},
    };
    for (const auto& c : cases) {
        // Filled beforehand to show that a failed call leaves the caller's text as it was.
        QString out = QStringLiteral("unchanged");
        EXPECT_EQ(funTimeNormalize(t(c.text), out), c.result) << t(c.text).toStdString();
        EXPECT_EQ(out, t(c.out)) << t(c.text).toStdString();
        EXPECT_EQ(funTimeValue(t(c.text)), c.value) << t(c.text).toStdString();
    }
}

struct ClockCase {
    qint32 value;
    int unit;
    const char16_t* expected;
};

// Units go in groups of three: thousandths, hundredths, tenths, seconds, and seconds without an
// hours part. In each group the first form has digits only, the second has colons, and the third
// has blanks for the leading zeros. 83450 thousandths are 83.450 seconds, so 1:23.450. Unit 17
// gives the form of unit 2, and a negative unit gives an empty text.
TEST(TimeText, TimeToStrInEveryUnit) {
    const ClockCase cases[] = {
        {83450, 0, u"000123450"},
        {83450, 1, u"00:01:23.450"},
        {83450, 2, u"␣␣␣␣1:23.450"},
        {8345, 3, u"00012345"},
        {8345, 4, u"00:01:23.45"},
        {8345, 5, u"␣␣␣␣1:23.45"},
        {834, 6, u"0001234"},
        {834, 7, u"00:01:23.4"},
        {834, 8, u"␣␣␣␣1:23.4"},
        {90, 9, u"000130"},
        {90, 10, u"00:01:30"},
        {90, 11, u"␣␣␣␣1:30"},
        {45, 12, u"0045"},
        {45, 13, u"00:45"},
        {45, 14, u"␣␣␣45"},
        {605, 14, u"10:05"},
        {83450, 17, u"␣␣␣␣1:23.450"},
        {5, 11, u"␣␣␣␣␣␣␣5"},
        {0, 11, u"␣␣␣␣␣␣␣0"},
        {83450, -1, u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(funTimeToStr(c.value, c.unit), t(c.expected)) << c.value << " unit " << c.unit;
}

TEST(TimeText, TimeToStrSetsAnEmptyTemplateToTheDefault) {
    QString templ;
    EXPECT_EQ(funTimeToStr(8345, 4, templ), t(u"00:01:23.45"));
    // The default is written back with three places for the fraction, although hundredths fill
    // only two of them.
    EXPECT_EQ(templ, t(u"@@:@@:@@.@@@"));
    // The digits 000123450 go into the @ places from left to right, so the first four make "0001"
    // wherever the separators stand.
    QString own = QStringLiteral("@@@@-@@-@@@");
    EXPECT_EQ(funTimeToStr(83450, 1, own), t(u"0001-23-450"));
}

TEST(TimeText, StrToTimeReadsClockTextsAndExtendsThem) {
    QString text = QStringLiteral("00:01:23.45");
    // The text is extended in place to thousandths, but the value stays in the unit asked for,
    // here 8345 hundredths.
    EXPECT_EQ(funStrToTime(text, 3), 8345);
    EXPECT_EQ(text, QStringLiteral("00:01:23.450"));

    // These units are numbered differently from those of funTimeToStr: they go in pairs, digits
    // only and then with colons, from thousandths down to minutes and seconds. Unit 11 reads the
    // text as unit 1 does.
    const std::tuple<const char16_t*, int, qint32> cases[] = {
        {u"00:01:30", 7, 90},        {u"00:45", 9, 45},          {u"000123450", 0, 83450},
        {u"00:01:23.450", 1, 83450}, {u"00012345", 2, 8345},     {u"0001234", 4, 834},
        {u"00:01:23.4", 5, 834},     {u"000130", 6, 90},         {u"0045", 8, 45},
        {u"01:00:00.000", 11, 3600000},
    };
    for (const auto& [clock, unit, expected] : cases)
        EXPECT_EQ(funStrToTime(t(clock), unit), expected) << t(clock).toStdString() << " unit " << unit;
}

TEST(TimeText, ClockTextsRoundTrip) {
    for (int unit : {3, 4, 7, 10, 13}) {
        // Translates a unit for writing into the one for reading the same form, as the two
        // numberings differ.
        const int readUnit = unit == 3 ? 2 : unit == 4 ? 3 : unit == 7 ? 5 : unit == 10 ? 7 : 9;
        // Unit 13 has no hours, so it gets 754 seconds, which are 12:34. For unit 10 the value
        // 45296 is 12:34:56, which fills each part.
        const qint32 value = unit >= 13 ? 754 : 45296;
        EXPECT_EQ(funStrToTime(funTimeToStr(value, unit), readUnit), value) << unit;
    }
}

// Marks in the last place count as 0 and a ninth character is ignored, so four spellings of one
// minute share the key 6000. A time under one second has no key, because funTimeConv treats it as
// blank.
TEST(TimeText, ResultTimeKeyFoldsMarksAndRefusesNoTime) {
    const std::tuple<const char16_t*, std::optional<qint32>> cases[] = {
        {u" 1:00.00", 6000},   {u" 1:00.0#", 6000},     {u" 1:00.0+", 6000},
        {u"   59.99", 5999},   {u" 1:00.00 ", 6000},    {u"99:99.99", std::nullopt},
        {u"        ", std::nullopt}, {u"", std::nullopt}, {u"   00.50", std::nullopt},
        {u" 1:0x.00", std::nullopt},
    };
    for (const auto& [goal, expected] : cases)
        EXPECT_EQ(resultTimeKey(t(goal)), expected) << t(goal).toStdString();
}

// Stored goals are read without the general width and byte conversions; whatever the
// text, the key is the one the general steps give (funTimeConv mode 4, then the value).
TEST(TimeText, ResultTimeKeyIsTheKeyOfTheConvertedTime) {
    const auto general = [](const QString& goal) -> std::optional<qint32> {
        // Mode 4 turns marks into 0 and whatever is not a time into blanks, so the test for blank
        // below catches both.
        const QString compared = funTimeConv(4, goal.left(8));
        if (compared.trimmed().isEmpty()) return std::nullopt;
        const qint32 v = funTimeValue(compared);
        // Refuses an unreadable text, which gives -1, and anything from ten hours up.
        if (v < 0 || v >= 3600000) return std::nullopt;
        return v;
    };
    // Picked for the edges: text behind the eighth character, a full-width digit, signs, 60
    // seconds, and 32767 and 32768 on either side of the 16-bit limit.
    QStringList goals = {u" 1:00.00"_qs, u"12:34.56 大会新"_qs, u"１:00.00"_qs, u"   ･9.99"_qs, u"  :  .  "_qs,
                         u"0:00.00"_qs,  u"-1:00.00"_qs,        u"+1:00.00"_qs, u" 1:00.0&"_qs, u"1.2.3"_qs,
                         u"99999999"_qs, u"32768.00"_qs,        u"32767:00"_qs, u" 1:00"_qs,    u"1:60.00"_qs};
    // Every text of 8 characters drawn from the characters of stored times, and a few more.
    const QString alphabet = QStringLiteral("0159:. +-#&x･");
    // A small generator with a fixed start gives the same texts on each run. Its unsigned product
    // wraps around by design, and the index is taken from the upper bits because the lower ones
    // repeat after short periods.
    quint32 seed = 12345;
    for (int i = 0; i < 20000; ++i) {
        QString goal;
        for (int c = 0; c < 8; ++c) {
            seed = seed * 1103515245u + 12345u;
            goal += alphabet[qsizetype((seed >> 16) % quint32(alphabet.size()))];
        }
        goals << goal;
    }
    // Times as they are stored, with every mark in the last place.
    for (int hundredths = 0; hundredths < 360000; hundredths += 97)
        for (QChar mark : QStringLiteral("0+-#& x"))
            goals << QStringLiteral("%1:%2.%3%4")
                         .arg(hundredths / 6000, 2)
                         .arg(hundredths / 100 % 60, 2, 10, QChar(u'0'))
                         .arg(hundredths / 10 % 10)
                         .arg(mark);
    // The mark took the place of the hundredths digit, so with "0" it is a plain time and with "x"
    // a text that both ways have to refuse.
    for (const QString& goal : goals) EXPECT_EQ(resultTimeKey(goal), general(goal)) << goal.toStdString();
}

}  // namespace
