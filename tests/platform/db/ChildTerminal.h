#pragma once
// A second terminal in its own process: this test executable run again with
// MIORA_DB_CHILD naming a scenario (see ChildTerminalTest.cpp). The child
// prints "READY" once it holds what the scenario takes, then waits for a line
// on its input (or to be killed).
#include <QProcess>
#include <QString>

class ChildTerminal {
public:
    ChildTerminal(const QString& scenario, const QString& databasePath);
    ~ChildTerminal();
    // Waits until the child reports READY; false when it ended or timed out.
    bool waitReady(int milliseconds = 20000);
    void finish();  // tells the child to release everything and end
    void kill();    // SIGKILL
    QString output() const { return m_output; }

private:
    QProcess m_process;
    QString m_output;
};
