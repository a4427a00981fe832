#pragma once
// A TBX timing unit on a pseudo-terminal, for the tests of the serial link. The
// program opens devicePath() as its serial port. The unit answers every command
// with a two-byte reply: the poll 0xC1 with 0xC1 and its status (0x40 when a
// scripted frame waits, then the frame's bytes), the clear 0x86 with 0x86 0x00
// (dropping what waits), a text command 0xD0 with 0xC1 0x00. Scripted answers
// replace the reply to the next poll: a status, raw bytes, a reply in pieces
// (each piece written on a later turn of the event loop, or after its own pause).
// A silent unit answers nothing; a held unit answers every poll with "nothing
// waiting" and keeps its scripted answers for later.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QSocketNotifier;

class TbxSimulator : public QObject {
    Q_OBJECT
public:
    TbxSimulator();
    ~TbxSimulator() override;

    QString devicePath() const { return m_slavePath; }

    // STX + the 14 characters + ETX.
    static QByteArray frame(const QByteArray& fourteen);

    // The next poll answers 0xC1 0x40 followed by these bytes (a frame, or anything).
    void queueFrameBytes(const QByteArray& bytes);
    void queueRecord(const QByteArray& fourteen) { queueFrameBytes(frame(fourteen)); }
    // The next poll answers 0xC1 and the status.
    void queueStatus(quint8 status);
    // The next poll answers with these pieces, written one after another.
    void queuePieces(const QList<QByteArray>& pieces);
    // A piece of an answer written `pauseMs` after the piece before it.
    struct TimedPiece {
        int pauseMs = 0;
        QByteArray bytes;
    };
    // The next poll answers with these pieces, each after its own pause.
    void queueTimedPieces(const QList<TimedPiece>& pieces);
    // The bytes written one at a time, `pauseMs` apart.
    static QList<TimedPiece> byteByByte(const QByteArray& bytes, int pauseMs);

    void setHeld(bool held) { m_held = held; }
    // Called with each scripted answer just before its first piece is written.
    void setBeforeAnswer(std::function<void()> hook) { m_beforeAnswer = std::move(hook); }
    // Writes bytes to the program at once, unasked.
    void writeNow(const QByteArray& bytes);

    void setSilent(bool silent) { m_silent = silent; }

    // Every command received, in order (a text command with its bytes).
    const QList<QByteArray>& commands() const { return m_commands; }
    int pendingAnswers() const { return static_cast<int>(m_answers.size()); }
    // Takes in at once every command the program has written so far (the notifier
    // would take them on some later turn of the event loop).
    void drain();

private:
    void onReadable();
    // Reads what waits and answers it; false when nothing waited.
    bool readCommands();
    void answer(const QByteArray& command);
    void writePieces(QList<TimedPiece> pieces);

    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
    QSocketNotifier* m_notifier = nullptr;
    QList<QList<TimedPiece>> m_answers;
    QList<QByteArray> m_commands;
    bool m_silent = false;
    bool m_held = false;
    std::function<void()> m_beforeAnswer;
};
