#pragma once
// The link to the scoreboard program 電光表示: texts and commands go to it in a
// named shared block ("PRC_MAP" + 8 hexadecimal digits) announced by message 2051;
// message 2050 tells it that the system ends; its replies come back to the main
// window as message 2052 (DenkoReplies).
#include <QObject>
#include <QString>

class MainStatusBar;
namespace scoreboard {
class MessageChannel;
}

inline constexpr int kMsgDenkoQuit = 2050;
inline constexpr int kMsgDenkoText = 2051;
inline constexpr int kMsgDenkoReply = 2052;
inline const QString kProcMapPrefix = QStringLiteral("PRC_MAP");

// The scoreboard program's window as last found.
extern qint32 glDenkoHwnd;

// prefix + the number's eight upper-case hexadecimal digits.
QString funProcMapName(quint32 number, const QString& prefix);
// The text of the named block up to its NUL; "" when there is no such block
// (found tells the two apart).
QString funProcTextRead(quint32 number, const QString& prefix, bool* found = nullptr);
// Places the text in a new block and delivers the message to the scoreboard
// program (numberMode 1: the millisecond counter names the block; 2: `number`;
// other: 0). Sent messages wait for the answer at most a few seconds. The block's
// handle, 0 when nothing was delivered; the caller closes it (funProcClose).
qint32 funProcTextSend(int message, qint64 wParam, const QString& text, int numberMode, bool post, quint32 number,
                       const QString& prefix);
void funProcClose(qint32 handle);

// Code 11 (database path), 12 (ranking settings) or 14 (meet title) with its text.
bool funDenkoSendText(int code, const QString& text);
// kind:number:heat:line, the kind raised by 50 when giDenkoHyu is 1.
bool funDenkoSendCommand(int kind, int number, int heat, int line);
// Tells a running scoreboard program that the system ends; True when it answered
// -1 to one of the first three tries, or when none runs.
bool funDenkoQuit(qint64 handle);

// The label of a reply code.
QString denkoReplyLabel(int code);

// The main window's receiver of the scoreboard program's replies (message 2052):
// the label in panel 1 of the status bar, the venue in panel 4.
class DenkoReplies : public QObject {
    Q_OBJECT
public:
    DenkoReplies(MainStatusBar* statusBar, QObject* parent);
    // Handles one message; the result returned to the sender.
    qint64 mhkRequest_Message(int message, qint64 wParam, qint64 lParam);

private:
    MainStatusBar* m_statusBar;
    scoreboard::MessageChannel* m_channel;
};
