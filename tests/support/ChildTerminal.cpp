/*
 * Starts this test executable again as a child process and steers it through pipes: lines written
 * to its input move it on, and its merged stdout and stderr collect in m_output. Only the waiting
 * and ending calls read the pipe, so output() shows what the last of them took in. finish and
 * waitFinished close the child's input, so every tell has to come before them.
 */
#include "support/ChildTerminal.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <unistd.h>

ChildTerminal::ChildTerminal(const QString& scenario, const QString& databasePath, const char* variable,
                             uid_t asUser) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(variable), scenario);
    env.insert(QStringLiteral("MIORA_DB_CHILD_PATH"), databasePath);
    m_process.setProcessEnvironment(env);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    if (asUser == 0) {
        m_process.start(QCoreApplication::applicationFilePath(), {});
        return;
    }
    // setpriv passes the environment on, so variables that would lead to the starting user's own
    // directories are changed first.
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    env.insert(QStringLiteral("HOME"), QStringLiteral("/tmp"));
    // The process holds its own copy of the environment, so the changes above count only once it
    // is set again.
    m_process.setProcessEnvironment(env);
    const QString id = QString::number(asUser);
    m_process.start(QStringLiteral("setpriv"), {QStringLiteral("--reuid=") + id, QStringLiteral("--regid=") + id,
                                                QStringLiteral("--clear-groups"),
                                                QCoreApplication::applicationFilePath()});
}

ChildTerminal::~ChildTerminal() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool ChildTerminal::waitReady(int milliseconds) { return waitForOutput(QStringLiteral("READY"), milliseconds); }

// Searches everything read so far, so text printed before the call also counts. The search comes
// before the state check, so the last words of a child that has just ended are still found.
bool ChildTerminal::waitForOutput(const QString& text, int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        m_process.waitForReadyRead(100);
        m_output += QString::fromUtf8(m_process.readAll());
        if (m_output.contains(text)) return true;
        if (m_process.state() == QProcess::NotRunning) return false;
    }
    return false;
}

void ChildTerminal::finish() {
    m_process.write("done\n");
    m_process.closeWriteChannel();
    m_process.waitForFinished(10000);
    m_output += QString::fromUtf8(m_process.readAll());
}

void ChildTerminal::tell(const QByteArray& line) {
    m_process.write(line + '\n');
    m_process.waitForBytesWritten(5000);
}

void ChildTerminal::kill() {
    m_process.kill();
    m_process.waitForFinished(5000);
    m_output += QString::fromUtf8(m_process.readAll());
}

int ChildTerminal::waitFinished(int milliseconds) {
    m_process.closeWriteChannel();
    // A child seen to end while its output was awaited is no longer running, and
    // waitForFinished would say it did not end.
    const bool ended = m_process.state() == QProcess::NotRunning ? m_process.error() != QProcess::FailedToStart
                                                                 : m_process.waitForFinished(milliseconds);
    m_output += QString::fromUtf8(m_process.readAll());
    // A child ended by a signal, as after kill(), has no exit code of its own and also gives -1.
    if (!ended || m_process.exitStatus() != QProcess::NormalExit) return -1;
    return m_process.exitCode();
}

// The constructor takes 0 as "no change of user", so a caller has to check for 0 before starting
// the child.
uid_t ChildTerminal::otherUser() {
    if (::geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty()) return 0;
    return 65534;  // nobody
}

// With the word "saved", the output "saved 3", "saved 12" gives 12; escaping makes the word match
// literally.
int lastCountPrinted(const QString& output, const QString& word) {
    const QRegularExpression count(QRegularExpression::escape(word) + QStringLiteral(" (\\d+)"));
    int last = 0;
    for (auto it = count.globalMatch(output); it.hasNext();) last = it.next().captured(1).toInt();
    return last;
}

::testing::AssertionResult writeOneAfterTheOther(ChildTerminal& first, ChildTerminal& second) {
    for (ChildTerminal* terminal : {&first, &second})
        if (!terminal->waitReady()) return ::testing::AssertionFailure() << "not ready: " << terminal->output().toStdString();
    first.tell("go");
    second.tell("go");
    // Both names must be chosen before either child writes; otherwise the second could choose with
    // the first one's file already there.
    for (ChildTerminal* terminal : {&first, &second})
        if (!terminal->waitForOutput(QStringLiteral("CHOSEN")))
            return ::testing::AssertionFailure() << "no name chosen: " << terminal->output().toStdString();
    for (ChildTerminal* terminal : {&first, &second}) {
        terminal->tell("write");
        if (terminal->waitFinished() != 0)
            return ::testing::AssertionFailure() << "did not end well: " << terminal->output().toStdString();
    }
    return ::testing::AssertionSuccess();
}
