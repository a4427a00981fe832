// The races of the timing unit and their heats, alone: which race each record received
// joins, and what a heat does with a waiting record (takes it without a word, or asks,
// naming the heat it belongs to and how many of its records wait).
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "online/TimingRaces.h"
#include "online/TimingRecord.h"

namespace {

constexpr RaceHeat k11{1, 1};
constexpr RaceHeat k12{1, 2};
constexpr RaceHeat k31{3, 1};

QString frame(const QString& fourteen) { return QChar(0x02) + fourteen + QChar(0x03); }

// A record received: a reset of the unit's timer or data, and the heat the intake
// showed then (none: the intake was closed).
struct Received {
    bool reset = false;
    std::optional<RaceHeat> shown;
};
constexpr Received data(std::optional<RaceHeat> shown = std::nullopt) { return {false, shown}; }
constexpr Received reset(std::optional<RaceHeat> shown = std::nullopt) { return {true, shown}; }

// What a heat does with a waiting record.
struct Expected {
    int record = 0;  // the record's place in `received`, from 1
    RaceHeat at;     // the heat shown
    bool ask = false;
    RaceHeat heat{};  // asking: the heat named
    int waiting = 0;  // asking: how many wait
};

struct Case {
    const char* name;
    std::vector<Received> received;
    // Records taken (they leave the queue) by a heat, in this order, after everything was
    // received; then the races given on the operator's Yes (a record of the race, the heat).
    std::vector<std::pair<int, RaceHeat>> taken;
    std::vector<std::pair<int, RaceHeat>> given;
    std::vector<qint64> races;  // the race each record joined
    std::vector<Expected> verdicts;
};

const Case kCases[] = {
    {"before any reset: the heat shown when its first record came",
     {data(k11), data(k12), data()},
     {},
     {},
     {1, 1, 1},
     {{3, k11, false}, {3, k12, true, k11, 3}, {1, k31, true, k11, 3}}},
    {"before any reset, no heat shown: the heat that takes its first record",
     {data(), data(k11)},
     {{1, k12}},
     {},
     {1, 1},
     {{2, k12, false}, {2, k11, true, k12, 1}}},
    {"a reset begins the next race, which no heat has until one takes the reset",
     {data(k11), reset(k11), data(k11), data(k11)},
     {{1, k11}},
     {},
     {1, 2, 2, 2},
     {{2, k11, false}, {2, k12, false}, {3, k12, false}}},
    {"the race is the heat's that took its reset: moving on changes nothing (F9)",
     {reset(k11), data(k11), data(k11), data(k12), data(k12)},
     {{1, k11}, {2, k11}, {3, k11}},
     {},
     {1, 1, 1, 1, 1},
     {{4, k12, true, k11, 2}, {5, k11, false}}},
    {"a reset waiting at closing: the next race is the heat's that takes the reset",
     {reset(k11), data(k11), reset(k11), data(), data(k11)},
     {{1, k11}, {2, k11}, {3, k12}},
     {},
     {1, 1, 2, 2, 2},
     {{4, k12, false}, {4, k11, true, k12, 2}, {5, k11, true, k12, 2}}},
    {"the operator's Yes makes the race the asking heat's",
     {reset(k11), data(k11), data(k12), data(k12)},
     {{1, k11}, {2, k11}},
     {{3, k12}},
     {1, 1, 1, 1},
     {{4, k12, false}, {4, k11, true, k12, 2}}},
    {"each reset its own race",
     {reset(k11), data(k11), reset(k11), data(k12), reset(), data()},
     {{1, k11}, {3, k12}, {5, k31}},
     {},
     {1, 1, 2, 2, 3, 3},
     {{2, k12, true, k11, 1}, {4, k11, true, k12, 1}, {6, k12, true, k31, 1}, {6, k31, false}}},
};

TEST(TimingRacesTest, EachRecordIsItsRacesAndItsRaceIsOneHeats) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TimingRaces races;
        std::deque<TimingQueue::Item> queue;
        std::vector<qint64> joined;
        for (const Received& r : c.received) {
            const TimingRecord record =
                parseTimingRecord(frame(r.reset ? QStringLiteral(" R41  9:99.99G") : QStringLiteral("  41  1:02.34G")));
            const qint64 race = races.receive(record.isReset(), r.shown);
            joined.push_back(race);
            queue.push_back({qint64(queue.size() + 1), record, race});
        }
        EXPECT_EQ(joined, c.races);
        const auto item = [&](int record) { return c.races.at(size_t(record - 1)); };
        const auto leave = [&](int record) {
            std::erase_if(queue, [record](const TimingQueue::Item& i) { return i.id == record; });
        };
        for (const auto& [record, heat] : c.taken) {
            // A heat takes only what it may take without a word.
            EXPECT_FALSE(races.verdict(item(record), heat, queue).ask) << "record " << record;
            races.taken(item(record), heat);
            leave(record);
        }
        for (const auto& [record, heat] : c.given) races.giveTo(item(record), heat);
        for (const Expected& e : c.verdicts) {
            const TimingRaces::Verdict v = races.verdict(item(e.record), e.at, queue);
            EXPECT_EQ(v.ask, e.ask) << "record " << e.record << " at " << e.at.eventNo << "-" << e.at.heat;
            if (!e.ask) {
                continue;
            }
            EXPECT_EQ(v.heat, e.heat) << "record " << e.record;
            EXPECT_EQ(v.waiting, e.waiting) << "record " << e.record;
        }
    }
}

// A race's heat changes only where no heat had it, or on the operator's Yes; what the
// changes say is what the journal keeps.
TEST(TimingRacesTest, ARacesHeatChangesOnlyWhenTakenFirstOrGiven) {
    TimingRaces races;
    const qint64 first = races.receive(true, k11);
    EXPECT_EQ(races.race(first)->heat, std::nullopt);
    EXPECT_TRUE(races.race(first)->fromReset);
    EXPECT_TRUE(races.taken(first, k11));
    EXPECT_FALSE(races.taken(first, k12));  // taken already: still 1-1's
    EXPECT_TRUE(races.belongsTo(first, k11));
    EXPECT_FALSE(races.belongsTo(first, k12));
    EXPECT_FALSE(races.giveTo(first, k11));
    EXPECT_TRUE(races.giveTo(first, k12));
    EXPECT_TRUE(races.belongsTo(first, k12));
    // A record of no race (0) or of a race not known: every heat takes it.
    EXPECT_FALSE(races.verdict(0, k11, {}).ask);
    EXPECT_FALSE(races.verdict(99, k11, {}).ask);
    EXPECT_FALSE(races.taken(0, k11));
    EXPECT_FALSE(races.belongsTo(0, k11));
}

// Started again after a crash, with the races the journal kept: the race going on goes
// on, each race keeps its heat, and the next reset begins the race after the last.
TEST(TimingRacesTest, RestoredRacesGoOnAsTheyWere) {
    TimingRaces races;
    races.restore({{4, true, k12}, {2, true, k11}, {5, true, std::nullopt}});
    EXPECT_EQ(races.current(), 5);
    EXPECT_EQ(races.receive(false, k31), 5);  // no reset since: the race going on
    EXPECT_EQ(races.race(5)->heat, std::nullopt);
    EXPECT_TRUE(races.belongsTo(2, k11));
    EXPECT_TRUE(races.belongsTo(4, k12));
    std::deque<TimingQueue::Item> queue{{7, parseTimingRecord(frame(QStringLiteral("  31  1:02.34G"))), 2},
                                        {8, parseTimingRecord(frame(QStringLiteral("  41  1:02.94G"))), 2}};
    const TimingRaces::Verdict v = races.verdict(2, k12, queue);
    EXPECT_TRUE(v.ask);
    EXPECT_EQ(v.heat, k11);
    EXPECT_EQ(v.waiting, 2);
    EXPECT_EQ(races.receive(true, k31), 6);
    EXPECT_EQ(races.current(), 6);
    // Nothing kept: the first record begins race 1.
    TimingRaces fresh;
    fresh.restore({});
    EXPECT_EQ(fresh.receive(false, std::nullopt), 1);
    EXPECT_FALSE(fresh.race(1)->fromReset);
}

}  // namespace
