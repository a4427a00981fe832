/*
 * Checks how the results of one event turn into points per unit, using rows and rules built in
 * memory. A test fills a PointEventRules, passes it to PointCalculation with a function that names
 * the unit of each result, and calls run. The outcome holds one row per scoring unit, or a refusal
 * text and no rows. Points are whole numbers in tenths throughout, so 100 stands for 10.0. The
 * smaller rules for sharing places, reading times and skipping results are also tested directly,
 * outside a run.
 */
#include <gtest/gtest.h>

#include "points/PointCalculation.h"

namespace {

// The index is the place minus 1, and the values are tenths: 10.0, 6.0, 4.0 and 3.0. The empty
// braces set the other places to 0, so fifth place and below are worth nothing.
PointTable table10643() {
    PointTable t{};
    t[0] = 100;
    t[1] = 60;
    t[2] = 40;
    t[3] = 30;
    return t;
}

// Gives every place a value of its own, down to 10 (1.0) at place 20, so that the tests can see
// where the table ends.
PointTable descending20() {
    PointTable t{};
    for (int k = 0; k < kPointPlaces; ++k) t[size_t(k)] = (kPointPlaces - k) * 10;  // 20.0 .. 1.0
    return t;
}

// A result whose unit is its swimmer number as a member body.
PointResultRow result(qint32 number, const QString& goal, qint16 heat = 1, qint16 lane = 1) {
    PointResultRow r;
    r.number = number;
    r.goal = goal;
    r.heat = heat;
    r.lane = lane;
    // Sex 1 suits most of the tests; those about sex, class or display group change the returned
    // row afterwards.
    r.sex = 1;
    return r;
}

// The remainder keeps the number within the two digits of a member body. The numbers used here
// stay below 100, so each result has a unit equal to its own number.
UnitCode unitOfNumber(const PointResultRow& r) {
    return unitNumberCode(kCountMemberBody, r.number % 100);
}

// Returns nullptr when the unit has no row, which is how the tests show that a result was left
// out. The pointer leads into out.rows, so the outcome must stay alive while it is used.
const PointUnitRow* rowOf(const PointCalcOutcome& out, int unit) {
    // The rows carry the padded code, so the number has to go through the same conversion before
    // the comparison.
    const QString code = unitNumberCode(kCountMemberBody, unit).code;
    for (const PointUnitRow& r : out.rows)
        if (r.unit == code) return &r;
    return nullptr;
}

}  // namespace

// A tie of n results covers the places from place to place + n - 1. Three tied for first cover 100
// + 60 + 40 = 200; a third of that is 66.67, giving 66 when truncated and 67 when rounded, while
// the same-points rule gives each the full 100. Two tied for second get (60 + 40) / 2 = 50.
TEST(PointCalculation, PlaceShareFollowsTheTieRule) {
    struct Case {
        qint16 rule;
        int place, n;
        qint64 expected;
    } cases[] = {
        {kTieSamePoints, 1, 3, 100}, {kTieSplitFloor, 1, 3, 66}, {kTieSplitRound, 1, 3, 67},
        {kTieSplitRound, 4, 1, 30},  {kTieSplitFloor, 2, 2, 50}, {kTieSplitRound, 9, 2, 0},
        {7, 1, 3, 67},  // an unknown rule splits and rounds
    };
    for (const Case& c : cases)
        EXPECT_EQ(PointCalculation::placeShare(table10643(), c.rule, c.place, c.n), c.expected)
            << "rule " << c.rule << " place " << c.place << " n " << c.n;

    PointTable t = descending20();
    // Three tied at place 20: places 21 and 22 are worth nothing.
    EXPECT_EQ(PointCalculation::placeShare(t, kTieSplitFloor, 20, 3), 3);
    // Only place 20 adds anything, so the share is 10 / 3 = 3.33, and rounding gives the same 3 as
    // truncating.
    EXPECT_EQ(PointCalculation::placeShare(t, kTieSplitRound, 20, 3), 3);
}

// The key is the time in hundredths of a second: 1:02.34 is 6000 + 234 = 6234. A plus sign in the
// last position reads as 0, so 59.9+ and 59.90 get equal keys and can tie. The no-time mark,
// blanks, a null string and unreadable text give no key at all, not a key of 0 that would rank
// first.
TEST(PointCalculation, TimeKeyTreatsNoTimeAndMarks) {
    EXPECT_EQ(PointCalculation::timeKey(QStringLiteral(" 1:02.34")), 6234);
    EXPECT_EQ(PointCalculation::timeKey(QStringLiteral("   59.9+")), 5990);
    EXPECT_EQ(PointCalculation::timeKey(QStringLiteral("   59.90")), 5990);
    EXPECT_FALSE(PointCalculation::timeKey(QStringLiteral("99:99.99")));
    EXPECT_FALSE(PointCalculation::timeKey(QStringLiteral("        ")));
    EXPECT_FALSE(PointCalculation::timeKey(QString()));
    EXPECT_FALSE(PointCalculation::timeKey(QStringLiteral("abc")));
}

TEST(PointCalculation, SkipRules) {
    struct Case {
        const char* what;
        PointResultRow row;
        bool relay;
        bool counted;
    };
    PointResultRow good = result(1, QStringLiteral("   30.00"));
    // Changes a copy, so each case differs from the good row in one field and a failure points to
    // one rule.
    auto with = [&](auto change) {
        PointResultRow r = good;
        change(r);
        return r;
    };
    const Case cases[] = {
        {"normal", good, false, true},
        {"disqualified", with([](auto& r) { r.status = 2; }), false, false},
        {"no time", with([](auto& r) { r.goal = QStringLiteral("99:99.99"); }), false, false},
        {"blank time", with([](auto& r) { r.goal = QStringLiteral("        "); }), false, false},
        {"alternate lane", with([](auto& r) { r.lane = 11; }), false, false},
        {"empty lane", with([](auto& r) { r.number = 0; }), false, false},
        {"relay excluded", with([](auto& r) { r.excluded = true; }), true, false},
        {"excluded flag ignored for individuals", with([](auto& r) { r.excluded = true; }), false, true},
    };
    for (const Case& c : cases) EXPECT_EQ(PointCalculation::counted(c.row, c.relay), c.counted) << c.what;
}

// Three results tied for first use up places 1 to 3, and the next one is fourth with 3.0 points
// under each tie rule. The tie rule changes only what the tied results receive.
TEST(PointCalculation, TiesShareAPlaceAndTheNextTakesThePlaceAfterThem) {
    PointEventRules rules;
    rules.table = table10643();
    struct Case {
        qint16 rule;
        qint64 tied, fourth;
    } cases[] = {{kTieSamePoints, 100, 30}, {kTieSplitFloor, 66, 30}, {kTieSplitRound, 67, 30}};
    for (const Case& c : cases) {
        rules.tieRule = c.rule;
        PointCalculation calc(rules, unitOfNumber);
        // The tie spans two heats and includes a time with a plus sign, so ranking must go by the
        // time key, not by heat or by the text.
        const std::vector<PointResultRow> rows{result(1, QStringLiteral("   30.00"), 1, 1),
                                               result(2, QStringLiteral("   30.0+"), 1, 2),
                                               result(3, QStringLiteral("   30.00"), 2, 1),
                                               result(4, QStringLiteral("   31.00"), 2, 2)};
        const PointCalcOutcome out = calc.run(rows);
        ASSERT_EQ(out.rows.size(), 4u);
        for (int unit = 1; unit <= 3; ++unit) {
            EXPECT_EQ(rowOf(out, unit)->points, c.tied) << "rule " << c.rule;
            // Each tied result counts as a full first place even when its points were split;
            // counts[0] holds first places.
            EXPECT_EQ(rowOf(out, unit)->counts[0], 1);
        }
        EXPECT_EQ(rowOf(out, 4)->points, c.fourth);
        EXPECT_EQ(rowOf(out, 4)->counts[3], 1);
    }
}

// The 19 different times from 21.00 to 39.00 fill places 1 to 19. A tie that begins at place 20 is
// still scored as a whole, but the result after it is 23rd and gets nothing.
TEST(PointCalculation, RankingStopsAfterPlaceTwenty) {
    PointEventRules rules;
    rules.table = descending20();
    rules.tieRule = kTieSplitFloor;
    PointCalculation calc(rules, unitOfNumber);
    std::vector<PointResultRow> rows;
    for (int i = 1; i <= 19; ++i) rows.push_back(result(i, QStringLiteral("   %1.00").arg(20 + i)));
    // Three tied at place 20, then one more that would be 23rd.
    for (int i = 20; i <= 22; ++i) rows.push_back(result(i, QStringLiteral("   50.00"), 3, qint16(i - 19)));
    rows.push_back(result(23, QStringLiteral("   55.00")));
    const PointCalcOutcome out = calc.run(rows);
    EXPECT_EQ(rowOf(out, 1)->points, 200);
    for (int unit = 20; unit <= 22; ++unit) {
        ASSERT_NE(rowOf(out, unit), nullptr);
        EXPECT_EQ(rowOf(out, unit)->points, 3);  // 1.0 split three ways, truncated
        EXPECT_EQ(rowOf(out, unit)->placings, 1);
        // The array has room for places 1 to 10 only, so a 20th place shows up in placings and
        // nowhere else.
        EXPECT_EQ(rowOf(out, unit)->counts, (std::array<qint32, 10>{}));
    }
    // There is no row at all, as opposed to a row with 0 points.
    EXPECT_EQ(rowOf(out, 23), nullptr);
}

// The 20.00 is the fastest time, but its display value of 7 puts it behind the two timed results
// of the normal group, so it comes third with 40. The entry without a time takes no place, so the
// 30.00 is first although it stands last in the list.
TEST(PointCalculation, NoTimeNeverScoresAndDisplayGroupsRankInOrder) {
    PointEventRules rules;
    rules.table = table10643();
    PointCalculation calc(rules, unitOfNumber);
    PointResultRow open = result(3, QStringLiteral("   20.00"));
    open.display = 7;  // ranked after the results shown normally
    const std::vector<PointResultRow> rows{result(1, QStringLiteral("99:99.99")), result(2, QStringLiteral("   31.00")),
                                           open, result(4, QStringLiteral("   30.00"))};
    const PointCalcOutcome out = calc.run(rows);
    EXPECT_EQ(rowOf(out, 1), nullptr);
    EXPECT_EQ(rowOf(out, 4)->points, 100);
    EXPECT_EQ(rowOf(out, 2)->points, 60);
    EXPECT_EQ(rowOf(out, 3)->points, 40);
}

// The swimmer without a unit is second and uses up the 60 points, which go to nobody. Unit 13
// therefore gets 100 + 40 = 140 for first and third; closing the gap would have given it 160.
TEST(PointCalculation, OneUnitSumsItsPlacesAndABlankUnitTakesAPlaceWithoutARow) {
    PointEventRules rules;
    rules.table = table10643();
    PointCalculation calc(rules, [](const PointResultRow& r) {
        if (r.number == 9) return UnitCode{};  // no unit
        return unitNumberCode(kCountMemberBody, 13);
    });
    const std::vector<PointResultRow> rows{result(1, QStringLiteral("   30.00")), result(9, QStringLiteral("   31.00")),
                                           result(2, QStringLiteral("   32.00"))};
    const PointCalcOutcome out = calc.run(rows);
    ASSERT_EQ(out.rows.size(), 1u);
    EXPECT_EQ(out.rows[0].points, 140);  // places 1 and 3
    EXPECT_EQ(out.rows[0].placings, 2);
    EXPECT_EQ(out.rows[0].counts[0], 1);
    EXPECT_EQ(out.rows[0].counts[1], 0);
    EXPECT_EQ(out.rows[0].counts[2], 1);
}

// With p4Relay one relay placing counts as four, both in placings and in the count for its place;
// without it, as one.
TEST(PointCalculation, RelayPlacingsCountFourWithTheOption) {
    for (bool p4 : {false, true}) {
        PointEventRules rules;
        rules.table = table10643();
        rules.relay = true;
        rules.p4Relay = p4;
        PointCalculation calc(rules, unitOfNumber);
        const PointCalcOutcome out =
            calc.run({result(1, QStringLiteral(" 2:00.00")), result(2, QStringLiteral(" 2:01.00"))});
        const PointUnitRow* second = rowOf(out, 2);
        EXPECT_EQ(second->placings, p4 ? 4 : 1);
        EXPECT_EQ(second->counts[1], p4 ? 4 : 1);
        // In a relay event, everything the unit earned is also reported as relay points.
        EXPECT_EQ(second->relayPoints, second->points);
    }
}

// All four results have the same time, so ranking them together would make them tie. Each full 100
// shows that classes 1 to 3 were ranked separately. The unit is 10 plus the class, so unit 10 is
// the one of class 0.
TEST(PointCalculation, ClassesRankApartAndClassZeroIsLeftOut) {
    PointEventRules rules;
    rules.table = table10643();
    rules.classMixing = true;
    rules.maxClass = 3;
    PointCalculation calc(rules, unitOfNumber);
    std::vector<PointResultRow> rows;
    for (qint16 c = 0; c <= 3; ++c) {
        PointResultRow r = result(10 + c, QStringLiteral("   40.00"));
        r.classNo = c;
        rows.push_back(r);
    }
    const PointCalcOutcome out = calc.run(rows);
    ASSERT_EQ(out.rows.size(), 3u);
    for (qint16 c = 1; c <= 3; ++c) {
        EXPECT_EQ(rowOf(out, 10 + c)->classNo, c);
        EXPECT_EQ(rowOf(out, 10 + c)->points, 100);  // each first in its class
    }
    EXPECT_EQ(rowOf(out, 10), nullptr);
}

// Each run ranks only the results of the sex it is given. The mixed team has the fastest time,
// 29.00, yet takes no place in either run, so the man and the woman both get 100 as first.
// unscoredMixedEntrants reports the team that was passed over.
TEST(PointCalculation, MixedEventsRunPerSexAndMixedEntrantsAreCounted) {
    PointEventRules rules;
    rules.table = table10643();
    rules.eventSex = 3;
    PointCalculation calc(rules, unitOfNumber);
    PointResultRow man = result(1, QStringLiteral("   30.00"));
    PointResultRow woman = result(2, QStringLiteral("   31.00"));
    woman.sex = 2;
    PointResultRow mixedTeam = result(3, QStringLiteral("   29.00"));
    mixedTeam.sex = 3;
    const std::vector<PointResultRow> rows{man, woman, mixedTeam};
    const PointCalcOutcome men = calc.run(rows, 1);
    const PointCalcOutcome women = calc.run(rows, 2);
    ASSERT_EQ(men.rows.size(), 1u);
    ASSERT_EQ(women.rows.size(), 1u);
    EXPECT_EQ(men.rows[0].sex, QStringLiteral("1"));
    EXPECT_EQ(men.rows[0].points, 100);
    EXPECT_EQ(women.rows[0].sex, QStringLiteral("2"));
    EXPECT_EQ(women.rows[0].points, 100);
    EXPECT_EQ(PointCalculation::unscoredMixedEntrants(rows, false), 1);
    // An event of one sex writes its own sex, any other "0".
    rules.eventSex = 2;
    // The man's own sex is 1, so the 2 can only come from the event.
    EXPECT_EQ(PointCalculation(rules, unitOfNumber).run({man}).rows[0].sex, QStringLiteral("2"));
    rules.eventSex = 0;
    EXPECT_EQ(PointCalculation(rules, unitOfNumber).run({man}).rows[0].sex, QStringLiteral("0"));
}

TEST(PointCalculation, RefusesAUnitThatDoesNotFitAndPointsAboveTheLimit) {
    PointEventRules rules;
    rules.table = table10643();
    // A member body has two digits, so 123 does not fit. The whole event is refused, because a
    // shortened code could credit another body.
    PointCalculation wide(rules, [](const PointResultRow&) { return unitNumberCode(kCountMemberBody, 123); });
    const PointCalcOutcome refused = wide.run({result(1, QStringLiteral("   30.00"))});
    EXPECT_TRUE(refused.rows.empty());
    EXPECT_EQ(refused.refusal, QStringLiteral("計算対象ｺｰﾄﾞが桁数を超えています。（加盟団体番号 123）\r\n"
                                              "この競技のポイント計算は中止します。"));

    // Ten results would still fit, with 9999.0 in total; the eleventh brings it to 10998.9.
    rules.table.fill(9999);  // 999.9 each: eleven results of one unit pass 9999.9
    PointCalculation one(rules, [](const PointResultRow&) { return unitNumberCode(kCountMemberBody, 5); });
    std::vector<PointResultRow> rows;
    for (int i = 1; i <= 11; ++i) rows.push_back(result(i, QStringLiteral("   %1.00").arg(20 + i)));
    const PointCalcOutcome tooMany = one.run(rows);
    EXPECT_TRUE(tooMany.rows.empty());
    // The message shows the unit without its padding.
    EXPECT_TRUE(tooMany.refusal.startsWith(QStringLiteral("ポイントが9999.9を超えます。（5）")));
}
