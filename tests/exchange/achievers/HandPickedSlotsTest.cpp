// The special-slot swimmers and teams: staged with the events and times of their own
// entries whatever their results, marked special, before any achiever.
#include "AchieverTestSupport.h"

namespace {

// Picks swimmers and teams by number, extracts without writing to the work table, and compares the
// staged rows as short texts together with the notes on picks that gave no row or too many. In
// those texts the group after the number is sex, distance, stroke and a class two characters wide:
// "131 1" is sex 1, 100 m, freestyle, class 1. Except in the last case there are no standards or
// results, so the rows come from the entries alone.
const QString kFree = QStringLiteral("自由形");
const QString k100 = QStringLiteral(" 100m");

class HandPickedSlotsTest : public AchieverTest {
protected:
    // Leaves the options at their defaults, which means a meet without classes; a case that needs
    // classes sets them on the returned request.
    AchieverRequest picks(QList<qint32> swimmers, QList<qint32> teams = {}) const {
        AchieverRequest r;
        r.specialSwimmers = swimmers;
        r.specialTeams = teams;
        return r;
    }
};

TEST_F(HandPickedSlotsTest, NothingPickedStagesNothing) {
    // The swimmer has an entry that could be staged, so the empty result comes from the empty pick
    // list.
    meet.addSwimmer({.number = 7}).addEntry({.swimmer = 7, .entryTime = " 1:00.00 "});
    EXPECT_TRUE(extract(picks({})).isEmpty());
    EXPECT_TRUE(notes().isEmpty());
}

TEST_F(HandPickedSlotsTest, ASwimmerStagesEveryEntryWithItsTimeWithdrawnAndOpenOnesIncluded) {
    meet.addSwimmer({.number = 7, .sex = 2})
        .addEntry({.swimmer = 7, .stroke = QStringLiteral("背泳ぎ"), .distance = QStringLiteral("  50m"),
                   .entryTime = "   35.2# "})
        .addEntry({.swimmer = 7, .stroke = kFree, .distance = QStringLiteral("1500m"), .entryTime = QVariant(),
                   .extra = {{"不参加", true}}})
        .addEntry({.swimmer = 7, .stroke = QStringLiteral("個人メドレー"), .distance = QStringLiteral(" 200m"),
                   .entryTime = "        ", .extra = {{"オープン", true}}});
    // The # of the entry time is staged as +, and a null or blank time becomes 99:99.99. The open
    // medley keeps its place after the backstroke, while the withdrawn 1500 m freestyle goes last
    // although freestyle otherwise precedes both.
    EXPECT_EQ(extract(picks({7})), (QStringList{"    7 222 1    35.2+ 特", "    7 245 1 99:99.99 特",
                                                "    7 271 1 99:99.99 特"}));
}

TEST_F(HandPickedSlotsTest, ASwimmerOfTwelveEntriesStagesTenTakenPartInFirstInEventOrder) {
    meet.addSwimmer({.number = 9});
    const char* distances[] = {"  25m", "  50m", " 100m", " 200m", " 400m", " 800m", "1500m"};
    const QString strokes[] = {kFree, QStringLiteral("背泳ぎ")};
    // Counts entries over both strokes: 1 to 7 are the freestyle distances, 8 to 12 backstroke
    // from 25 m to 400 m.
    int n = 0;
    for (const QString& stroke : strokes)
        for (const char* distance : distances) {
            if (++n > 12) break;
            // The first two are withdrawn: they come last and are the ones left out.
            meet.addEntry({.swimmer = 9, .stroke = stroke, .distance = QString::fromLatin1(distance),
                           .entryTime = " 1:00.00 ", .extra = {{"不参加", n <= 2}}});
        }
    const QStringList staged = extract(picks({9}));
    ASSERT_EQ(staged.size(), 10);
    // Event order is stroke first, then distance. With freestyle 25 m and 50 m withdrawn, the ten
    // rows start at freestyle 100 m (131) and end at backstroke 400 m (152).
    EXPECT_EQ(staged.first(), QStringLiteral("    9 131 1  1:00.00 特"));
    EXPECT_EQ(staged.last(), QStringLiteral("    9 152 1  1:00.00 特"));  // backstroke 400 m
    EXPECT_FALSE(staged.contains(QStringLiteral("    9 111 1  1:00.00 特")));  // withdrawn, left out
    EXPECT_EQ(notes(), QStringList{QStringLiteral("特枠選手 9 はエントリーが10種目を超えるため、超えた分は出力しません。")});
}

TEST_F(HandPickedSlotsTest, ASwimmerWithoutEntriesStagesNothingAndIsNoted) {
    meet.addSwimmer({.number = 8});
    // The swimmer exists but has no entry, so the pick ends as a note and not as an error.
    EXPECT_TRUE(extract(picks({8})).isEmpty());
    EXPECT_EQ(notes(), QStringList{QStringLiteral("特枠選手 8 はエントリーがないため出力しません。")});
}

TEST_F(HandPickedSlotsTest, ClassesAreStagedOnlyInAMeetWithClasses) {
    meet.addSwimmer({.number = 7}).addEntry({.swimmer = 7, .classNo = 5, .entryTime = " 1:00.00 "});
    // Class 5 of the entry is staged as 1 while the classes option is off.
    EXPECT_EQ(extract(picks({7})), QStringList{"    7 131 1  1:00.00 特"});
    AchieverRequest withClasses = picks({7});
    withClasses.options.classes = true;
    EXPECT_EQ(extract(withClasses), QStringList{"    7 131 5  1:00.00 特"});
}

TEST_F(HandPickedSlotsTest, ATeamStagesItsOwnEntryAndADeletedTeamNothing) {
    meet.addTeam({.number = 37, .sex = 3, .stroke = QStringLiteral("メドレーリレー"), .distance = QStringLiteral(" 400m"),
                  .entryTime = " 4:05.00 "});
    // Team 37 gets a key with T in front, which keeps it apart from a swimmer of the same number.
    // Team 38 was never added, so it yields a note and no row.
    EXPECT_EQ(extract(picks({}, {37, 38})), QStringList{"T  37 357 1  4:05.00 特"});
    EXPECT_EQ(notes(), QStringList{QStringLiteral("特枠チーム 38 はチームマスターにないため出力しません。")});
}

TEST_F(HandPickedSlotsTest, AnAchievingSpecialSlotSwimmerKeepsBothRowsAndTheSpecialOneItsEntryTime) {
    standard(1, 1, kFree, k100, " 1:02.00");
    meet.addSwimmer({.number = 7}).addEntry({.swimmer = 7, .entryTime = " 1:05.00 "});
    const int e = event(1, kFree, k100);
    result(e, 7, " 1:01.00 ");
    // The same swimmer and event appear twice: the special row with the entry time 1:05.00, then
    // the achiever row with the result 1:01.00. Neither replaces the other.
    EXPECT_EQ(extract(picks({7})), (QStringList{"    7 131 1  1:05.00 特", "    7 131 1  1:01.00"}));
}

}  // namespace
