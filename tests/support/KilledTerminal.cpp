/*
 * Starts a child terminal on a meet, kills it after the given pause, then opens the meet and hands
 * it to the caller's check. A terminal that does not start and a DbError both come back as fault
 * lines in the result.
 */
#include "support/KilledTerminal.h"

#include <QThread>

#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"
#include "support/ChildTerminal.h"
#include "support/CommitStall.h"

KilledTerminal killTerminalAfter(const char* variable, const QString& scenario, const QString& meet,
                                 unsigned pauseMicroseconds, const std::function<QStringList(Database&)>& check) {
    KilledTerminal round;
    {
        // The inner scope ends the child object before the meet is opened, so its output is copied
        // out first.
        ChildTerminal child(scenario, meet, variable);
        round.started = child.waitReady();
        if (!round.started) {
            round.output = child.output();
            round.faults << QStringLiteral("the terminal did not start: ") + round.output;
            return round;
        }
        QThread::usleep(pauseMicroseconds);
        child.kill();
        round.output = child.output();
    }
    // Asked before the opening below, which would remove the evidence.
    round.hotJournal = hasHotJournal(meet);
    try {
        Workspace ws;
        Database db = ws.OpenDatabase(meet);  // read-write: a journal left by the kill is rolled back
        round.opened = true;
        // The caller's check runs only on a file that passes the integrity check.
        if (db.OpenRecordset(QStringLiteral("PRAGMA integrity_check"), dbOpenSnapshot).Fields(0).Value().toString() != u"ok")
            round.faults << QStringLiteral("the integrity check fails");
        else
            round.faults << check(db);
        db.Close();
    } catch (const DbError& e) {
        round.faults << QStringLiteral("opening fails: (%1) %2").arg(e.number()).arg(e.description());
    }
    return round;
}
