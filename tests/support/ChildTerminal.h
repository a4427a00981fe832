#pragma once
// A second terminal in its own process: this test executable run again with an
// environment variable (MIORA_DB_CHILD unless told otherwise) naming a scenario
// and MIORA_DB_CHILD_PATH the database; the executable's registered helper main
// (support/ChildProcessMain.h) runs it. The child prints "READY" once it holds
// what the scenario takes, then waits for a line on its input (or to be killed).
// With a user id the child runs as that user (through setpriv; the tests run as
// root where they need that).
#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <sys/types.h>

class ChildTerminal {
public:
    ChildTerminal(const QString& scenario, const QString& databasePath, const char* variable = "MIORA_DB_CHILD",
                  uid_t asUser = 0);
    ~ChildTerminal();
    // Waits until the child reports READY; false when it ended or timed out.
    bool waitReady(int milliseconds = 20000);
    // Waits until the child has printed `text`; false when it ended or timed out first.
    bool waitForOutput(const QString& text, int milliseconds = 20000);
    void finish();  // tells the child to release everything and end
    void tell(const QByteArray& line);  // sends a line to the child without waiting
    void kill();    // SIGKILL
    // Waits for the child to end by itself; its exit code, -1 when it did not end.
    int waitFinished(int milliseconds = 30000);
    QString output() const { return m_output; }

    // A user id other than this process's that the tests can run a child as, 0 when
    // this process cannot change user (not root, or no setpriv).
    static uid_t otherUser();

private:
    QProcess m_process;
    QString m_output;
};

// Two terminals that each write one file at one instant: both are told "go" and report
// CHOSEN (the name taken as chosen, nothing written yet); then the first is told "write"
// and runs to its end, then the second. True when each ended with code 0; a failed
// assertion names the terminal and what it printed.
::testing::AssertionResult writeOneAfterTheOther(ChildTerminal& first, ChildTerminal& second);

// The number of the last line "<word> <n>" a terminal printed (a count it reports as it
// goes on), 0 when it printed none.
int lastCountPrinted(const QString& output, const QString& word);
