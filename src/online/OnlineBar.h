#pragma once
// The online side of the main window: the link to the timing unit (cTBX) with its
// serial port (comTBX) and polling timer (tmrTBXCheck), the receive journal and the
// receive queue (TimingQueue, oldest first), the status label, the event list and the
// online bar's buttons. One per main window, made on first use.
//
// Every record the link delivers is written to the journal before it joins the
// queue; each queue item carries the record's journal id, by which it leaves the
// queue, and the race it was received in (TimingRaces), kept in the journal with it.
// The records the journal still holds as waiting come back into the queue, with their
// races and the races' heats, when the bar is made (the next start after a crash).
//
// A red status (a fault of the link, a record set aside) shows until the unit next
// answers well: then the label shows how things stand, the count of records waiting
// included. So that no fault is lost to the next answer or to a later fault, each fault
// of the link is kept in the journal beside the records set aside, where the
// timing-data viewer lists them; while a record waits that the journal could not take,
// the label shows the journal's trouble whenever the unit answers well.
//
// Without a link, a button that needs one says so and why: the online mode or port the
// settings lack, the port that did not open (as connecting showed it), or the unit that
// stopped answering.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

#include "online/OnlineStatus.h"
#include "online/TimingQueue.h"
#include "online/TimingRaces.h"
#include "online/clsTBX.h"
#include "platform/serial/SerialPortCtl.h"

class frmMain;
class OnlineIntake;
class QAction;
class QTimer;
class TimingJournal;

class OnlineBar : public QObject {
    Q_OBJECT
public:
    // The online bar of the main window; made when it has none yet.
    static OnlineBar* of(frmMain* main);

    explicit OnlineBar(frmMain* main);
    ~OnlineBar() override;

    // Shows a status code (OnlineStatus).
    void lblOnline_Redraw(int iflg, const QString& ermsg = QString());
    void getProg_List();
    void subOnlineConnect();
    void subOnlineDisconnect();
    // subOnlineFormShow on an intake screen already open, or just shown. Without a link
    // the timing unit's records cannot come: the operator is told why, unless the intake
    // just opened for typing by hand with the online mode set off.
    void subOnlineResume();
    // The result intake screen tells the bar it is open, and when it goes (the bar
    // resumes it, subOnlineResume).
    void attachIntake(OnlineIntake* intake) {
        m_intake = intake;
        m_intakeJustOpened = true;
    }
    void detachIntake(const OnlineIntake* intake);
    void tbOnlineBar_ButtonClick(const QString& key);

    // The receive queue.
    const TimingQueue& queue() const { return m_queue; }
    // The record leaves the queue. A record that changed no lane is done with at once;
    // one that did stays waiting in the journal until the intake saves its lane.
    void takeRecord(qint64 id, bool applied);
    // A record that cannot be applied leaves the queue and is kept apart in the journal
    // (listed by the timing-data viewer), with why.
    void setAside(qint64 id, const QString& reason);
    // Records the intake applied and did not save go back to the head of the queue.
    void giveBack(const QList<qint64>& ids);
    // Records whose work the operator undid (a false start).
    void recordsDone(const QList<qint64>& ids);
    // The races of the unit and their heats: what a heat does with a waiting record.
    const TimingRaces& races() const { return m_races; }
    // Heat `heat` took a record of the race (a race without a heat becomes its own), or
    // the operator gave the race to it: kept in the journal when the race's heat changed.
    void raceTaken(qint64 race, const RaceHeat& heat);
    void giveRace(qint64 race, const RaceHeat& heat);
    // The receive journal, opened (and made) on first use.
    TimingJournal* journal();
    // The journal when it is open (a record has been received or was waiting).
    TimingJournal* openJournal() const { return m_journal.get(); }

    // The link while one exists.
    clsTBX* link() const { return cTBX; }
    QTimer* timer() const { return tmrTBXCheck; }
    QAction* button(const QString& key) const;

private:
    // The label while the unit answers well: the journal's trouble, the records waiting,
    // or online.
    void showStanding();
    // Keeps a fault the link reported in the journal, once until the unit next answers well.
    void noteFault(const QString& strErr);
    void cTBX_Error(const QString& strErr, int iChk);
    void cTBX_ReceiveData(const QString& strRcv);
    // Bytes that made no record are kept with the fault they are, as received.
    void cTBX_Refused(const QString& received, const QString& why);
    void setLinkButtons(bool enabled);
    void releaseLink();
    // Tells the operator that `cannot` for want of a link, and why there is none.
    void tellNoLink(const QString& cannot) const;

    frmMain* m_main;
    OnlineIntake* m_intake = nullptr;
    TimingQueue m_queue;
    QPointer<clsTBX> cTBX;
    QPointer<SerialPortCtl> comTBX;
    QTimer* tmrTBXCheck;
    std::unique_ptr<TimingJournal> m_journal;
    qint64 m_unjournaled = 0;  // ids of records the journal could not take: -1, -2, ...
    QString m_lastFault;  // the fault kept last since the unit answered well
    QString m_noLink;        // why there is no link, for the operator; "" with a link
    bool m_intakeJustOpened = false;
    TimingRaces m_races;
};
