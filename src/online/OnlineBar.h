#pragma once
// The online side of the main window: the link to the timing unit (cTBX) with its
// serial port (comTBX) and polling timer (tmrTBXCheck), the receive queue
// (lstOnline, oldest first), the status label, the event list and the online
// bar's buttons. One per main window, made on first use.
#include <QObject>
#include <QPointer>
#include <QString>

#include "online/clsTBX.h"
#include "platform/serial/SerialPortCtl.h"

class frmMain;
class QAction;
class QTimer;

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
    int queueCount() const;
    // The oldest record; "" when the queue is empty.
    QString oldestRecord() const;
    void removeOldest();

    // The link while one exists.
    clsTBX* link() const { return cTBX; }
    QTimer* timer() const { return tmrTBXCheck; }
    QAction* button(const QString& key) const;

private:
    void cTBX_Error(const QString& strErr, int iChk);
    void cTBX_ReceiveData(const QString& strRcv);
    void setLinkButtons(bool enabled);
    void releaseLink();

    frmMain* m_main;
    QPointer<clsTBX> cTBX;
    QPointer<SerialPortCtl> comTBX;
    QTimer* tmrTBXCheck;
};
