#pragma once
// The link to the TBX unit of the timing equipment over a serial port. On every
// tick of the polling timer it sends one command (a queued one, or the poll 0xC1),
// waits for the unit's two-byte reply without blocking, fetches the data frames
// the unit reports waiting, and tells its owner the outcome: ReceiveData once per
// complete frame, then Error once per exchange with the result code
// (0 normal, 1 no answer, 2 fault or bad frame, 3 buffer cleared).
// A tick that comes while an exchange still waits is ignored.
//
// Nothing received is dropped unseen. After a data frame the exchange waits a
// short quiet gap for further frames of the same poll (a frame arrives in pieces,
// a second frame in a later read), within the check time-out. A frame that comes
// after its exchange is over is delivered as it completes; a tick finds a frame
// still arriving and waits for it before the next command goes out; bytes that
// make no frame are reported as a frame error (code 2) instead of being discarded,
// and what they were is told (Refused) before that report.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

class PortCtl;

class clsTBX : public QObject {
    Q_OBJECT
public:
    // Exchange result codes.
    enum : int { kChkNormal = 0, kChkNoAnswer = 1, kChkFault = 2, kChkCleared = 3 };

    // The commands the unit understands.
    static constexpr char kPoll = char(0xC1);
    static constexpr char kClear = char(0x86);
    static constexpr char kText = char(0xD0);
    static constexpr char kCommandError = char(0xFF);
    static constexpr char kStx = 0x02;
    static constexpr char kEtx = 0x03;
    // A timing record: STX, 14 characters, ETX.
    static constexpr int kFrameLength = 16;

    explicit clsTBX(QObject* parent = nullptr);
    ~clsTBX() override;

    // Opens the port when closed: the command queue is emptied and what waits on
    // the port is discarded; with blnClearFlg the clear command is queued.
    // False after showing why the port did not open.
    bool PortOpen(bool blnClearFlg);
    // Why the last PortOpen failed, as it was shown ("" when it did not fail).
    QString openFailure() const { return m_openFailure; }
    void PortClose();
    void StartBufCheck();
    void StopBufCheck();
    // Queues the clear command; it goes out at a later tick while polling.
    void Reset();
    // The text command 0xD0 + CP932 bytes: queued while polling, else written at once.
    void SendData(const QString& stRSendData);
    // Status byte of channel 1-4 (always 0).
    quint8 ChStatus(int intChNo) const;

    void PortNumber(int intNo);
    // "9600,N,8,2": baud rate, parity letter (N, O, E; any other keeps the parity),
    // data bits, stop bits. False when the baud rate is not a number.
    bool Setting(const QString& stRSettings);
    void CheckInterval(qint32 lngIntv);
    // How long the frames of one exchange may take to arrive.
    void CheckTimeout(qint32 lngTmout);
    void ReceiveTimeout(qint32 lngTmout);
    // How long the unit may take to send its two-byte reply (5 s).
    void ReplyDeadline(qint32 ms);
    // How long the exchange waits after a complete frame for a further frame of the
    // same poll (100 ms).
    void FrameGap(qint32 ms);

    void AttachComm(PortCtl* port);
    void AttachTimer(QTimer* timer);

    bool polling() const { return m_polling; }
    // While ReceiveData is raised: when the frame's first byte came (now()'s clock), so
    // that the owner knows what was on screen as the frame began to arrive.
    qint64 frameBeganAt() const { return m_frameBegan; }
    // A steady clock in milliseconds, for frameBeganAt().
    static qint64 now();
    // Takes back the clear commands that wait to go out; true when there was one.
    bool dropQueuedClears();
    // An exchange is waiting for the unit.
    bool busy() const { return m_phase != Phase::Idle; }
    qint32 checkInterval() const { return m_checkInterval; }

signals:
    void Error(const QString& strErr, int iChk);
    void ReceiveData(const QString& strRcv);
    // Bytes received that make no timing record (a frame of the wrong length, a frame
    // cut short, bytes outside a frame), as received, and why they were refused.
    void Refused(const QString& received, const QString& why);

private:
    enum class Phase { Idle, Reply, Frame };

    void onTick();
    void onReadyRead();
    void onDeadline();
    void onGapOver();
    void onPortFailed();
    void takeReply();
    // Delivers the complete frames at the head of the buffer; true when what is
    // left could still become a frame (an STX without its ETX so far).
    bool takeFrames();
    // Bytes that came while no exchange waited: their complete frames are delivered
    // at once; stray bytes are reported at the next tick.
    void takeUnasked();
    void finish(const QString& text, int code);
    void refuse(const QByteArray& bytes);
    void append(const QByteArray& bytes);
    void removeHead(qsizetype count);
    void deliver(const QByteArray& frame, qint64 began);

    QPointer<PortCtl> m_port;
    QPointer<QTimer> m_timer;
    QTimer m_deadline;
    QTimer m_gap;
    bool m_polling = false;
    Phase m_phase = Phase::Idle;
    QList<QByteArray> m_queue;
    QByteArray m_buffer;
    qint64 m_bufferSince = 0;  // when the first byte of the buffer came
    qint64 m_frameBegan = 0;   // when the frame being delivered began to arrive
    int m_framesDelivered = 0;
    bool m_badFrame = false;
    bool m_frameBytesSeen = false;
    bool m_strayBytes = false;  // bytes outside a frame came while no exchange waited
    qint32 m_checkInterval = 250;
    qint32 m_checkTimeout = 3000;
    qint32 m_receiveTimeout = 3000;
    qint32 m_replyDeadline = 5000;
    qint32 m_frameGap = 100;
    QString m_openFailure;
};
