#pragma once
// The races of the timing unit and the heats they belong to: which heat of the intake
// may write a timing record, and which must ask first.
//
// The records between two resets of the unit's timer are one race. A race belongs to
// one heat: the heat that took its reset; a race begun without a reset belongs to the
// heat the intake showed when its first record came, or, when none showed, to the heat
// that takes its first record. A record is written only into its race's heat: that heat
// takes it without a word; any other heat asks first, naming the race's heat and how
// many of its records wait, and the race becomes the heat of the operator's Yes. Moving
// from heat to heat (F8, F9, F10, closing) changes nothing here.
//
// Every record is tagged with its race as it is received, and the races with their heats
// are kept on disk with the records (the receive journal), so that a terminal started
// again after a crash still knows whose each waiting record is. This class decides and
// remembers; the online bar keeps what it remembers in the journal.
#include <QtGlobal>

#include <deque>
#include <map>
#include <optional>
#include <vector>

#include "online/TimingQueue.h"

// A heat of the programme: event number and heat.
struct RaceHeat {
    int eventNo = 0;
    int heat = 0;
    friend bool operator==(const RaceHeat&, const RaceHeat&) = default;
};

class TimingRaces {
public:
    struct Race {
        qint64 number = 0;       // counted from 1 in the order the races came
        bool fromReset = false;  // begun with a reset of the unit's timer
        std::optional<RaceHeat> heat;  // the heat it belongs to; none yet
    };

    // What a heat does with a waiting record.
    struct Verdict {
        bool ask = false;       // false: the heat takes it without a word
        RaceHeat heat;          // asking: the heat the record belongs to
        int waiting = 0;        // asking: how many records of its race wait
    };

    // The races as they were kept, in any order; the one of the highest number is the race
    // going on: what the unit sends before its next reset joins it.
    void restore(const std::vector<Race>& races);

    // A record received: the number of the race it joins (a reset begins the next race).
    // `shown`: the heat the intake shows now, none when it is closed.
    qint64 receive(bool reset, const std::optional<RaceHeat>& shown);

    // The race, nullptr for a number it does not know (0: a record of no race).
    const Race* race(qint64 number) const;
    // The race going on (0 before the first record).
    qint64 current() const { return m_current; }

    // What heat `heat` does with a record of race `race`, waiting in `queue`.
    Verdict verdict(qint64 race, const RaceHeat& heat, const std::deque<TimingQueue::Item>& queue) const;
    // True when the race is heat `heat`'s: it takes the race's records before it leaves.
    bool belongsTo(qint64 race, const RaceHeat& heat) const;
    // Heat `heat` has taken a record of the race: a race without a heat becomes its own.
    // True when the race's heat changed.
    bool taken(qint64 race, const RaceHeat& heat);
    // The operator answered Yes on heat `heat`: the race becomes its own. True when the
    // race's heat changed.
    bool giveTo(qint64 race, const RaceHeat& heat);

private:
    Race* find(qint64 number);

    std::map<qint64, Race> m_races;
    qint64 m_current = 0;
};
