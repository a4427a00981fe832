// The extraction of the standard-record achievers on meets as the program stores them:
// the judging by standard (precision, achievers and non-achievers, statuses, times
// that are none, rounds), the second passes (the 800 m split of the 1500 m, the first
// swimmer of relays), relay teams with their legs, the extraction by rank, classes,
// and the numbers the keys cannot hold.
#include "AchieverTestSupport.h"

#include "exchange/achievers/AchieverJudging.h"
#include "exchange/achievers/AchieverStandards.h"

namespace {

// Fills a meet with standards, events and results, runs the extraction and compares the staged
// rows as text; a few tests call the judging and the standards list directly. The usual path is
// standard(), event(), result(), then extract(request(options)), whose rows hold a number, a
// five-character event key and a time. Options choose between achievers and non-achievers, the
// precision, the rounds, the second passes and a rank limit. Several tests sort the rows first,
// because there only the set of rows matters. Standards are often set out of reach or blank, so
// that what is listed can have only one cause.
const QString kFree = QStringLiteral("自由形");
const QString kBack = QStringLiteral("背泳ぎ");
const QString kRelay = QStringLiteral("リレー");
const QString kMedley = QStringLiteral("メドレーリレー");
const QString k100 = QStringLiteral(" 100m");

// Comparison to the tenth is the default, so only the tests that need the finer one ask for it.
AchieverOptions hundredths() {
    AchieverOptions o;
    o.tenths = false;
    return o;
}
// Turns the list round to those who missed the standard; the comparison stays at the tenth.
AchieverOptions nonAchievers() {
    AchieverOptions o;
    o.nonAchievers = true;
    return o;
}
// A limit adds the extraction by rank to the one by standard, it does not replace it. Tests that
// want the rank alone therefore set a standard nobody reaches.
AchieverOptions rank(int limit, RoundGroup rounds = RoundGroup::All) {
    AchieverOptions o;
    o.rankLimit = limit;
    o.selection = rounds;
    return o;
}

class AchieverExtractionTest : public AchieverTest {};

// ------------------------------------------------------------------ judging one result

struct JudgeCase {
    const char* name;
    // 0 is a normal swim, 1 withdrawn, 2 disqualified, 3 not finished and 4 open. Other values are
    // judged like a normal swim, as the case with 9 shows.
    qint16 status;
    // Result times are given nine characters wide and standards eight. The ninth is a blank in
    // these cases, and a mark may stand in place of the last digit.
    const char* time;
    const char* standard;
    AchieverOptions options;
    Judgement expected;
};

// Accepted means that the result belongs on the list asked for, Missed that it was judged and
// belongs on the other one, Excluded that it is on neither. To the tenth, 1:02.39 and 1:02.30 both
// count as 1:02.3, so the first is an achiever; to the hundredth it is 0.09 slower and misses.
// Status and time are checked before the comparison, so a withdrawn 1:05.00 is no non-achiever
// either.
TEST(AchieverJudging, OnlyASwumResultWithATimeReachesTheStandardAtTheChosenPrecision) {
    const JudgeCase cases[] = {
        {"tenths: 1:02.39 agrees with 1:02.30 in its tenths", 0, " 1:02.39 ", " 1:02.30", {}, Judgement::Accepted},
        {"hundredths: 1:02.39 is slower", 0, " 1:02.39 ", " 1:02.30", hundredths(), Judgement::Missed},
        {"equal is an achiever", 0, " 1:02.30 ", " 1:02.30", hundredths(), Judgement::Accepted},
        {"equal is no non-achiever", 0, " 1:02.30 ", " 1:02.30", nonAchievers(), Judgement::Missed},
        {"slower is a non-achiever", 0, " 1:02.50 ", " 1:02.30", nonAchievers(), Judgement::Accepted},
        {"faster is no non-achiever", 0, " 1:01.00 ", " 1:02.30", nonAchievers(), Judgement::Missed},
        {"under a minute against over", 0, "   59.99 ", " 1:00.00", {}, Judgement::Accepted},
        {"a mark reads as 0", 0, " 1:02.3# ", " 1:02.30", hundredths(), Judgement::Accepted},
        {"a time to the tenth", 0, " 1:02.3  ", " 1:02.30", hundredths(), Judgement::Accepted},
        {"a standard to the tenth", 0, " 1:02.31 ", " 1:02.3 ", hundredths(), Judgement::Missed},
        {"withdrawn", 1, " 1:00.00 ", " 1:02.30", {}, Judgement::Excluded},
        {"disqualified", 2, " 1:00.00 ", " 1:02.30", {}, Judgement::Excluded},
        {"not finished", 3, " 1:00.00 ", " 1:02.30", {}, Judgement::Excluded},
        {"open", 4, " 1:00.00 ", " 1:02.30", {}, Judgement::Accepted},
        {"open, non-achievers", 4, " 1:05.00 ", " 1:02.30", nonAchievers(), Judgement::Accepted},
        {"a status outside the list", 9, " 1:00.00 ", " 1:02.30", {}, Judgement::Accepted},
        {"withdrawn, non-achievers", 1, " 1:05.00 ", " 1:02.30", nonAchievers(), Judgement::Excluded},
        {"blank time", 0, "         ", " 1:02.30", {}, Judgement::Excluded},
        {"no time", 0, "99:99.99 ", " 1:02.30", nonAchievers(), Judgement::Excluded},
        {"a time under a second", 0, "    0.50 ", " 1:02.30", {}, Judgement::Excluded},
        {"a standard of no time is reached by nobody", 0, "   20.00 ", "99:99.99", {}, Judgement::Missed},
        {"and missed by every valid result", 0, "   20.00 ", "99:99.99", nonAchievers(), Judgement::Accepted},
    };
    for (const JudgeCase& c : cases) {
        ResultRow r;
        r.status = c.status;
        // The argument 1 asks for the pass over the result's own time, 2 for the second pass over
        // a split; the flag after it says whether the result is a relay's.
        EXPECT_EQ(judgeResult(r, QString::fromLatin1(c.time), 1, false, QString::fromLatin1(c.standard), c.options),
                  c.expected)
            << c.name;
    }
}

// Both times beat their standards, so only the status can decide. The team is out whichever leg
// failed, 0 for none named included; the leading swimmer is out only when leg 1 is the one that
// failed.
TEST(AchieverJudging, ARelayDisqualifiedForAnyLegFailsAsATeamButCountsForItsFirstSwimmerUnlessHeFailed) {
    for (int leg = 0; leg <= 4; ++leg) {
        ResultRow r;
        r.status = 2;
        r.failedLeg = qint16(leg);
        EXPECT_EQ(judgeResult(r, " 4:00.00 ", 1, true, " 5:00.00", {}), Judgement::Excluded) << leg;
        EXPECT_EQ(judgeResult(r, "   59.00 ", 2, true, " 1:00.00", {}),
                  leg == 1 ? Judgement::Excluded : Judgement::Accepted)
            << leg;
    }
    // A withdrawn relay has no failed leg to go by, and its first swimmer is excluded along with
    // it.
    ResultRow withdrawn;
    withdrawn.status = 1;
    EXPECT_EQ(judgeResult(withdrawn, "   59.00 ", 2, true, " 1:00.00", {}), Judgement::Excluded);
    // The 800 m split of an individual swimmer: only a normal result.
    ResultRow abandoned;
    // Here the split of 8:00.00 would beat 9:00.00, but the exception made for relay legs does not
    // extend to an individual swim that was given up.
    abandoned.status = 3;
    EXPECT_EQ(judgeResult(abandoned, " 8:00.00 ", 2, false, " 9:00.00", {}), Judgement::Excluded);
}

// A key is made of sex, distance, stroke and a class two characters wide. In "161 1" these are
// men, 800 m, freestyle and class 1; its second pass is "171 1", the 1500 m. For a relay the
// distance is that of the whole team, so the 100 m freestyle "231 3" leads to the 400 m relay "256
// 3". Sex and class carry over unchanged.
TEST(AchieverJudging, SecondPassesOfTheStandardRows) {
    AchieverOptions all;
    AchieverOptions none;
    // Each kind of second pass has its own switch; with all three off, none of the standards below
    // may give one.
    none.split800 = none.relayFirst = none.medleyFirst = false;
    // Cuts the five characters into the four parts of a kind, the class keeping its leading blank.
    auto kind = [](const char* k) {
        const QString s = QString::fromLatin1(k);
        return EventKind{s.mid(0, 1), s.mid(1, 1), s.mid(2, 1), s.mid(3, 2)};
    };
    const struct {
        const char* standard;
        const char* second;  // "" none
    } cases[] = {
        {"161 1", "171 1"},  // 800 m freestyle: the 1500 m
        {"221 1", "246 1"},  // 50 m freestyle: the 4 x 50 m freestyle relay
        {"231 3", "256 3"},  // 100 m: 4 x 100 m (a class kept)
        {"241 1", "266 1"},  // 200 m: 4 x 200 m
        {"132 1", "157 1"},  // 100 m backstroke: the 4 x 100 m medley relay
        {"151 1", ""},       // 400 m freestyle: none
        {"133 1", ""},       // 100 m breaststroke: none
        {"136 1", ""},       // a relay standard: none
    };
    for (const auto& c : cases) {
        const auto second = secondPassKind(kind(c.standard), all);
        EXPECT_EQ(second ? second->key() : QString(), QString::fromLatin1(c.second)) << c.standard;
        EXPECT_FALSE(secondPassKind(kind(c.standard), none)) << c.standard;
    }
}

// ------------------------------------------------------------------ standards

TEST_F(AchieverExtractionTest, TheFiveStandardsAreListedWithTheirNamesOrANumberedOne) {
    standardName(1, QStringLiteral("標準１"));
    standardName(2, QStringLiteral("県標準    "));  // as a fixed-width writer pads it
    // Leaves the third standard without a name. It still has to appear among the five, under a
    // name made from its number.
    meet.exec(QStringLiteral("DELETE FROM 新記録名称 WHERE 記録区分番号 = 300"));
    const auto choices = standardChoices();
    ASSERT_EQ(choices.size(), 5u);
    EXPECT_EQ(choices[0].text, QStringLiteral(" 1: 標準１"));
    EXPECT_EQ(choices[1].text, QStringLiteral(" 2: 県標準"));
    EXPECT_EQ(choices[2].text, QStringLiteral(" 3: 標準記録3"));
    EXPECT_EQ(choices[4].number, 5);
    // The way back from a listed choice to the name alone: number, colon and padding are gone.
    EXPECT_EQ(standardChoiceName(choices[1].text), QStringLiteral("県標準"));
}

// Without classes only the row stored without a class number is returned, with classes only the
// numbered ones. The row of standard 1 must not turn up in either, as standard 2 is asked for.
TEST_F(AchieverExtractionTest, StandardRowsBecomeEventKindsWithOrWithoutClasses) {
    standard(2, 1, kFree, k100, " 1:00.00");
    standard(2, 2, kBack, QStringLiteral("  50m"), "   35.00", 5);
    standard(2, 1, kMedley, QStringLiteral(" 400m"), QVariant(), 12);
    standard(1, 1, kFree, k100, "   59.00");
    const auto plain = standardRows(2, false);
    ASSERT_EQ(plain.size(), 1u);
    // Read from the left: 1 men, 3 for 100 m, 1 freestyle, then the class " 1", which a row
    // without classes gets.
    EXPECT_EQ(plain[0].kind.key(), QStringLiteral("131 1"));
    EXPECT_EQ(plain[0].time, QStringLiteral(" 1:00.00"));
    const auto classes = standardRows(2, true);
    ASSERT_EQ(classes.size(), 2u);
    EXPECT_EQ(classes[0].kind.key(), QStringLiteral("222 5"));
    // A class of two digits fills its field, so the key has no blank left: men, 400 m, medley
    // relay, class 12.
    EXPECT_EQ(classes[1].kind.key(), QStringLiteral("15712"));
    // A null time becomes eight blanks instead of dropping the row, because the extraction by rank
    // still needs the event it names.
    EXPECT_EQ(classes[1].time, QStringLiteral("        "));
}

// ------------------------------------------------------------------ by standard

TEST_F(AchieverExtractionTest, TheAchieversOfEachStandardRowAreStagedWithTheirTimes) {
    // To the tenth, the limit is 1:02.3: 1:02.39 falls on it and 1:02.40 just beyond. To the
    // hundredth 1:02.39 is too slow as well, and only 102 is left.
    standard(1, 1, kFree, k100, " 1:02.30");
    const int men = event(1, kFree, k100);
    result(men, 101, " 1:02.39 ");  // reaches it to the tenth
    result(men, 102, " 1:01.00 ");
    result(men, 103, " 1:02.40 ");  // misses it
    result(men, 104, " 1:00.00 ", 2);
    result(men, 105, "99:99.99 ");
    result(men, 106, QVariant());
    // Swimmer number 0 has a time that would lead the list, so it would show at once if empty
    // lanes were judged.
    result(men, 0, " 0:50.00 ");  // a lane without a swimmer
    const int women = event(2, kFree, k100);
    result(women, 201, " 1:00.00 ");  // another sex: another standard row, none here
    // The number is set right in five characters, then come the key and the time, which loses the
    // ninth character it was stored with.
    EXPECT_EQ(extract(request()), (QStringList{"  102 131 1  1:01.00", "  101 131 1  1:02.39"}));
    EXPECT_EQ(extract(request(hundredths())), QStringList{"  102 131 1  1:01.00"});
    EXPECT_EQ(extract(request(nonAchievers())), QStringList{"  103 131 1  1:02.40"});
}

// An open swim is judged against the standard as any swum result; a withdrawn,
// disqualified or given-up one is not.
TEST_F(AchieverExtractionTest, AnOpenSwimIsJudgedAgainstTheStandard) {
    standard(1, 1, kFree, k100, " 1:02.30");
    const int men = event(1, kFree, k100);
    result(men, 101, " 1:00.00 ", 4);
    result(men, 102, " 1:05.00 ", 4);
    // Each of these three would be on one of the lists if its status were ignored: 103 and 104
    // among the achievers, 105 with 1:06.00 among the others.
    result(men, 103, " 1:00.00 ", 1);
    result(men, 104, " 1:00.00 ", 3);
    result(men, 105, " 1:06.00 ", 2);
    EXPECT_EQ(extract(request()), QStringList{"  101 131 1  1:00.00"});
    EXPECT_EQ(extract(request(nonAchievers())), QStringList{"  102 131 1  1:05.00"});
}

// Blank and 99:99.99 differ: a blank standard judges nobody, so the man is on neither list, while
// 99:99.99 is a standard that every valid time misses, so the woman is a non-achiever. By rank,
// each of them is first of the event, whatever the standard says.
TEST_F(AchieverExtractionTest, ABlankStandardIsSkippedAndOneOfNoTimeIsReachedByNobody) {
    standard(1, 1, kFree, k100, QVariant());
    standard(1, 2, kFree, k100, "99:99.99");
    const int men = event(1, kFree, k100), women = event(2, kFree, k100);
    result(men, 101, " 1:00.00 ");
    result(women, 201, " 1:00.00 ");
    EXPECT_TRUE(extract(request()).isEmpty());
    EXPECT_EQ(extract(request(nonAchievers())), QStringList{"  201 231 1  1:00.00"});
    // The extraction by rank still uses the blank standard's row.
    EXPECT_EQ(extract(request(rank(1))), (QStringList{"  101 131 1  1:00.00", "  201 231 1  1:00.00"}));
}

// "#" is staged as "+" and "&" as "-". For the judging a mark counts as the digit 0, so 1:01.0# is
// compared as 1:01.00.
TEST_F(AchieverExtractionTest, TheMarksOfAStagedTimeAreWrittenAsPlusAndMinus) {
    standard(1, 1, kFree, k100, " 1:02.30");
    const int men = event(1, kFree, k100);
    result(men, 101, " 1:01.0# ");
    result(men, 102, " 1:01.1& ");
    EXPECT_EQ(extract(request()), (QStringList{"  101 131 1  1:01.0+", "  102 131 1  1:01.1-"}));
}

// Swimmer 104 shows that the faster time wins, not the later round: all rounds give the 1:00.50 of
// the heats, the finals alone 1:01.50. The semi-final belongs to the heats, so 102 is missing from
// the finals and 103, who swam the final only, from the heats.
TEST_F(AchieverExtractionTest, RoundsAreChosenByTheSelectionAndASwimmerIsStagedOnceWithTheFasterTime) {
    standard(1, 1, kFree, k100, " 1:05.00");
    const int heats = event(1, kFree, k100, QStringLiteral("予選"));
    const int semi = event(1, kFree, k100, QStringLiteral("準決勝"));
    const int final = event(1, kFree, k100, QStringLiteral("決勝"));
    result(heats, 101, " 1:02.00 ");
    result(semi, 102, " 1:03.00 ");
    result(final, 101, " 1:01.00 ");
    result(final, 103, " 1:04.00 ");
    result(heats, 104, " 1:00.50 ");
    result(final, 104, " 1:01.50 ");
    AchieverOptions heatsOnly, finalsOnly;
    heatsOnly.selection = RoundGroup::Heats;
    finalsOnly.selection = RoundGroup::Finals;
    QStringList automatic = extract(request());
    // The order of the rows is not the point here; sorting leaves the comparison to who is staged
    // and with what time.
    automatic.sort();
    EXPECT_EQ(automatic, (QStringList{"  101 131 1  1:01.00", "  102 131 1  1:03.00", "  103 131 1  1:04.00",
                                      "  104 131 1  1:00.50"}));
    QStringList heatRounds = extract(request(heatsOnly));
    heatRounds.sort();
    EXPECT_EQ(heatRounds, (QStringList{"  101 131 1  1:02.00", "  102 131 1  1:03.00", "  104 131 1  1:00.50"}));
    QStringList finalRounds = extract(request(finalsOnly));
    finalRounds.sort();
    EXPECT_EQ(finalRounds, (QStringList{"  101 131 1  1:01.00", "  103 131 1  1:04.00", "  104 131 1  1:01.50"}));
}

// A swimmer who reached the standard by the split is staged under the key of the 800 m standard,
// "161 1", not that of the 1500 m he swam. 101 has both and is staged once, with 8:40.00 over the
// split of 8:50.00; 102 gets in by the split alone, and 103 misses with 9:10.00.
TEST_F(AchieverExtractionTest, TheSplitOf1500mIsJudgedAgainstThe800mStandard) {
    standard(1, 1, kFree, QStringLiteral(" 800m"), " 9:00.00");
    const int e800 = event(1, kFree, QStringLiteral(" 800m"));
    const int e1500 = event(1, kFree, QStringLiteral("1500m"));
    result(e800, 101, " 8:40.00 ");
    result(e1500, 101, "16:40.00 ", 0, {{"中間記録", " 8:50.00 "}});  // slower than his 800 m
    result(e1500, 102, "16:50.00 ", 0, {{"中間記録", " 8:55.00 "}});
    result(e1500, 103, "17:00.00 ", 0, {{"中間記録", " 9:10.00 "}});
    // The split would be enough by far, so only the status of the abandoned race keeps 104 out.
    result(e1500, 104, QVariant(), 3, {{"中間記録", " 8:30.00 "}});  // abandoned
    EXPECT_EQ(extract(request()), (QStringList{"  101 161 1  8:40.00", "  102 161 1  8:55.00"}));
    AchieverOptions off;
    off.split800 = false;
    EXPECT_EQ(extract(request(off)), QStringList{"  101 161 1  8:40.00"});
}

// The time in 中間記録 is the first leg's and is judged against the standard for that leg's stroke:
// freestyle for the relay, backstroke for the medley. 311 counts although the team was
// disqualified for leg 3; 321 does not, having failed himself; 331 is too slow with 1:01.00. The
// teams are not staged, as no relay standard is set.
TEST_F(AchieverExtractionTest, TheFirstSwimmerOfARelayIsJudgedAgainstTheIndividualStandard) {
    standard(1, 1, kFree, k100, " 1:00.00");
    standard(1, 1, kBack, k100, " 1:05.00");
    const int relay = event(1, kRelay, QStringLiteral(" 400m"));
    const int medley = event(1, kMedley, QStringLiteral(" 400m"));
    result(relay, 11, " 3:50.00 ", 0, {{"中間記録", "   58.00 "}}, {301, 302, 303, 304});
    result(relay, 12, " 3:55.00 ", 2, {{"中間記録", "   59.00 "}, {"失格泳者", 3}}, {311, 312, 313, 314});
    result(relay, 13, " 3:56.00 ", 2, {{"中間記録", "   57.00 "}, {"失格泳者", 1}}, {321, 322, 323, 324});
    result(relay, 14, " 3:57.00 ", 0, {{"中間記録", " 1:01.00 "}}, {331, 332, 333, 334});
    result(medley, 21, " 4:10.00 ", 0, {{"中間記録", " 1:04.00 "}}, {401, 402, 403, 404});
    QStringList staged = extract(request());
    staged.sort();
    EXPECT_EQ(staged, (QStringList{"  301 131 1    58.00", "  311 131 1    59.00", "  401 132 1  1:04.00"}));
    AchieverOptions off;
    off.relayFirst = off.medleyFirst = false;
    EXPECT_TRUE(extract(request(off)).isEmpty());
}

// The swimmers are staged with the team's time, not with one of their own. The leg given as 0 has
// no swimmer and is left out without affecting the other three.
TEST_F(AchieverExtractionTest, ARelayStandardStagesTheTeamAndEveryLegButNoDisqualifiedRelay) {
    standard(1, 1, kRelay, QStringLiteral(" 400m"), " 4:00.00");
    const int relay = event(1, kRelay, QStringLiteral(" 400m"));
    result(relay, 37, " 3:50.00 ", 0, {}, {301, 302, 0, 304});
    // Disqualified for its third swimmer: with the first-swimmer check on, still no team.
    result(relay, 38, " 3:51.00 ", 2, {{"失格泳者", 3}}, {311, 312, 313, 314});
    result(relay, 39, " 4:10.00 ", 0, {}, {321, 322, 323, 324});
    EXPECT_EQ(extract(request()), (QStringList{"T  37 156 1  3:50.00", "  301 156 1  3:50.00", "  302 156 1  3:50.00",
                                               "  304 156 1  3:50.00"}));
}

// Team rows are not reduced to the faster time as an individual's rounds are: both 4:30.00 and
// 4:40.00 are staged. The filter keeps the team rows, so the legs play no part here.
TEST_F(AchieverExtractionTest, ARelayTeamInTwoRoundsIsStagedForEachAndTheReadersTakeTheFaster) {
    standard(1, 2, kMedley, QStringLiteral(" 400m"), " 5:00.00");
    const int heats = event(2, kMedley, QStringLiteral(" 400m"), QStringLiteral("予選"));
    const int final = event(2, kMedley, QStringLiteral(" 400m"), QStringLiteral("決勝"));
    result(heats, 5, " 4:40.00 ", 0, {}, {1, 2, 3, 4});
    result(final, 5, " 4:30.00 ", 0, {}, {1, 2, 3, 4});
    EXPECT_EQ(extract(request()).filter(QStringLiteral("T   ")),
              (QStringList{"T   5 257 1  4:30.00", "T   5 257 1  4:40.00"}));
}

// ------------------------------------------------------------------ the rounds of one swimmer

// One round a swimmer swam: the time as stored (kNullTime: a row without a time) and
// the status; a round without a time text was not swum.
struct Swum {
    const char* time = nullptr;
    int status = 0;
};
const char* const kNullTime = "<Null>";

// The third list exists because the tenth hides small misses: 1:05.09 equals 1:05.00 to the tenth
// and is no non-achiever, but to the hundredth it is one.
enum class Listing { Achievers, NonAchievers, NonAchieversToTheHundredth };

// Swimmer 101's rounds of the men's 100 m freestyle (予選, 準決勝, 決勝) against a
// standard (nullptr: blank), the rounds judged, the list asked for, and the time he is
// listed with ("" not listed).
struct RoundsCase {
    // Also serves as the name of the generated test, so it has to be unique and may hold only
    // letters, digits and underscores.
    const char* name;
    const char* standard;
    Swum heats, semi, final;
    RoundGroup selection;
    Listing listing;
    const char* listed;
};

// GoogleTest finds this function by its argument type and prints the case's name in its messages
// instead of the bytes of the struct.
void PrintTo(const RoundsCase& c, std::ostream* os) { *os << c.name; }

const char* const k105 = " 1:05.00";
constexpr auto kAuto = RoundGroup::All;
constexpr auto kHeats = RoundGroup::Heats;
constexpr auto kFinals = RoundGroup::Finals;
constexpr auto kAch = Listing::Achievers;
constexpr auto kNon = Listing::NonAchievers;

// A round counts only if it is among those judged and its result is valid; one such round at the
// standard is enough to bar the swimmer from the non-achievers. With 1:07.00 in the heats and
// 1:03.00 in the final against 1:05.00, he is an achiever with 1:03.00, but with the heats alone a
// non-achiever with 1:07.00. If the final was a disqualification it counts for neither list, and
// 1:07.00 is listed again. Missing every round lists the fastest of them, 1:06.00 out of 1:06.00,
// 1:07.00 and 1:08.00.
const RoundsCase kRoundsCases[] = {
    {"Auto_FinalReachedHeatsMissed_Achievers", k105, {" 1:07.00 "}, {}, {" 1:03.00 "}, kAuto, kAch, " 1:03.00"},
    {"Auto_FinalReachedHeatsMissed_NonAchievers", k105, {" 1:07.00 "}, {}, {" 1:03.00 "}, kAuto, kNon, ""},
    {"Heats_FinalNotJudged_Achievers", k105, {" 1:07.00 "}, {}, {" 1:03.00 "}, kHeats, kAch, ""},
    {"Heats_FinalNotJudged_NonAchievers", k105, {" 1:07.00 "}, {}, {" 1:03.00 "}, kHeats, kNon, " 1:07.00"},
    {"Finals_HeatsNotJudged_Achievers", k105, {" 1:07.00 "}, {}, {" 1:03.00 "}, kFinals, kAch, " 1:03.00"},
    {"Finals_HeatsNotJudged_NonAchievers", k105, {" 1:07.00 "}, {}, {" 1:03.00 "}, kFinals, kNon, ""},
    {"Heats_SemiReachedHeatsMissed_Achievers", k105, {" 1:07.00 "}, {" 1:03.00 "}, {}, kHeats, kAch, " 1:03.00"},
    {"Heats_SemiReachedHeatsMissed_NonAchievers", k105, {" 1:07.00 "}, {" 1:03.00 "}, {}, kHeats, kNon, ""},
    {"Auto_HeatsReachedFinalMissed_Achievers", k105, {" 1:04.00 "}, {}, {" 1:06.00 "}, kAuto, kAch, " 1:04.00"},
    {"Auto_HeatsReachedFinalMissed_NonAchievers", k105, {" 1:04.00 "}, {}, {" 1:06.00 "}, kAuto, kNon, ""},
    {"Auto_EveryRoundReached_Achievers", k105, {" 1:04.00 "}, {" 1:04.50 "}, {" 1:02.00 "}, kAuto, kAch, " 1:02.00"},
    {"Auto_EveryRoundReached_NonAchievers", k105, {" 1:04.00 "}, {" 1:04.50 "}, {" 1:02.00 "}, kAuto, kNon, ""},
    {"Auto_EveryRoundMissed_Achievers", k105, {" 1:06.00 "}, {" 1:07.00 "}, {" 1:08.00 "}, kAuto, kAch, ""},
    {"Auto_EveryRoundMissed_NonAchievers", k105, {" 1:06.00 "}, {" 1:07.00 "}, {" 1:08.00 "}, kAuto, kNon,
     " 1:06.00"},
    {"Auto_TieAtTheStandard_Achievers", k105, {" 1:05.00 "}, {}, {" 1:06.00 "}, kAuto, kAch, " 1:05.00"},
    {"Auto_TieAtTheStandard_NonAchievers", k105, {" 1:05.00 "}, {}, {" 1:06.00 "}, kAuto, kNon, ""},
    {"Auto_TieAtTheTenth_NonAchievers", k105, {" 1:05.09 "}, {}, {" 1:06.00 "}, kAuto, kNon, ""},
    {"Auto_MissedByAHundredth_NonAchievers", k105, {" 1:05.09 "}, {}, {" 1:06.00 "}, kAuto,
     Listing::NonAchieversToTheHundredth, " 1:05.09"},
    {"Auto_MarkedTimeAtTheStandard_Achievers", k105, {" 1:06.00 "}, {}, {" 1:05.0# "}, kAuto, kAch, " 1:05.0+"},
    {"Auto_MarkedTimeAtTheStandard_NonAchievers", k105, {" 1:06.00 "}, {}, {" 1:05.0# "}, kAuto, kNon, ""},
    {"Auto_NoTimeInTheHeats_NonAchievers", k105, {"99:99.99 "}, {}, {" 1:06.00 "}, kAuto, kNon, " 1:06.00"},
    {"Auto_NoTimeInTheFinal_NonAchievers", k105, {" 1:06.00 "}, {}, {"99:99.99 "}, kAuto, kNon, " 1:06.00"},
    {"Auto_BlankAndNullTimes_Achievers", k105, {"         "}, {}, {kNullTime}, kAuto, kAch, ""},
    {"Auto_BlankAndNullTimes_NonAchievers", k105, {"         "}, {}, {kNullTime}, kAuto, kNon, ""},
    {"Auto_DisqualifiedInTheFinal_Achievers", k105, {" 1:07.00 "}, {}, {" 1:03.00 ", 2}, kAuto, kAch, ""},
    {"Auto_DisqualifiedInTheFinal_NonAchievers", k105, {" 1:07.00 "}, {}, {" 1:03.00 ", 2}, kAuto, kNon,
     " 1:07.00"},
    {"Auto_WithdrawnInTheHeats_NonAchievers", k105, {" 1:03.00 ", 1}, {}, {" 1:07.00 "}, kAuto, kNon, " 1:07.00"},
    {"Auto_NotFinishedInTheHeatsReachedInTheFinal_NonAchievers", k105, {" 1:07.00 ", 3}, {}, {" 1:03.00 "}, kAuto,
     kNon, ""},
    {"Auto_StandardOfNoTime_Achievers", "99:99.99", {" 1:07.00 "}, {}, {" 1:03.00 "}, kAuto, kAch, ""},
    {"Auto_StandardOfNoTime_NonAchievers", "99:99.99", {" 1:07.00 "}, {}, {" 1:03.00 "}, kAuto, kNon, " 1:03.00"},
    {"Auto_BlankStandard_NonAchievers", nullptr, {" 1:07.00 "}, {}, {" 1:03.00 "}, kAuto, kNon, ""},
};

class AchieverRoundsTest : public AchieverTest, public ::testing::WithParamInterface<RoundsCase> {
protected:
    // Each round is an event of its own. A case without a time creates neither event nor result,
    // which differs from kNullTime, where the row exists and its time is null.
    void swum(const QString& round, const Swum& s) {
        if (!s.time) return;
        const int uid = event(1, kFree, k100, round);
        // Held as a QByteArray so that the comparison with kNullTime goes by the text; two plain
        // char pointers would be compared by address.
        const QByteArray time(s.time);
        result(uid, 101, time == kNullTime ? QVariant() : QVariant(QString::fromLatin1(time)), s.status);
    }
};

// The expected result is at most one row, whatever number of rounds was swum. Number and key are
// the same in all cases, so a case only has to state the time.
TEST_P(AchieverRoundsTest, ASwimmerIsListedOnceWithTheFastestTimeOfTheListAndNoNonAchieverReachedTheStandard) {
    const RoundsCase& c = GetParam();
    standard(1, 1, kFree, k100, c.standard ? QVariant(QString::fromLatin1(c.standard)) : QVariant());
    swum(QStringLiteral("予選"), c.heats);
    swum(QStringLiteral("準決勝"), c.semi);
    swum(QStringLiteral("決勝"), c.final);
    AchieverOptions options;
    options.selection = c.selection;
    // Both non-achiever lists set this option; they differ only in the precision set on the next
    // line.
    options.nonAchievers = c.listing != Listing::Achievers;
    options.tenths = c.listing != Listing::NonAchieversToTheHundredth;
    const QString listed = QString::fromLatin1(c.listed);
    EXPECT_EQ(extract(request(options)),
              listed.isEmpty() ? QStringList() : QStringList{QStringLiteral("  101 131 1 ") + listed});
}

// The function at the end names each test after its case, so a failure shows which row of the
// table it belongs to, not just an index.
INSTANTIATE_TEST_SUITE_P(HandWorked, AchieverRoundsTest, ::testing::ValuesIn(kRoundsCases),
                         [](const ::testing::TestParamInfo<RoundsCase>& info) { return std::string(info.param.name); });

// A second pass can also take a name off the list: 301 missed with 1:01.00 but led off in 58.00,
// and 101 missed the 800 m with 9:10.00 but passed it in 8:50.00 on the way to 1500 m. 302 missed
// in both and stays.
TEST_F(AchieverExtractionTest, ASplitOrAFirstLegThatReachedTheStandardKeepsTheSwimmerOffTheNonAchievers) {
    standard(1, 1, kFree, k100, " 1:00.00");
    standard(1, 1, kFree, QStringLiteral(" 800m"), " 9:00.00");
    const int e100 = event(1, kFree, k100);
    const int relay = event(1, kRelay, QStringLiteral(" 400m"));
    const int e800 = event(1, kFree, QStringLiteral(" 800m"));
    const int e1500 = event(1, kFree, QStringLiteral("1500m"));
    result(e100, 301, " 1:01.00 ");  // reached it leading off the relay
    result(e100, 302, " 1:02.00 ");  // missed it in both
    result(relay, 11, " 3:50.00 ", 0, {{"中間記録", "   58.00 "}}, {301, 305, 306, 307});
    result(relay, 12, " 3:58.00 ", 0, {{"中間記録", " 1:01.50 "}}, {302, 308, 309, 310});
    result(e800, 101, " 9:10.00 ");  // reached it in the 1500 m
    result(e1500, 101, "17:00.00 ", 0, {{"中間記録", " 8:50.00 "}});
    QStringList listed = extract(request(nonAchievers()));
    listed.sort();
    // The first leg's split is staged beside the individual time; the readers take the faster.
    EXPECT_EQ(listed, (QStringList{"  302 131 1  1:01.50", "  302 131 1  1:02.00"}));
    // With these passes off, each swim is judged by itself, so 101 and 301 come back and the
    // second row of 302 disappears.
    AchieverOptions judgedAlone = nonAchievers();
    judgedAlone.relayFirst = judgedAlone.split800 = false;
    listed = extract(request(judgedAlone));
    listed.sort();
    EXPECT_EQ(listed, (QStringList{"  101 161 1  9:10.00", "  301 131 1  1:01.00", "  302 131 1  1:02.00"}));
}

// The 3:55.00 of the final takes team 37 off the list together with its legs. That includes 304,
// who swam only in the slower heats: the legs follow the team, not their own rounds. Team 38
// missed its only round and is listed with all four swimmers.
TEST_F(AchieverExtractionTest, ARelayTeamThatReachedTheStandardInOneRoundIsNoNonAchiever) {
    standard(1, 1, kRelay, QStringLiteral(" 400m"), " 4:00.00");
    const int heats = event(1, kRelay, QStringLiteral(" 400m"), QStringLiteral("予選"));
    const int final = event(1, kRelay, QStringLiteral(" 400m"), QStringLiteral("決勝"));
    result(heats, 37, " 4:10.00 ", 0, {}, {301, 302, 303, 304});
    result(final, 37, " 3:55.00 ", 0, {}, {301, 302, 303, 305});
    result(heats, 38, " 4:05.00 ", 0, {}, {311, 312, 313, 314});
    EXPECT_EQ(extract(request(nonAchievers())), (QStringList{"T  38 156 1  4:05.00", "  311 156 1  4:05.00",
                                                             "  312 156 1  4:05.00", "  313 156 1  4:05.00",
                                                             "  314 156 1  4:05.00"}));
}

// ------------------------------------------------------------------ by rank

TEST_F(AchieverExtractionTest, TheRankTakesEqualTimesAtOnePlaceAndStopsAtTheLimit) {
    // Being out of reach, this standard contributes no row, so what is staged comes from the rank
    // alone.
    standard(1, 1, kFree, k100, "   50.00");  // reached by nobody
    const int final = event(1, kFree, k100, QStringLiteral("決勝"));
    result(final, 101, " 1:00.00 ");
    result(final, 102, " 1:00.00 ");
    result(final, 103, " 1:00.50 ");
    result(final, 104, " 1:01.00 ");
    result(final, 105, " 1:00.75 ", 4);  // open: ranked with the normal swims, as the ranking rule takes both
    result(final, 106, "99:99.99 ");      // no time: takes no place
    result(final, 107, "   58.00 ", 2);   // disqualified: takes no place
    result(final, 108, "   57.00 ", 1);   // withdrawn: takes no place
    result(final, 109, "   56.00 ", 3);   // gave up: takes no place
    // 101 and 102 share place 1, so 103 is third and not second: a limit of 3 takes all three, a
    // limit of 2 stops after the tie. The open swim of 1:00.75 is fourth and pushes 104 to fifth.
    QStringList three = extract(request(rank(3)));
    three.sort();
    EXPECT_EQ(three, (QStringList{"  101 131 1  1:00.00", "  102 131 1  1:00.00", "  103 131 1  1:00.50"}));
    QStringList two = extract(request(rank(2)));
    two.sort();
    EXPECT_EQ(two, (QStringList{"  101 131 1  1:00.00", "  102 131 1  1:00.00"}));
    QStringList four = extract(request(rank(4)));
    four.sort();
    EXPECT_EQ(four, (QStringList{"  101 131 1  1:00.00", "  102 131 1  1:00.00", "  103 131 1  1:00.50",
                                 "  105 131 1  1:00.75"}));
    // A limit of 0 gives no places at all.
    EXPECT_TRUE(extract(request(rank(0))).isEmpty());
}

TEST_F(AchieverExtractionTest, TheAutomaticRankReadsTheFinalsAndStagesAFasterValidHeatTime) {
    standard(1, 1, kFree, k100, "   50.00");
    const int heats = event(1, kFree, k100, QStringLiteral("予選"));
    const int final = event(1, kFree, k100, QStringLiteral("決勝"));
    result(heats, 101, "   59.00 ");
    result(heats, 102, "   58.00 ", 2);  // disqualified in the heats: that time does not count
    result(heats, 103, "   57.00 ");     // fastest in the heats, not placed in the final
    result(heats, 104, "   59.50 ", 4);  // open in the heats: a valid time
    result(final, 101, " 1:00.00 ");
    result(final, 102, " 1:00.50 ");
    result(final, 104, " 1:00.60 ");
    result(final, 103, " 1:02.00 ");
    QStringList staged = extract(request(rank(3)));
    staged.sort();
    EXPECT_EQ(staged, (QStringList{"  101 131 1    59.00", "  102 131 1  1:00.50", "  104 131 1    59.50"}));
    // When the heats are chosen, they give the places too, and 103 is first with 57.00.
    QStringList heatRank = extract(request(rank(1, RoundGroup::Heats)));
    EXPECT_EQ(heatRank, QStringList{"  103 131 1    57.00"});
}

// 101 qualifies twice, under 1:00.50 and as first of the final, but is staged once. 102 misses the
// standard and comes in only by second place.
TEST_F(AchieverExtractionTest, ASwimmerStagedByTheStandardIsNotStagedAgainByRank) {
    standard(1, 1, kFree, k100, " 1:00.50");
    const int final = event(1, kFree, k100, QStringLiteral("決勝"));
    result(final, 101, " 1:00.00 ");
    result(final, 102, " 1:01.00 ");
    QStringList staged = extract(request(rank(2)));
    EXPECT_EQ(staged, (QStringList{"  101 131 1  1:00.00", "  102 131 1  1:01.00"}));
}

TEST_F(AchieverExtractionTest, ARankedRelayStagesItsTeamAndLegs) {
    // The blank time rules out any judging by standard, yet the row is needed: it names the event
    // whose results are ranked.
    standard(1, 1, kRelay, QStringLiteral(" 200m"), QVariant());
    const int final = event(1, kRelay, QStringLiteral(" 200m"), QStringLiteral("タイム決勝"));
    result(final, 7, " 1:50.00 ", 0, {}, {71, 72, 73, 74});
    result(final, 8, " 1:52.00 ", 0, {}, {81, 82, 83, 84});
    // The limit counts teams, so one place brings five rows, the team and its four legs, each with
    // the team's time.
    EXPECT_EQ(extract(request(rank(1))), (QStringList{"T   7 146 1  1:50.00", "   71 146 1  1:50.00", "   72 146 1  1:50.00",
                                                       "   73 146 1  1:50.00", "   74 146 1  1:50.00"}));
}

// ------------------------------------------------------------------ classes and keys

TEST_F(AchieverExtractionTest, WithClassesEachClassIsJudgedAgainstItsOwnStandard) {
    // The meet is set to classes here and the option is set below as well; this test turns on
    // both.
    meet.setting(QStringLiteral("クラス分け"), true);
    standard(1, 1, kFree, k100, " 1:00.00", 5);
    standard(1, 1, kFree, k100, " 1:10.00", 12);
    const int e = event(1, kFree, k100);
    // The same 1:05.00 is swum by 101 and 103: it misses the 1:00.00 of class 5 and reaches the
    // 1:10.00 of class 12. Only the class, the last argument of result(), tells them apart.
    result(e, 101, " 1:05.00 ", 0, {}, {}, 5);   // misses class 5's
    result(e, 102, "   59.00 ", 0, {}, {}, 5);
    result(e, 103, " 1:05.00 ", 0, {}, {}, 12);  // reaches class 12's
    AchieverOptions classes;
    classes.classes = true;
    EXPECT_EQ(extract(request(classes)), (QStringList{"  102 131 5    59.00", "  103 13112  1:05.00"}));
}

// Numbers have five places in a staged row, and a team gives the first of them to its "T", so
// teams end at 9999 and swimmers at 99999. Team 12345 is dropped with all its legs. Team 2345 fits
// and is kept, and only its fourth swimmer, 123456, is missing.
TEST_F(AchieverExtractionTest, NumbersTheKeysCannotHoldAreNotedInsteadOfCut) {
    standard(1, 1, kRelay, QStringLiteral(" 400m"), " 4:00.00");
    const int relay = event(1, kRelay, QStringLiteral(" 400m"));
    result(relay, 12345, " 3:50.00 ", 0, {}, {301, 302, 303, 304});
    result(relay, 2345, " 3:51.00 ", 0, {}, {401, 402, 403, 123456});
    EXPECT_EQ(extract(request()), (QStringList{"T2345 156 1  3:51.00", "  401 156 1  3:51.00", "  402 156 1  3:51.00",
                                               "  403 156 1  3:51.00"}));
    // Each number left out gets one note, so the user learns what is missing from the output. The
    // legs of team 12345 are not noted separately.
    EXPECT_EQ(notes(), (QStringList{QStringLiteral("チーム番号 12345 は４桁を超えるため出力できません。"),
                                    QStringLiteral("選手番号 123456 は５桁を超えるため出力できません。")}));
}

}  // namespace
