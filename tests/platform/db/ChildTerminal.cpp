/*
 * Runs this same executable again as a child process and talks to it over its pipes. The
 * constructor starts it, waitReady gathers output until the child has taken its locks, and finish
 * or kill ends it.
 */
#include "ChildTerminal.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcessEnvironment>

ChildTerminal::ChildTerminal(const QString& scenario, const QString& databasePath) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MIORA_DB_CHILD"), scenario);
    env.insert(QStringLiteral("MIORA_DB_CHILD_PATH"), databasePath);
    m_process.setProcessEnvironment(env);
    // Error text lands in the same stream, so output() shows it when a test fails.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(QCoreApplication::applicationFilePath(), {});
}

ChildTerminal::~ChildTerminal() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool ChildTerminal::waitReady(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        // Waits in slices of at most 100 ms, so the deadline and an early exit are both noticed.
        m_process.waitForReadyRead(100);
        m_output += QString::fromUtf8(m_process.readAll());
        // Searches all text so far, so a READY split across two reads still matches.
        if (m_output.contains(QLatin1String("READY"))) return true;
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

void ChildTerminal::kill() {
    m_process.kill();
    m_process.waitForFinished(5000);
}
