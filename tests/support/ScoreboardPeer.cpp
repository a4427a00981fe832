/*
 * Plays the other side of a message exchange on a worker thread. The listener fills the text log
 * and the quit counter under the worker's mutex, and the accessors read them from the caller's
 * thread under the same mutex. A reply is queued to the worker while the caller runs its own
 * events until the result is there.
 */
#include "support/ScoreboardPeer.h"

#include <QCoreApplication>

#include "common/Cp932.h"
#include "platform/scoreboard/MessageChannel.h"
#include "platform/scoreboard/SharedTextBlock.h"

namespace {

QString blockName(quint32 number) {
    // Eight hexadecimal digits in capitals, padded with zeros: 0x4D2 gives PRC_MAP000004D2.
    return QStringLiteral("PRC_MAP") + QStringLiteral("%1").arg(number, 8, 16, QLatin1Char('0')).toUpper();
}

}  // namespace

class ScoreboardPeer::Worker : public QObject {
public:
    void start() {
        channel = new scoreboard::MessageChannel(this);
        channel->listen(scoreboard::scoreboardName(), [this](int message, qint64, qint64 lParam) -> qint64 {
            QMutexLocker guard(&mutex);
            if (message == 2050) {
                ++quits;
                return quitAnswer;
            }
            if (message == 2051)
                texts << cp932::decode(scoreboard::readBlock(blockName(static_cast<quint32>(lParam))));
            return 0;
        });
    }
    bool reply(const std::optional<QString>& text, quint32 number) {
        qint32 handle = 0;
        if (text) {
            const QByteArray bytes = cp932::encode(*text);
            handle = scoreboard::createBlock(blockName(number), bytes.size() + 1);
            scoreboard::writeBlock(blockName(number), bytes);
        }
        // The block is closed only after the send has returned, so it is there while the main
        // window handles the message.
        const auto answer = scoreboard::MessageChannel::send(scoreboard::mainWindowName(), 2052, 0, number, 5000);
        if (handle) scoreboard::closeBlock(handle);
        return answer == qint64(-1);
    }

    scoreboard::MessageChannel* channel = nullptr;
    mutable QMutex mutex;
    QStringList texts;
    int quits = 0;
    qint64 quitAnswer = -1;
};

ScoreboardPeer::ScoreboardPeer() {
    m_worker = new Worker;
    m_worker->moveToThread(&m_thread);
    m_thread.start();
    // Blocks until the worker has run start, so the peer is listening when the constructor
    // returns.
    QMetaObject::invokeMethod(m_worker, [this] { m_worker->start(); }, Qt::BlockingQueuedConnection);
}

ScoreboardPeer::~ScoreboardPeer() {
    // The worker is deleted on its own thread while the event loop still runs; after quit this
    // blocking call would never be served.
    QMetaObject::invokeMethod(m_worker, [this] { delete m_worker; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

QStringList ScoreboardPeer::texts() const {
    QMutexLocker guard(&m_worker->mutex);
    return m_worker->texts;
}

int ScoreboardPeer::quitMessages() const {
    QMutexLocker guard(&m_worker->mutex);
    return m_worker->quits;
}

void ScoreboardPeer::answerQuit(qint64 result) {
    QMutexLocker guard(&m_worker->mutex);
    m_worker->quitAnswer = result;
}

bool ScoreboardPeer::reply(const std::optional<QString>& text, quint32 number) {
    // The peer's send waits for the main window, whose thread must keep running
    // its event loop meanwhile: the reply goes out on the peer's thread.
    bool answered = false;
    bool done = false;
    // The lambda writes to locals of this method by reference, which holds because the loop below
    // does not return before done is set.
    QMetaObject::invokeMethod(m_worker, [&] {
        const bool r = m_worker->reply(text, number);
        QMutexLocker guard(&m_worker->mutex);
        answered = r;
        done = true;
    });
    for (;;) {
        {
            // The lock is released before events are run, as the worker needs it to set the
            // result.
            QMutexLocker guard(&m_worker->mutex);
            if (done) return answered;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}
