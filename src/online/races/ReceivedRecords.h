#pragma once
// What the timing link received and the result intake has not finished with: the receive
// queue (TimingQueue), the races and where their records belong (TimingRaces), and the
// receive journal on disk (TimingJournal) that keeps both. The online bar owns one and
// hands it every record the link delivers; the intake takes, sets aside, gives back and
// places records through it. Every change is on disk before it counts: a record is in
// the journal, with its race and place, before it is queued; a race given to another heat
// is kept with its records' new place in one write.
//
// The journal belongs to the program that holds the timing unit's port: the program
// takes it when it first gets the port, with the records its last holder left waiting,
// and keeps it until it ends. A program without the port neither locks nor reads it.
//
// A record the journal could not take still joins the queue (with an id below 0), so
// that nothing received is lost while the program runs; the bar shows the journal's
// trouble while one waits.
#include <QList>
#include <QString>

#include <memory>

#include "online/races/TimingQueue.h"
#include "online/races/TimingRaces.h"

class Database;
class TimingJournal;

class ReceivedRecords {
public:
    ReceivedRecords();
    ~ReceivedRecords();
    ReceivedRecords(const ReceivedRecords&) = delete;
    ReceivedRecords& operator=(const ReceivedRecords&) = delete;

    // The program holds the port: it takes the journal (made when there is none). What
    // the journal holds as waiting comes back into the queue, in order, each record with
    // its race and place, each race with its place (the next start after a crash, or the
    // port's last holder's records). Once taken, the journal stays this program's; one
    // another running program still keeps is tried again at the next call, as long as
    // nothing has been received without it.
    void takeJournal();

    const TimingQueue& queue() const { return m_queue; }
    TimingQueue& queue() { return m_queue; }
    const TimingRaces& races() const { return m_races; }

    // The receive journal, taken on first use.
    TimingJournal* journal();
    // The journal once taken (the program holds, or held, the port).
    TimingJournal* openJournal() const { return m_journal.get(); }
    // A record waits that the journal could not take.
    bool unjournaledWaiting() const;

    // A record received whose first frame began to arrive while the intake showed
    // `shown`, of the meet `meetName` names: it joins its race, takes its race's place,
    // goes on disk and then into the queue.
    void receive(const QString& text, const RecordPlace& shown, const QString& meetName = QString());

    // The record leaves the queue. One that changed no lane is done with at once; one that
    // did stays waiting in the journal until the intake saves its lane.
    void take(qint64 id, bool applied);
    // A record that cannot be applied leaves the queue and is kept apart, with why. One
    // that took its place in its lane (`placed`) stays with the lane until the lane is saved:
    // it waits in the journal, with why, and is set aside for good when its lane is saved
    // (done); given back unsaved, it comes back into the queue with the lane's others.
    void setAside(qint64 id, const QString& reason, bool placed = false);
    // Records the intake applied and did not save go back to the head of the queue.
    void giveBack(const QList<qint64>& ids);
    // Records whose work is over (undone by a false start, or saved elsewhere).
    void done(const QList<qint64>& ids);
    // Every record leaves the queue, done.
    void clear();
    // The records `ids` of race `race`, and the race's records received from now on,
    // belong to `place` (the operator's Yes, or a heat that took a race of none).
    void moveRace(qint64 race, const QList<qint64>& ids, const RecordPlace& place, const QString& meetName);
    // What the operator decided about the record (TimingQueue::Item::decision), on disk
    // with it.
    void decide(qint64 id, const RecordDecision& decision);
    // A record of race `race` wrote `value` into cell `cell` of lane `lane` of heat `heat`:
    // the race remembers it, on disk.
    void noteWritten(qint64 race, const RaceHeat& heat, int lane, int cell, const QString& value);
    // A meet was opened: the waiting records it holds as saved (a crash came between their
    // save and the journal's word) are done and leave the queue. Nothing before the
    // journal is taken.
    void meetOpened(Database& meet);

private:
    TimingQueue m_queue;
    TimingRaces m_races;
    std::unique_ptr<TimingJournal> m_journal;
    qint64 m_unjournaled = 0;  // ids of records the journal could not take: -1, -2, ...
};
