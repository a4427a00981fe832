#pragma once
// Another terminal's step put at an exact point of a job: on every connection opened
// while the trap is set, the first statement whose text starts with `sqlStart` calls
// `action` once, just before it runs. A test opens the job's connection after setting
// the trap (the other terminal's connection before it, so that the other terminal's own
// statements are not trapped), e.g. to save a result between a job's read and its write
// transaction:
//
//   Database other = meet.openSecondTerminal(ws);
//   StatementTrap trap("BEGIN IMMEDIATE", [&] { other.Execute("UPDATE ..."); });
//   reopenTheProgramsMeet();
//
// A trap made with `failStatement` makes the statement itself fail instead (it is
// interrupted), as a read fails on a file that has gone bad.
#include <QString>

#include <functional>

class StatementTrap {
public:
    StatementTrap(const QString& sqlStart, std::function<void()> action);
    enum FailStatement { failStatement };
    StatementTrap(const QString& sqlStart, FailStatement);
    ~StatementTrap();
    StatementTrap(const StatementTrap&) = delete;
    StatementTrap& operator=(const StatementTrap&) = delete;

    bool fired() const { return m_fired; }

private:
    friend struct StatementTrapAccess;
    QByteArray m_start;
    std::function<void()> m_action;
    bool m_fail = false;
    bool m_fired = false;
};

// Opens the meet at `path` again as the program's meet (gwsMain, gdbMain) on a new
// connection, so that a trap set before is on it.
void reopenProgramMeet(const QString& path);
