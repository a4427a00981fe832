/*
 * Plays the unit on the master side of a pseudo-terminal while the program opens the slave side.
 * Bytes arrive through the notifier or drain(), readCommands() cuts them into commands, and
 * answer() picks the reply, which writePieces() sends at once or by timer. Everything runs on the
 * event loop, so timed pieces need it to turn.
 */
#include "support/TbxSimulator.h"

#include <QSocketNotifier>
#include <QTimer>
#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Cast to char, so that they compare equal to the bytes of a QByteArray also where char is signed.
constexpr char kPoll = char(0xC1);
constexpr char kClear = char(0x86);
constexpr char kText = char(0xD0);

QByteArray reply(char head, char status) {
    QByteArray r;
    r.append(head);
    r.append(status);
    return r;
}

}  // namespace

TbxSimulator::TbxSimulator() {
    m_master = posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0) qFatal("TbxSimulator: no pty");
    m_slavePath = QString::fromLocal8Bit(ptsname(m_master));
    // Keeping the slave open ourselves keeps the master readable while the program
    // has the port closed; raw mode keeps the bytes unchanged.
    m_slave = ::open(m_slavePath.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    termios raw{};
    tcgetattr(m_slave, &raw);
    cfmakeraw(&raw);
    tcsetattr(m_slave, TCSANOW, &raw);
    // Non-blocking, so that the last read in drain() returns at once instead of waiting for more
    // bytes.
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_notifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TbxSimulator::onReadable);
}

TbxSimulator::~TbxSimulator() {
    // The notifier goes first, as it must not watch a closed descriptor.
    delete m_notifier;
    if (m_slave >= 0) ::close(m_slave);
    if (m_master >= 0) ::close(m_master);
}

QByteArray TbxSimulator::frame(const QByteArray& fourteen) { return '\x02' + fourteen + '\x03'; }

void TbxSimulator::queueFrameBytes(const QByteArray& bytes) { m_answers.append({{0, reply(kPoll, 0x40) + bytes}}); }

void TbxSimulator::queueStatus(quint8 status) { m_answers.append({{0, reply(kPoll, char(status))}}); }

void TbxSimulator::queuePieces(const QList<QByteArray>& pieces) {
    // The rest a little later, so that the program reads it apart.
    QList<TimedPiece> timed;
    // Each pause counts from the piece before: three pieces get 0, 30 and 30, so the third leaves
    // about 60 ms after the first.
    for (const QByteArray& piece : pieces) timed.append({timed.isEmpty() ? 0 : 30, piece});
    m_answers.append(timed);
}

void TbxSimulator::queueTimedPieces(const QList<TimedPiece>& pieces) { m_answers.append(pieces); }

QList<TbxSimulator::TimedPiece> TbxSimulator::byteByByte(const QByteArray& bytes, int pauseMs) {
    QList<TimedPiece> pieces;
    for (qsizetype i = 0; i < bytes.size(); ++i) pieces.append({i == 0 ? 0 : pauseMs, bytes.mid(i, 1)});
    return pieces;
}

void TbxSimulator::writeNow(const QByteArray& bytes) { writePieces({{0, bytes}}); }

void TbxSimulator::drain() {
    while (readCommands()) {
    }
}

void TbxSimulator::onReadable() { readCommands(); }

bool TbxSimulator::readCommands() {
    char buffer[256];
    const ssize_t n = ::read(m_master, buffer, sizeof buffer);
    if (n <= 0) return false;
    // A command is one byte, or 0xD0 and the text that came with it.
    const QByteArray bytes(buffer, n);
    qsizetype i = 0;
    while (i < bytes.size()) {
        // The bytes C1 D0 41 42 in one read give two commands, C1 and D0 41 42.
        if (bytes[i] == kText) {
            m_commands.append(bytes.mid(i));
            answer(bytes.mid(i));
            break;
        }
        m_commands.append(bytes.mid(i, 1));
        answer(bytes.mid(i, 1));
        ++i;
    }
    return true;
}

void TbxSimulator::answer(const QByteArray& command) {
    // The command is already recorded by readCommands(), and the scripted answers stay queued.
    if (m_silent) return;
    if (command[0] == kClear) {
        // Drops whole answers still queued; pieces already waiting on a timer are still written.
        m_answers.clear();
        writePieces({{0, reply(kClear, 0)}});
    } else if (command[0] == kPoll && !m_answers.isEmpty() && !m_held) {
        // The answer is still in the queue here, so pendingAnswers() counts it during the hook.
        if (m_beforeAnswer) m_beforeAnswer();
        writePieces(m_answers.takeFirst());
    } else {
        writePieces({{0, reply(kPoll, 0)}});
    }
}

void TbxSimulator::writePieces(QList<TimedPiece> pieces) {
    if (pieces.isEmpty()) return;
    // The first piece's own pause is not looked at; it is written at once.
    const QByteArray piece = pieces.takeFirst().bytes;
    if (::write(m_master, piece.constData(), piece.size()) != piece.size()) qWarning("TbxSimulator: short write");
    if (pieces.isEmpty()) return;
    // With no pause the next piece follows in this same call. The timer has this object as its
    // context, so destroying the simulator cancels the rest.
    const int pause = pieces.first().pauseMs;
    if (pause <= 0)
        writePieces(pieces);
    else
        QTimer::singleShot(pause, this, [this, pieces] { writePieces(pieces); });
}
