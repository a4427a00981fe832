#pragma once
// A stand-in for the scoreboard program 電光表示, running on a thread of its own:
// it listens for the system's messages, logs the text of every 2051 block, answers
// 2050 with a scripted value (-1 unless told otherwise), and sends the main window
// scripted 2052 replies in blocks of its own.
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QThread>
#include <optional>

class ScoreboardPeer {
public:
    ScoreboardPeer();   // starts listening
    ~ScoreboardPeer();  // stops

    // Every text received with 2051, in order.
    QStringList texts() const;
    // How often 2050 came.
    int quitMessages() const;
    // The answer to 2050.
    void answerQuit(qint64 result);
    // Sends the main window a 2052 reply holding `text` (no block at all when
    // text is nothing). True when the main window answered -1.
    bool reply(const std::optional<QString>& text, quint32 number = 0x4D2);

private:
    class Worker;
    QThread m_thread;
    Worker* m_worker = nullptr;
};
