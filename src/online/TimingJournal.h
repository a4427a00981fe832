#pragma once
// The receive journal of the timing link: every timing record the link delivers is
// written to disk (TBXRECV.MDB in the program folder, one table, flushed at every
// write) before it joins the receive queue, so that a crash loses none. A record is
// waiting until its effect is saved to the meet, set aside when it cannot be applied,
// and done once saved (or cleared by the operator). The intake marks the records it
// saves done inside its own write transaction on the meet (JournalInSave): both are
// committed together or not at all, so after a crash every record not saved comes
// back, in order, and none is applied twice.
//
// Done records are kept for the day and set-aside records are listed for the day;
// older ones go when the journal is opened.
#include <QDateTime>
#include <QList>
#include <QLockFile>
#include <QString>

#include <memory>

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

    // Writes a received record; its id, or 0 when it could not be written.
    qint64 add(const QString& text, const QDateTime& received = QDateTime::currentDateTime());
    // The records waiting, oldest first.
    QList<Entry> waiting() const;
    // The records set aside on the day, oldest first.
    QList<Entry> setAsideOn(const QDate& day) const;
    // Every record, oldest first (for the checks of the tests).
    QList<Entry> all() const;

    bool setAside(qint64 id, const QString& reason);
    // Marks records done in a write of their own.
    bool done(const QList<qint64>& ids);

private:
    friend class JournalInSave;
    QList<Entry> select(const QString& where, const QVariantList& params) const;

    QString m_path;
    QString m_problem;
    QLockFile m_owner;  // held while this program uses the journal
    Workspace m_ws;
    Database m_db;
    qint64 m_nextId = 0;  // the id of the next record; 0 until the first is written
};

// The journal reachable from the meet's connection for the time of one save: made
// before the save's transaction begins (a file cannot be attached inside one), and
// markDone inside it. Without a journal, or when the save has no record to mark
// (`needed` false), it does nothing.
class JournalInSave {
public:
    JournalInSave(TimingJournal* journal, Database& meet, bool needed = true);
    ~JournalInSave();
    JournalInSave(const JournalInSave&) = delete;
    JournalInSave& operator=(const JournalInSave&) = delete;

    // False when the journal could not be reached from the meet: the caller marks its
    // records done after committing instead.
    bool attached() const { return m_attached; }
    // Inside the caller's transaction on the meet. Throws DbError like any write.
    void markDone(const QList<qint64>& ids);

private:
    Database& m_meet;
    bool m_attached = false;
};
