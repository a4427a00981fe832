#pragma once
// The online side of the main window: the link to the timing unit (cTBX) with its
// serial port (comTBX) and polling timer (tmrTBXCheck), the receive journal and the
// receive queue (TimingQueue, oldest first), the status label, the event list and the
// online bar's buttons. One per main window, made on first use.
//
// Every record the link delivers goes to the receive records (ReceivedRecords): the
// journal on disk, then the queue, each with its race and where it belongs: the meet open
// and the heat the intake showed when its race's first frame began to arrive (the bar
// keeps what the intake showed, and since when, for the frames arriving). The journal is
// the program's that holds the port: taken when the port first opens here, when the
// records it still holds as waiting come back into the queue, with their races and places
// (the next start after a crash); those the meet holds as saved are done as soon as that
// meet is opened.
//
// The label shows オンライン (and the records waiting on green) only while the unit is
// polled; while polling is paused (the timing-data viewer) or there is no link, it shows
// オフライン (the records waiting on grey). A clear of the unit's buffer goes out while the
// unit is polled, or not at all: one asked for while polling is paused is refused, and one
// still queued when polling pauses is taken back, the operator told each time.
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

#include <deque>

#include "online/link/OnlineStatus.h"
#include "online/races/ReceivedRecords.h"
#include "online/link/clsTBX.h"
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
    void attachIntake(OnlineIntake* intake);
    void detachIntake(const OnlineIntake* intake);
    // The intake shows another heat (or none): frames that begin to arrive from now on
    // begin their races there.
    void intakeShows();
    // A meet was opened: what it holds as saved is done.
    void meetOpened();
    void tbOnlineBar_ButtonClick(const QString& key);

    // The records received: the queue, the races and the journal.
    ReceivedRecords& records() { return m_records; }
    const TimingQueue& queue() const { return m_records.queue(); }
    // The receive journal, taken on first use.
    TimingJournal* journal() { return m_records.journal(); }
    // The journal once taken (the port was opened here).
    TimingJournal* openJournal() const { return m_records.openJournal(); }
    // The unit is polled now.
    bool polled() const;

    // The link while one exists.
    clsTBX* link() const { return cTBX; }
    QTimer* timer() const { return tmrTBXCheck; }
    QAction* button(const QString& key) const;

private:
    // What the intake showed, from `since` (clsTBX::now()) on.
    struct Shown {
        qint64 since = 0;
        RecordPlace place;
        QString meetName;
    };
    // What the intake showed at `moment`.
    const Shown& shownAt(qint64 moment) const;
    // Polling pauses for the timing-data viewer: a clear still waiting to go out is taken
    // back, and the operator told.
    void pausePolling();
    void clearBuffer();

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
    ReceivedRecords m_records;
    std::deque<Shown> m_shown;  // oldest first; the last shows now
    QPointer<clsTBX> cTBX;
    QPointer<SerialPortCtl> comTBX;
    QTimer* tmrTBXCheck;
    QString m_lastFault;  // the fault kept last since the unit answered well
    QString m_noLink;        // why there is no link, for the operator; "" with a link
    bool m_intakeJustOpened = false;
};
