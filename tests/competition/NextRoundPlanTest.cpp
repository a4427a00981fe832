// The placement rules of finals, semi-finals and riri-offs, from tables. Finisher k of
// the list has number k and a time k seconds above 30; tied finishers share the time of
// the first of their group.
#include <gtest/gtest.h>

#include <QStringList>

#include <vector>

#include "competition/NextRoundPlan.h"

namespace {

// The numbers in these lists are finisher numbers counting from 1, not vector positions;
// finishers() subtracts one and checks no bounds, so each must lie between 1 and count. The tables
// fill the fields by position: {12, {}, {3}} means twelve finishers, no ties and finisher 3
// absent.
struct ListShape {
    int count = 0;
    std::vector<std::vector<int>> ties;  // groups of equal times
    std::vector<int> absent;             // 不参加 ticked
    std::vector<int> untimed;            // listed without a time
};

// Builds the rows in steps whose order matters. Ties are copied while the rows still have their
// times and untimed rows are cleared last, so a finisher in both lists ends without a time, and
// clearing the first of a group does not empty the others.
std::vector<FinisherRow> finishers(const ListShape& shape) {
    std::vector<FinisherRow> rows;
    for (int k = 1; k <= shape.count; ++k) {
        FinisherRow r;
        r.number = k;
        // The seconds are padded to five places, so finisher 8 gets "   38.00", the
        // eight-character form in which the tie time is later compared.
        r.time = QStringLiteral("%1.00").arg(30 + k, 5, 10, QChar(u' ')).rightJustified(8, u' ');
        rows.push_back(r);
    }
    // The first number of a group gives its time to the rest: {8, 9} leaves both rows at 38.00. A
    // group must therefore not be empty.
    for (const auto& group : shape.ties)
        for (int k : group) rows[size_t(k - 1)].time = rows[size_t(group.front() - 1)].time;
    for (int k : shape.absent) rows[size_t(k - 1)].absent = true;
    for (int k : shape.untimed) rows[size_t(k - 1)].time.clear();
    return rows;
}

// Prints a heat as one cell per lane, from lane 1 up. plan.at() gives a position in rows, which is
// turned back into a finisher number; a negative position prints "-", so a closed lane and an
// empty one look alike here.
QString heatText(const NextRoundPlan& plan, const std::vector<FinisherRow>& rows, int heat) {
    QStringList cells;
    for (int lane = 1; lane <= plan.lanes; ++lane) {
        const int i = plan.at(heat, lane);
        cells << (i < 0 ? QStringLiteral("-") : QString::number(rows[size_t(i)].number));
    }
    return cells.join(u' ');
}

// Translates positions into finisher numbers and keeps their order, so the order of the alternates
// is tested too: position 8 prints as 9.
QString numbers(const std::vector<int>& indexes, const std::vector<FinisherRow>& rows) {
    QStringList out;
    for (int i : indexes) out << QString::number(rows[size_t(i)].number);
    return out.join(u' ');
}

// The marks run parallel to the rows, one string for each, empty where there is no tie mark. The
// number goes in front, as in "3:*a 4:*a", which also shows that nobody else is marked.
QString marksText(const NextRoundPlan& plan, const std::vector<FinisherRow>& rows) {
    QStringList out;
    for (size_t i = 0; i < rows.size(); ++i)
        if (!plan.marks[i].isEmpty()) out << QString::number(rows[i].number) + u':' + plan.marks[i];
    return out.join(u' ');
}

// Members are parted by spaces and groups by "|": "8 9|16 17" is two riri-offs of two, not one of
// four.
QString ririOffText(const NextRoundPlan& plan, const std::vector<FinisherRow>& rows) {
    QStringList out;
    for (const RiriOffGroup& g : plan.ririOffs) out << numbers(g.members, rows);
    return out.join(u'|');
}

// The size of heats is itself an expectation: it must equal the number of heats planned. With a B
// final, heat 1 holds places 9 to 16 and heat 2 the fastest eight.
struct FinalCase {
    const char* name;
    LaneLayout layout;
    FinalRounds rounds;
    ListShape list;
    std::vector<const char*> heats;  // heat 1, heat 2
    const char* alternates;
    const char* marks;
    const char* ririOffs;
};

// The second string is the name of the B final; the cases that leave it empty expect a single
// heat.
const FinalRounds kFinalOnly{QStringLiteral("決勝"), QString()};
const FinalRounds kWithB{QStringLiteral("決勝"), QStringLiteral("Ｂ決勝")};
// The round name matters for the alternates: the same twenty finishers give two alternates here
// (17 18), but three (17 18 19) under kWithB.
const FinalRounds kAWithB{QStringLiteral("Ａ決勝"), QStringLiteral("Ｂ決勝")};

// Places go to lanes from the centre out: on eight lanes places 1 to 8 take lanes 4, 5, 3, 6, 2,
// 7, 1, 8, which reads "7 5 3 1 2 4 6 8" from lane 1. An absent finisher is passed over and the
// next ones move up, so without finisher 3 the third place, lane 3, goes to 4.
TEST(FinalPlan, PlacesQualifiersAlternatesMarksAndRiriOffs) {
    const LaneLayout eight = LaneLayout::allUsable(8);
    // A tie gets a mark wherever it falls, but a riri-off only when it straddles the last place of
    // a heat. With 8 and 9 equal on eight lanes, 8 is seated, 9 is the first alternate and both
    // are in the riri-off; 3 and 4 equal are only marked. Letters go by group, *a then *b. A tie
    // of 9 with 10, or of 10 with 11, lengthens the alternates from two to three.
    const std::vector<FinalCase> cases = {
        {"twelve on eight lanes", eight, kFinalOnly, {12}, {"7 5 3 1 2 4 6 8"}, "9 10", "", ""},
        {"twenty with a B final", eight, kWithB, {20}, {"15 13 11 9 10 12 14 16", "7 5 3 1 2 4 6 8"}, "17 18 19", "", ""},
        {"A final with a B final", eight, kAWithB, {20}, {"15 13 11 9 10 12 14 16", "7 5 3 1 2 4 6 8"}, "17 18", "", ""},
        {"B final chosen, one heat enough", eight, kWithB, {8}, {"7 5 3 1 2 4 6 8"}, "", "", ""},
        {"six on eight lanes", eight, kFinalOnly, {6}, {"- 5 3 1 2 4 6 -"}, "", "", ""},
        {"ten lanes", LaneLayout::allUsable(10), kFinalOnly, {12}, {"9 7 5 3 1 2 4 6 8 10"}, "11 12", "", ""},
        {"lanes 1 and 8 closed", LaneLayout::withClosed(8, {1, 8}), kFinalOnly, {9}, {"- 5 3 1 2 4 6 -"}, "7 8", "", ""},
        {"finisher 3 absent", eight, kFinalOnly, {12, {}, {3}}, {"8 6 4 1 2 5 7 9"}, "10 11", "", ""},
        {"tie inside the final", eight, kFinalOnly, {12, {{3, 4}}}, {"7 5 3 1 2 4 6 8"}, "9 10", "3:*a 4:*a", ""},
        {"tie at the cut", eight, kFinalOnly, {12, {{8, 9}}}, {"7 5 3 1 2 4 6 8"}, "9 10", "8:*a 9:*a", "8 9"},
        {"tie across the B final", eight, kWithB, {20, {{8, 9}}}, {"15 13 11 9 10 12 14 16", "7 5 3 1 2 4 6 8"},
         "17 18 19", "8:*a 9:*a", "8 9"},
        {"tie across the B final and at its cut", eight, kWithB, {20, {{8, 9}, {16, 17}}},
         {"15 13 11 9 10 12 14 16", "7 5 3 1 2 4 6 8"}, "17 18 19", "8:*a 9:*a 16:*b 17:*b", "8 9|16 17"},
        {"second and third alternates tied", eight, kFinalOnly, {14, {{10, 11}}}, {"7 5 3 1 2 4 6 8"}, "9 10 11",
         "10:*a 11:*a", ""},
        {"first two alternates tied", eight, kFinalOnly, {14, {{9, 10}}}, {"7 5 3 1 2 4 6 8"}, "9 10 11",
         "9:*a 10:*a", ""},
        {"tie of three across the cut", eight, kFinalOnly, {14, {{7, 8, 9}}}, {"7 5 3 1 2 4 6 8"}, "9 10",
         "7:*a 8:*a 9:*a", "7 8 9"},
        // A group larger than the riri-off's room once was a fixed array.
        {"tie of six across the cut", eight, kFinalOnly, {14, {{5, 6, 7, 8, 9, 10}}}, {"7 5 3 1 2 4 6 8"},
         "9 10 11", "5:*a 6:*a 7:*a 8:*a 9:*a 10:*a", "5 6 7 8 9 10"},
        {"absent inside a run keeps it", eight, kFinalOnly, {12, {{3, 4, 5}}, {4}}, {"8 6 3 1 2 5 7 9"}, "10 11",
         "3:*a 5:*a", ""},
        // Only a result with a time qualifies: a finisher listed without one is neither
        // seeded nor an alternate, nor tied.
        {"no time is never seeded", eight, kFinalOnly, {10, {}, {}, {8, 9}}, {"7 5 3 1 2 4 6 10"}, "", "", ""},
        {"no time listed last", eight, kFinalOnly, {11, {}, {}, {10, 11}}, {"7 5 3 1 2 4 6 8"}, "9", "", ""},
        {"a B final without those", eight, kWithB, {12, {}, {}, {9, 10, 11, 12}}, {"7 5 3 1 2 4 6 8"}, "", "", ""},
        {"every finisher absent", eight, kFinalOnly, {3, {}, {1, 2, 3}}, {"- - - - - - - -"}, "", "", ""},
    };
    for (const FinalCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<FinisherRow> rows = finishers(c.list);
        const NextRoundPlan plan = planFinal(rows, c.layout, c.rounds);
        ASSERT_FALSE(plan.noUsableLane);
        // This stops the test before the loop below, which uses the planned heat count to index
        // the expected heats and would run past their end if the two differed.
        ASSERT_EQ(int(c.heats.size()), plan.heats);
        for (int h = 1; h <= plan.heats; ++h) EXPECT_EQ(QString::fromUtf8(c.heats[size_t(h - 1)]), heatText(plan, rows, h));
        EXPECT_EQ(QString::fromUtf8(c.alternates), numbers(plan.alternates, rows));
        EXPECT_EQ(QString::fromUtf8(c.marks), marksText(plan, rows));
        EXPECT_EQ(QString::fromUtf8(c.ririOffs), ririOffText(plan, rows));
    }
}

// Finisher 9 would have 39.00 alone; the tie gives it the time of finisher 8, and the riri-off
// must carry that text with its padding.
TEST(FinalPlan, RiriOffCarriesTheSharedTime) {
    const std::vector<FinisherRow> rows = finishers({12, {{8, 9}}});
    const NextRoundPlan plan = planFinal(rows, LaneLayout::allUsable(8), kFinalOnly);
    ASSERT_EQ(1u, plan.ririOffs.size());
    EXPECT_EQ(QStringLiteral("   38.00"), plan.ririOffs[0].tieTime);
}

// Five timed finishers are present, so the flag can come only from the lanes. Having nobody to
// seed is a different result: the table above expects an empty heat, with noUsableLane false, when
// every finisher is absent.
TEST(FinalPlan, EveryLaneClosedSeedsNothing) {
    const std::vector<FinisherRow> rows = finishers({5});
    EXPECT_TRUE(planFinal(rows, LaneLayout::withClosed(8, {1, 2, 3, 4, 5, 6, 7, 8}), kFinalOnly).noUsableLane);
    EXPECT_TRUE(planSemiFinal(rows, LaneLayout::withClosed(4, {1, 2, 3, 4})).noUsableLane);
}

// Like FinalCase without the round names, which planSemiFinal() does not take.
struct SemiCase {
    const char* name;
    LaneLayout layout;
    ListShape list;
    std::vector<const char*> heats;
    const char* alternates;
    const char* marks;
    const char* ririOffs;
};

// Places are dealt in turn, the odd ones to heat 2 and the even ones to heat 1, each heat filling
// from the centre: 1 and 2 take lane 4, 3 and 4 lane 5, 5 and 6 lane 3. Six qualifiers on eight
// lanes stay in one heat. With lane 1 closed there are 2 x 7 = 14 places, so 15, 16 and 17 become
// alternates.
TEST(SemiFinalPlan, DealsQualifiersOverTwoHeats) {
    const LaneLayout eight = LaneLayout::allUsable(8);
    const std::vector<SemiCase> cases = {
        {"twenty on eight lanes", eight, {20}, {"14 10 6 2 4 8 12 16", "13 9 5 1 3 7 11 15"}, "17 18 19", "", ""},
        {"six on eight lanes", eight, {6}, {"- 5 3 1 2 4 6 -"}, "", "", ""},
        {"fifteen", eight, {15}, {"14 10 6 2 4 8 12 -", "13 9 5 1 3 7 11 15"}, "", "", ""},
        {"a ticked row", eight, {20, {}, {2}}, {"15 11 7 3 5 9 13 17", "14 10 6 1 4 8 12 16"}, "18 19 20", "", ""},
        {"ticked after the cut", eight, {20, {}, {17, 18}}, {"14 10 6 2 4 8 12 16", "13 9 5 1 3 7 11 15"}, "19 20",
         "", ""},
        // A closed lane is never used: the lane beyond it takes the place.
        {"lane 1 closed", LaneLayout::withClosed(8, {1}), {17}, {"- 10 6 2 4 8 12 14", "- 9 5 1 3 7 11 13"},
         "15 16 17", "", ""},
        {"tie at the cut", eight, {20, {{16, 17}}}, {"14 10 6 2 4 8 12 16", "13 9 5 1 3 7 11 15"}, "17 18 19",
         "16:*a 17:*a", "16 17"},
        {"three at the cut", eight, {20, {{15, 16, 17}}}, {"14 10 6 2 4 8 12 16", "13 9 5 1 3 7 11 15"}, "17 18 19",
         "15:*a 16:*a 17:*a", "15 16 17"},
        {"ties inside and at the cut", eight, {20, {{3, 4}, {15, 16, 17}}},
         {"14 10 6 2 4 8 12 16", "13 9 5 1 3 7 11 15"}, "17 18 19", "3:*a 4:*a 15:*b 16:*b 17:*b", "15 16 17"},
        {"tie among alternates", eight, {20, {{17, 18}}}, {"14 10 6 2 4 8 12 16", "13 9 5 1 3 7 11 15"}, "17 18 19",
         "17:*a 18:*a", ""},
        {"row 1 ticked is never compared", eight, {6, {{1, 2}}, {1}}, {"- 6 4 2 3 5 - -"}, "", "", ""},
        {"no time is never seeded", eight, {18, {}, {}, {16, 17}}, {"14 10 6 2 4 8 12 18", "13 9 5 1 3 7 11 15"},
         "", "", ""},
        {"no time listed last", eight, {8, {}, {}, {7, 8}}, {"- 5 3 1 2 4 6 -"}, "", "", ""},
        {"every row ticked", eight, {3, {}, {1, 2, 3}}, {"- - - - - - - -"}, "", "", ""},
    };
    for (const SemiCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<FinisherRow> rows = finishers(c.list);
        const NextRoundPlan plan = planSemiFinal(rows, c.layout);
        ASSERT_EQ(int(c.heats.size()), plan.heats);
        for (int h = 1; h <= plan.heats; ++h) EXPECT_EQ(QString::fromUtf8(c.heats[size_t(h - 1)]), heatText(plan, rows, h));
        EXPECT_EQ(QString::fromUtf8(c.alternates), numbers(plan.alternates, rows));
        EXPECT_EQ(QString::fromUtf8(c.marks), marksText(plan, rows));
        EXPECT_EQ(QString::fromUtf8(c.ririOffs), ririOffText(plan, rows));
    }
}

// The input is a count of members, not their rows. laneOf gives the lanes in member order, and
// leftOut holds member positions from 0: with lanes 3 to 6 usable, the fifth of five members is
// left out as 4.
TEST(RiriOffSeats, MembersTakeTheUsableLanesCentreOut) {
    struct Case {
        const char* name;
        LaneLayout layout;
        int members;
        std::vector<int> lanes;
        std::vector<int> leftOut;
    };
    // A closed lane is skipped without moving the centre: with lane 4 closed, the order 4, 5, 3, 6
    // becomes 5, 3, 6.
    const std::vector<Case> cases = {
        {"two on eight", LaneLayout::allUsable(8), 2, {4, 5}, {}},
        {"three with lane 4 closed", LaneLayout::withClosed(8, {4}), 3, {5, 3, 6}, {}},
        {"five on four usable lanes", LaneLayout::withClosed(8, {1, 2, 7, 8}), 5, {4, 5, 3, 6}, {4}},
        {"ten lanes", LaneLayout::allUsable(10), 3, {5, 6, 4}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RiriOffSeats seats = seatRiriOff(c.members, c.layout);
        EXPECT_EQ(c.lanes, seats.laneOf);
        EXPECT_EQ(c.leftOut, seats.leftOut);
    }
}

// The class number is the part before the colon; an empty class text reads as class 0.
TEST(FinisherRowTest, ClassNumberComesFromTheClassColumn) {
    FinisherRow r;
    EXPECT_EQ(0, r.classNo());
    r.classText = QStringLiteral("3:小学生");
    EXPECT_EQ(3, r.classNo());
}

}  // namespace
