#pragma once
// How the result intake takes the timing records waiting, out of any window: which record
// the heat shown takes next, and which question the operator answers first. The screen
// asks the questions (MsgBox) and applies the records (IntakeHeat::apply with rightsOf()).
//
// The queue is taken race by race. A record of another meet is never written: it waits
// for its meet, nor is any record written into a heat loaded before a job renewed the
// meet's identity (the data initialisation, the old system's set restore): the meet open
// is read when the heat writes a record (IntakeHeat::apply, with the lane) and before any
// question is asked; a heat found replaced takes nothing and asks nothing (replaced()). A record of the heat shown is taken in order; one of another heat asks
// first, naming that heat and how many of its records wait (or, naming both heats, that
// its heat is no longer in the programme); a record of a race of no heat (received while
// no intake showed a heat) is the heat's that takes it, and one of a race of no meet
// (received while no meet was open) asks first, naming it as such. Before a race's
// records are taken, the guard looks ahead over those waiting (RecordGuard): times the
// race did not write are asked about once, naming the heat, the lanes and both times; a
// time the operator typed, record by record. A question's Yes takes what it named, and
// only that, whatever later questions are answered: records that came while it stood are
// asked about with their own count, and the Yes holds for the values it named (a named
// cell that changed before the record is taken is asked about again). A No keeps what it
// named and nothing more. A No to another heat's race (or one of no meet) leaves that race
// waiting, asked about again when the operator starts taking again (取込開始) or another
// heat is loaded. Every other answer is kept with each record it named, on disk, with what
// it named (RecordDecision), and holds only while what it named is there: a No to a time
// stored before keeps that time (the record is not asked about again, also after a restart,
// and takes its place where it moves its lane on, so that the lane's later records go to
// later cells, each taken into an empty cell without a word or asked about in turn); a No
// to a typed time keeps it while it is on the screen (the record takes its place, writes
// nothing and is set aside with its lane); a Yes writes over what the cell held when asked.
// A race whose every record was declined is offered to another heat the operator shows,
// with its question (the road when the wrong heat was shown); the declined records of a
// race its heat let in are offered to none.
#include <QList>
#include <QSet>
#include <QString>

#include "online/intake/IntakeHeat.h"
#include "online/intake/IntakeQuestion.h"
#include "online/races/TimingQueue.h"

class ReceivedRecords;

class RecordIntake {
public:
    struct Step {
        enum Kind { Nothing, Ask, Take };
        enum Question { None, OtherHeat, GoneHeat, NoMeet, StoredOver, TypedOver };
        Kind kind = Nothing;
        Question question = None;
        QString text;
        int style = 0;
        QList<qint64> named;  // the records the question names: its Yes takes them
        QList<RecordPermission> writes;  // StoredOver, TypedOver: what each named record writes over
        qint64 race = 0;
        TimingQueue::Item item;  // Take: the record
    };

    RecordIntake(ReceivedRecords& records, const IntakeHeat& heat);

    // A heat was loaded (of the meet open now): the questions about other heats' races may
    // come again.
    void loaded();
    // The operator starts taking again: the races left after a No are asked about again.
    void resume() { m_leftRaces.clear(); }
    // The heat shown was loaded from a meet that is no longer open (as the last write or
    // question found it): it takes nothing until a heat is loaded again.
    bool replaced() const { return m_replaced; }

    // The next step. `laneTyped`: the lane whose cell the operator types (0: none); its
    // records wait until the edit ends, and no later race goes past them. `ownOnly`: only
    // the shown heat's own records, without asking about another's (leaving the heat).
    Step next(int laneTyped = 0, bool ownOnly = false);
    // The next record waiting for the cell the operator typed that would write another time
    // over it, as a TypedOver question; Nothing when none is left to ask about.
    Step typedOver(int lane, int cell);
    // The operator's answer (Yes true) to a question of next() or typedOver().
    void answer(const Step& step, bool yes);

    // What the record may do when the heat applies it.
    RecordRights rightsOf(const TimingQueue::Item& item) const;
    // The heat applied the record (it left the queue or was set aside): a race of no heat
    // is the shown heat's now, and a cell written is its race's.
    void applied(const TimingQueue::Item& item, const RecordOutcome& outcome);

    // Where the shown heat's records belong.
    RecordPlace shown() const;
    RaceHeat shownHeat() const;
    // False when the heat is not in the programme of the meet open now.
    static bool heatExists(const RaceHeat& heat);

private:
    class Ahead;
    struct Look {
        CellGuard guard = CellGuard::Write;
        RecordTarget target;
        QString holds;
    };
    // The record belongs where the heat shown may take it (its own, or of no heat).
    bool takeable(const TimingQueue::Item& item) const;
    bool otherMeet(const TimingQueue::Item& item) const;
    // Reads the meet open now before a question is asked; false (and replaced()) when the
    // heat shown is not of it.
    bool meetStillOpen();
    // The operator told this heat to leave the record: its race for now, or the record
    // itself while its cell holds the stored time the operator kept over it.
    bool left(const TimingQueue::Item& item) const;
    // A record its own heat kept a stored time over, in a race that heat let in: it waits
    // for its heat and is offered to no other.
    bool keptByItsHeat(const TimingQueue::Item& item) const;
    // The guard over the records of `race` this heat would take now, from queue index
    // `from` on, in order: what each would find in its cell.
    QList<std::pair<const TimingQueue::Item*, Look>> lookAhead(qint64 race, size_t from, int laneTyped) const;
    Step guardStep(size_t index, int laneTyped);
    // The step next() gives, before the meet open is read for a question.
    Step nextStep(int laneTyped, bool ownOnly);
    // Whether to take a race of another heat, or of no meet, into the heat shown.
    Step raceStep(const TimingQueue::Item& item);
    Step typedStep(const TimingQueue::Item& item, const Look& look) const;
    ReceivedRecords& m_records;
    const IntakeHeat& m_heat;
    QString m_meetName;  // the heat's meet as the staff know it
    bool m_replaced = false;
    QSet<qint64> m_leftRaces;  // other heats' races the operator told this heat to leave
};
