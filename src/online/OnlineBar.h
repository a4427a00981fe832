#pragma once
// The online side of the main window: the link to the timing unit (cTBX) with its
// serial port (comTBX) and polling timer (tmrTBXCheck), the receive journal and the
// receive queue (lstOnline, oldest first), the status label, the event list and the
// online bar's buttons. One per main window, made on first use.
//
// Every record the link delivers is written to the journal before it joins the
// queue; each queue item carries the record's journal id, by which it leaves the
// queue. The records the journal still holds as waiting come back into the queue
// when the bar is made (the next start after a crash).
//
// A red notice (a fault of the link, a record set aside) stays on the label until the
// operator clicks it, or connects or clears: a normal poll does not overwrite it.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

#include "online/clsTBX.h"
#include "platform/serial/SerialPortCtl.h"

class frmMain;
class QAction;
class QTimer;
class TimingJournal;

class OnlineBar : public QObject {
    Q_OBJECT
public:
    // Status codes of the label.
    enum Status : int {
        kOnline = 0, kOffline = 1, kStoring = 2, kTaking = 3, kLinkError = 4, kFrameSize = 5,
        kTimerReset = 6, kNoLaneBox = 7, kSignalError = 8, kCheckHeat = 9, kCommandError = 10,
    };

    // The online bar of the main window; made when it has none yet.
    static OnlineBar* of(frmMain* main);

    explicit OnlineBar(frmMain* main);
    ~OnlineBar() override;

    void lblOnline_Redraw(int iflg, const QString& ermsg = QString());
    void getProg_List();
    void subOnlineConnect();
    void subOnlineDisconnect();
    // subOnlineFormShow on an intake screen already open, or just shown.
    void subOnlineResume();
    void tbOnlineBar_ButtonClick(const QString& key);

    // The receive queue.
    struct QueuedRecord {
        qint64 id = 0;  // the journal's id (below 0: a record the journal could not take)
        QString text;
    };
    int queueCount() const;
    // The oldest record; nothing when the queue is empty.
    std::optional<QueuedRecord> oldestRecord() const;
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
    // The receive journal, opened (and made) on first use.
    TimingJournal* journal();
    // The journal when it is open (a record has been received or was waiting).
    TimingJournal* openJournal() const { return m_journal.get(); }
    // The label shows a notice the operator has not clicked yet.
    bool noticeShown() const { return m_notice; }

    // The link while one exists.
    clsTBX* link() const { return cTBX; }
    QTimer* timer() const { return tmrTBXCheck; }
    QAction* button(const QString& key) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show(int iflg, const QString& ermsg);
    void acknowledgeNotice();
    void enqueue(qint64 id, const QString& text, int row = -1);
    void cTBX_Error(const QString& strErr, int iChk);
    void cTBX_ReceiveData(const QString& strRcv);
    void setLinkButtons(bool enabled);
    void releaseLink();

    // The event list as last filled: the programme's rows as read, and their entries.
    struct ListedProgramme {
        bool classes = false;
        std::vector<QVariantList> rows;
        QStringList entries;
    };

    frmMain* m_main;
    ListedProgramme m_listed;
    QPointer<clsTBX> cTBX;
    QPointer<SerialPortCtl> comTBX;
    QTimer* tmrTBXCheck;
    std::unique_ptr<TimingJournal> m_journal;
    qint64 m_unjournaled = 0;  // ids of records the journal could not take: -1, -2, ...
    bool m_notice = false;
    int m_afterNotice = -1;  // the status a normal poll would have shown meanwhile
};
