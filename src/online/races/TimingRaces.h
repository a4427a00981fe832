#pragma once
// The races of the timing unit and where their records belong.
//
// The records between two resets of the unit's timer are one race. A race belongs to one
// meet and one heat: those the result intake showed when the race's first frame (its
// reset, or its first record) began to arrive; with no intake open, to none until a heat
// takes it. Each record is given its place (meet and heat) as it is received, from its
// race; when the operator gives a race to another heat, or a heat takes a race of none,
// the race's later records go there too. What a record belongs to is decided here, once,
// when it is received: moving from heat to heat (F8, F9, F10, closing) changes nothing.
//
// A race also remembers what it wrote into each cell of its heat, so that a later record
// of the race for a cell that still holds it follows the intake's own rules rather than
// asking whether it may write over a time (RecordGuard), and so that a race its heat let
// in is never offered to another heat for the records the heat kept out.
//
// The receive journal keeps the races with their places, and what each wrote, on disk
// (ReceivedRecords), so that a terminal started again after a crash still knows whose
// each waiting record is and what its race wrote.
#include <QString>
#include <QtGlobal>

#include <map>
#include <optional>
#include <tuple>
#include <vector>

// A heat of the programme: event number and heat.
struct RaceHeat {
    int eventNo = 0;
    int heat = 0;
    friend bool operator==(const RaceHeat&, const RaceHeat&) = default;
    friend auto operator<=>(const RaceHeat&, const RaceHeat&) = default;
};

// Where a record belongs: the meet (its identity, MeetIdentity) and the heat. No meet
// and no heat: none yet.
struct RecordPlace {
    QString meet;
    std::optional<RaceHeat> heat;

    bool none() const { return meet.isEmpty() && !heat; }
    friend bool operator==(const RecordPlace&, const RecordPlace&) = default;
};

class TimingRaces {
public:
    struct Race {
        qint64 number = 0;       // counted from 1 in the order the races came
        bool fromReset = false;  // begun with a reset of the unit's timer
        RecordPlace place;       // where its records go; none yet
        QString meetName;        // its meet as the staff know it ("" for none)
    };

    // What a race wrote into a cell of a heat.
    struct Written {
        qint64 race = 0;
        RaceHeat heat;
        int lane = 0;
        int cell = 0;
        QString value;
    };

    // The races as they were kept, in any order, and what they wrote; the one of the
    // highest number is the race going on: what the unit sends before its next reset
    // joins it.
    void restore(const std::vector<Race>& races, const std::vector<Written>& written = {});

    // A record whose first frame began to arrive while `shown` was open (the meet, and the
    // heat the intake showed; no heat: no intake showed one), the meet named `meetName`:
    // the number of the race it joins. A reset
    // begins the next race; so does the first record of all. The record's place is its
    // race's (race(number)->place).
    qint64 receive(bool reset, const RecordPlace& shown, const QString& meetName = QString());

    // The race, nullptr for a number it does not know (0: a record of no race).
    const Race* race(qint64 number) const;
    // The race going on (0 before the first record).
    qint64 current() const { return m_current; }

    // The race's records received from now on go to `place`: the operator's Yes, or the
    // heat that took a race of none. True when its place changed.
    bool moveTo(qint64 race, const RecordPlace& place, const QString& meetName);

    // A record of the race wrote `value` into cell `cell` of lane `lane` of heat `heat`.
    void noteWritten(qint64 race, const RaceHeat& heat, int lane, int cell, const QString& value);
    // What the race last wrote into the cell; nothing when it wrote nothing there.
    std::optional<QString> wrote(qint64 race, const RaceHeat& heat, int lane, int cell) const;
    // The race wrote a cell of a heat (a heat let it in).
    bool wroteAny(qint64 race) const;


private:
    Race* find(qint64 number);

    std::map<qint64, Race> m_races;
    qint64 m_current = 0;
    std::map<std::tuple<qint64, RaceHeat, int, int>, QString> m_written;
};
