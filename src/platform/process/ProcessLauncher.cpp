/*
 * Starts other programs through QProcess, either detached or as a child whose end is awaited in a
 * nested event loop. A command line is first split into words, the first being the program, and
 * then takes the same path.
 */
#include "platform/process/ProcessLauncher.h"

#include <QEventLoop>
#include <QProcess>

namespace process {

QStringList splitCommandLine(const QString& commandLine) { return QProcess::splitCommand(commandLine); }

qint64 startProgram(const QString& program, const QStringList& arguments, bool wait) {
    if (program.isEmpty()) return 0;
    if (!wait) {
        qint64 pid = 0;
        return QProcess::startDetached(program, arguments, QString(), &pid) ? pid : 0;
    }
    QProcess child;
    // Forwarded channels let the child write straight to this program's own output streams, so
    // nothing has to be read from it here.
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.setInputChannelMode(QProcess::ForwardedInputChannel);
    QEventLoop loop;
    QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&child, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    child.start(program, arguments);
    if (!child.waitForStarted(-1)) return 0;
    // Taken while the child is known to have started, since processId() gives 0 once it has ended.
    const qint64 pid = child.processId();
    // An error report ends one round of the loop; the wait lasts until the end.
    while (child.state() != QProcess::NotRunning) loop.exec();
    return pid;
}

qint64 startCommandLine(const QString& commandLine, bool wait) {
    QStringList words = splitCommandLine(commandLine);
    if (words.isEmpty()) return 0;
    const QString program = words.takeFirst();
    return startProgram(program, words, wait);
}

}  // namespace process
