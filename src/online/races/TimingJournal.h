#pragma once
// The receive journal of the timing link: every timing record the link delivers is
// written to disk (TBXRECV.MDB in the program folder, one table) before it joins the
// receive queue, so that a crash loses none. A record is waiting until its effect is
// saved to the meet, set aside when it cannot be applied, and done once saved (or
// cleared by the operator).
//
// The journal belongs to the program that holds the timing unit's port (ReceivedRecords):
// its file lies in the program folder, it is written ahead (one sync of its log per
// write), and only that program holds it while it runs. The meet keeps the proof of a
// save: the intake writes the journal's identity of the records it saves into the meet
// inside its own write transaction (JournalInSave), and the journal marks them done, on
// disk, right after the commit; the next save takes that proof out again. A record still
// waiting whose identity the meet holds was saved just before a crash: it is done, not
// applied again (doneWhereSaved). So after a crash every record not saved comes back, in
// order, and none is applied twice.
//
// The faults the link reports (a cut frame, a fault of the unit) are kept too, as set
// aside (a cut frame with the bytes received, a fault of the unit without a record), so
// that they are listed with the records set aside.
//
// Each record is kept with the race it was received in and the meet and heat it belongs
// to, each race with where its records go and what it wrote into its heat's cells
// (TimingRaces), so that after a crash the records waiting are still known as their meets'
// and heats'. What the operator decided about a record (RecordDecision: a Yes, a No to a
// stored time, a No to a typed one) is kept with it, with what the decision named.
//
// Done records are kept for the day and set-aside records are listed for the day;
// older ones go when the journal is opened, and the races none of its records name but
// the race going on.
#include <QDateTime>
#include <QList>
#include <QLockFile>
#include <QString>

#include <memory>
#include <vector>

#include "online/races/RecordDecision.h"
#include "online/races/TimingRaces.h"
#include "platform/db/Database.h"
#include "platform/db/Workspace.h"

class TimingJournal {
public:
    enum State : int { kWaiting = 0, kSetAside = 2, kDone = 3 };
    struct Entry {
        qint64 id = 0;
        QString text;
        QDateTime received;
        int state = kWaiting;
        QString reason;  // why a record was set aside
        qint64 race = 0;  // the race it was received in; 0: none kept
        RecordPlace place;  // the meet and heat it belongs to; none yet
        RecordDecision decision;  // what the operator decided about it
    };

    // "TBXRECV.MDB" of the program folder.
    static QString defaultPath();

    // Opens the journal, creating it when it does not exist. isOpen() is false when
    // the file cannot be opened or made, or when another running program of this
    // program folder uses it (problem() says why): its records are that program's.
    explicit TimingJournal(const QString& path = defaultPath());
    ~TimingJournal();
    TimingJournal(const TimingJournal&) = delete;
    TimingJournal& operator=(const TimingJournal&) = delete;

    bool isOpen() const { return m_db.isOpen(); }
    QString path() const { return m_path; }
    QString problem() const { return m_problem; }
    // The journal file's own identity, made with the file and kept in it.
    QString identity() const { return m_identity; }

    // Writes a received record; its id, or 0 when it could not be written. With `race`,
    // the record is kept as that race's, in the race's place, and the race as it stands
    // now, in the same write.
    qint64 add(const QString& text, const QDateTime& received = QDateTime::currentDateTime(),
               const TimingRaces::Race* race = nullptr);
    // Keeps the race as it stands now (its place; none: records of no race), and the
    // records `ids` as belonging to `place`, in one write.
    bool keepPlace(const TimingRaces::Race* race, const QList<qint64>& ids, const RecordPlace& place);
    // What the operator decided about the record (Entry::decision).
    bool decide(qint64 id, const RecordDecision& decision);
    // A record of race `race` wrote `value` into a cell of a lane of `heat`.
    bool noteWritten(const TimingRaces::Written& written);
    // The races kept, and what they wrote.
    std::vector<TimingRaces::Race> races() const;
    std::vector<TimingRaces::Written> written() const;
    // The records waiting, oldest first.
    QList<Entry> waiting() const;
    // The records set aside on the day, oldest first.
    QList<Entry> setAsideOn(const QDate& day) const;
    // Every record, oldest first (for the checks of the tests).
    QList<Entry> all() const;

    bool setAside(qint64 id, const QString& reason);
    // The record was set aside but took its place in its lane: it stays waiting, with why,
    // until its lane is saved, when it is done as set aside (done()). An empty reason: the
    // record went into its lane after all (given back, and taken at a later load), to be
    // done as saved.
    bool setAsideInLane(qint64 id, const QString& reason);
    // Keeps a fault of the link, set aside without a record text.
    bool noteFault(const QString& fault, const QDateTime& at = QDateTime::currentDateTime());
    // Keeps bytes received that made no record (a frame of the wrong length), set aside
    // as received with the fault they are.
    bool keepRefused(const QString& received, const QString& fault,
                     const QDateTime& at = QDateTime::currentDateTime());
    // Marks records done in a write of their own; one that waited with why it was set
    // aside (setAsideInLane) is set aside from then on.
    bool done(const QList<qint64>& ids);
    // Marks done the waiting records that `meet` holds as saved: a crash came between
    // their save and the journal's word. The others stay waiting. Gives those marked.
    QList<qint64> doneWhereSaved(Database& meet);

private:
    friend class JournalInSave;
    QList<Entry> select(const QString& where, const QVariantList& params) const;
    // Writes a row in `state`; its id, or 0 when it could not be written.
    qint64 insert(const QString& text, const QDateTime& received, State state, const QString& reason,
                  const TimingRaces::Race* race = nullptr);
    void writeRace(const TimingRaces::Race& race);
    void openIdentity();
    void openRaces();
    // Adds the columns a journal of an earlier version lacks.
    void addColumns(const QString& table, const QList<std::pair<QString, QString>>& columns);

    QString m_path;
    QString m_problem;
    QLockFile m_owner;  // held while this program uses the journal
    Workspace m_ws;
    Database m_db;
    QString m_identity;
    qint64 m_nextId = 0;  // the id of the next record; 0 until the first is written
    // Records whose done mark is on disk: the next save takes their proof out of the meet.
    QList<qint64> m_doneOnDisk;
};

// The proof of one save in the meet: markSaved inside the save's transaction (the meet keeps the records' identities with what they changed),
// committed after the commit (the journal marks them done). Without a journal, or
// when the save has no record to mark (`needed` false), it does nothing.
class JournalInSave {
public:
    JournalInSave(TimingJournal* journal, Database& meet, bool needed = true);
    JournalInSave(const JournalInSave&) = delete;
    JournalInSave& operator=(const JournalInSave&) = delete;

    // Inside the caller's transaction on the meet. Throws DbError like any write.
    void markSaved(const QList<qint64>& ids);
    // After the caller's commit.
    void committed();

private:
    void writeSaved(const QList<TimingJournal::Entry>& saved);

    TimingJournal* m_journal = nullptr;
    Database& m_meet;
    QList<qint64> m_saved;     // the records this save holds as saved
    QList<qint64> m_unproven;  // records of this save the journal could not read back
    QList<qint64> m_cleared;   // records done before whose rows this save took out
};
