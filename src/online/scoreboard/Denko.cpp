/*
 * Carries texts and commands to the scoreboard program and takes in its replies. An outgoing text
 * passes through sendToDenko, which finds or starts the program, puts the text in a named shared
 * block and sends a message with the block's number. Replies come the other way: DenkoReplies gets
 * a number, reads the block of that name and shows the outcome in the status bar. The window found
 * last stays in glDenkoHwnd, which is refreshed before each text or command goes out.
 */
#include "online/scoreboard/Denko.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

#include "common/Cp932.h"
#include "common/ProgramFolder.h"
#include "common/Programs.h"
#include "common/ShiftJisText.h"
#include "online/scoreboard/DenkoLines.h"
#include "platform/scoreboard/MessageChannel.h"
#include "platform/scoreboard/SharedTextBlock.h"
#include "platform/windows/PeerWindows.h"
#include "shell/MainStatusBar.h"

qint32 glDenkoHwnd = 0;

namespace {

const QString kDenkoTitle = QStringLiteral("電光表示");
const QString kDenkoProgram = QStringLiteral("電光表示.exe");
constexpr int kSendTimeoutMs = 3000;
constexpr int kStartWaitMs = 5000;

qint32& knownWindow() {
    static qint32 handle = 0;
    return handle;
}

// The scoreboard program's window, kept among the peer windows while its channel
// answers; 0 when it does not run.
qint32 findDenkoWindow() {
    const bool running = scoreboard::MessageChannel::exists(scoreboard::scoreboardName());
    qint32& known = knownWindow();
    // Registered again also when the peer windows no longer know the remembered handle, not just
    // the first time.
    if (running && (!known || !PeerWindows::instance().window(known)))
        known = PeerWindows::instance().add(kDenkoTitle, 0);
    if (!running && known) {
        PeerWindows::instance().remove(known);
        known = 0;
    }
    return funFindWindow(kDenkoTitle);
}

// The program started from the program folder when it is there, else by its name.
bool startDenkoProgram() {
    const QString local = QDir(gsAppPath).filePath(kDenkoProgram);
    // The quotes keep a folder path with spaces together as one program name.
    const QString command = QFileInfo::exists(local) ? QStringLiteral("\"%1\"").arg(local) : kDenkoProgram;
    return funRunProgram(command, kDenkoTitle, false, vbMinimizedFocus) != 0;
}

// A pause that keeps the program's own work going (the timing link's polling, the
// painting); what the operator types meanwhile waits until it is over.
void pauseWithoutBlocking(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    // Timers and other events run inside this loop, so state shared with their handlers may have
    // changed when it returns.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// Finds the scoreboard program, starting it when it does not run and waiting for its
// window at most kStartWaitMs.
bool reachDenko() {
    glDenkoHwnd = findDenkoWindow();
    if (glDenkoHwnd) return true;
    if (!startDenkoProgram()) return false;
    QElapsedTimer waited;
    waited.start();
    // Looks again after each pause of 100 ms, so about fifty times at most; on giving up,
    // glDenkoHwnd is left at 0.
    while (waited.elapsed() < kStartWaitMs) {
        pauseWithoutBlocking(100);
        glDenkoHwnd = findDenkoWindow();
        if (glDenkoHwnd) return true;
    }
    return false;
}

bool sendToDenko(const QString& text) {
    if (!reachDenko()) return false;
    // Sent rather than posted: the receiver has answered by the time the call returns, so the
    // block can be closed at once. After a post it might be closed before it was read.
    const qint32 handle = funProcTextSend(kMsgDenkoText, 0, text, 1, false, 0, kProcMapPrefix);
    if (!handle) return false;
    funProcClose(handle);
    return true;
}

}  // namespace

QString funProcMapName(quint32 number, const QString& prefix) {
    // 6699 with the prefix PRC_MAP gives PRC_MAP00001A2B. Only the digits are put in upper case;
    // the prefix stays as given.
    return prefix + QStringLiteral("%1").arg(number, 8, 16, QLatin1Char('0')).toUpper();
}

QString funProcTextRead(quint32 number, const QString& prefix, bool* found) {
    return cp932::decode(scoreboard::readBlock(funProcMapName(number, prefix), found));
}

qint32 funProcTextSend(int message, qint64 wParam, const QString& text, int numberMode, bool post, quint32 number,
                       const QString& prefix) {
    quint32 name = 0;
    // Cut to 32 bits, so the value wraps after about 49 days; it serves only as a name.
    if (numberMode == 1) name = static_cast<quint32>(QDeadlineTimer::current().deadline());
    if (numberMode == 2) name = number;
    const QString blockName = funProcMapName(name, prefix);
    // Room for two bytes a character, the most CP932 takes, and for the terminator: three
    // characters get 8 bytes.
    const qsizetype size = 2 * (text.size() + 1);
    const qint32 handle = scoreboard::createBlock(blockName, size);
    if (!handle) return 0;
    if (!scoreboard::writeBlock(blockName, cp932::encode(text))) {
        scoreboard::closeBlock(handle);
        return 0;
    }
    // A wParam of 0 is replaced by the block's handle; the number that names the block always
    // travels as the second value, from which the receiver can build the name.
    const qint64 w = wParam != 0 ? wParam : handle;
    const QString peer = scoreboard::scoreboardName();
    // A receiver that does not answer in time counts as a failed send.
    const bool delivered = post ? scoreboard::MessageChannel::post(peer, message, w, name, kSendTimeoutMs)
                                : scoreboard::MessageChannel::send(peer, message, w, name, kSendTimeoutMs).has_value();
    // The block is closed here on failure, so a caller has something to close only when it gets a
    // handle other than 0.
    if (!delivered) {
        scoreboard::closeBlock(handle);
        return 0;
    }
    return handle;
}

void funProcClose(qint32 handle) { scoreboard::closeBlock(handle); }

bool funDenkoSendText(int code, const QString& text) {
    // Any other code is refused before the program is looked for or started.
    if (code != 11 && code != 12 && code != 14) return false;
    // The text is filled in last, so that a percent sign and digit inside it are not taken for a
    // placeholder.
    return sendToDenko(QStringLiteral("%1:%2").arg(code).arg(text));
}

bool funDenkoSendCommand(int kind, int number, int heat, int line) {
    if (giDenkoHyu == 1) kind += 50;
    return sendToDenko(QStringLiteral("%1:%2:%3:%4").arg(kind).arg(number).arg(heat).arg(line));
}

bool funDenkoQuit(qint64 handle) {
    // Uses the plain search and not reachDenko, which would start the program just to tell it to
    // quit.
    if (!findDenkoWindow()) return true;
    for (int attempt = 1; attempt <= 4; ++attempt) {
        const auto answer =
            scoreboard::MessageChannel::send(scoreboard::scoreboardName(), kMsgDenkoQuit, handle, 0, kSendTimeoutMs);
        // A try without an answer holds no value and so never equals -1; the loop goes on. Four
        // unanswered tries can take up to 12 seconds (4 x 3000 ms).
        if (attempt <= 3 && answer == qint64(-1)) return true;
    }
    return false;
}

QString denkoReplyLabel(int code) {
    static const QString labels[] = {
        QStringLiteral("成功"),         QStringLiteral("失敗"),           QStringLiteral("再送信失敗"),
        QStringLiteral("タイムアウト"), QStringLiteral("キャンセル"),     QStringLiteral("その他のエラー"),
        QStringLiteral("ランキング終了"), QStringLiteral("会場名取得")};
    return code >= 0 && code <= 7 ? labels[code] : QStringLiteral("ＮＧ");
}

// ---------------------------------------------------------------- replies

DenkoReplies::DenkoReplies(MainStatusBar* statusBar, QObject* parent)
    : QObject(parent), m_statusBar(statusBar), m_channel(new scoreboard::MessageChannel(this)) {
    setObjectName(QStringLiteral("mhkRequest"));
    // Listening begins in the constructor, so replies are handled without a further call.
    m_channel->listen(scoreboard::mainWindowName(),
                      [this](int message, qint64 w, qint64 l) { return mhkRequest_Message(message, w, l); });
}

qint64 DenkoReplies::mhkRequest_Message(int message, qint64 /*wParam*/, qint64 lParam) {
    if (message != kMsgDenkoReply) {
        if (m_statusBar) m_statusBar->setPanelText(1, QStringLiteral("その他ﾃﾞｰﾀ"));
        return 0;
    }
    bool found = false;
    const QString reply = funProcTextRead(static_cast<quint32>(lParam), kProcMapPrefix, &found);
    const int code = funCInt(funStrField(reply, 1, QStringLiteral(":")));
    // A reply that could not be read is no success.
    QString label = found ? denkoReplyLabel(code) : denkoReplyLabel(5);
    // A reply 7:12:Tokyo stores 12 as the venue and puts 12:Tokyo in panel 4. The venue is kept
    // even when there is no status bar.
    if (found && code == 7) {
        gsDenkoVenue = funStrField(reply, 2, QStringLiteral(":"));
        if (m_statusBar)
            m_statusBar->setPanelText(4, gsDenkoVenue + QStringLiteral(":") + funStrField(reply, 3, QStringLiteral(":")));
    }
    if (m_statusBar) m_statusBar->setPanelText(1, QStringLiteral("通知:電光出力：") + label);
    // Tells the sender that the message was a reply and was taken, even if its block could not be
    // read; other messages get 0.
    return -1;
}
