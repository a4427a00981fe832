#pragma once
// One round of a kill test: a terminal (this executable's registered helper, see
// ChildTerminal.h) started on the meet and killed with SIGKILL a while after it is
// ready; then the meet opened read-write as the next terminal opens it (a journal the
// kill left is rolled back), its integrity checked, and handed to the test's check.
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/db/Database.h"

struct KilledTerminal {
    bool started = false;     // the terminal reported READY
    QString output;           // everything it printed until the kill
    bool hotJournal = false;  // the kill left a journal to roll back
    bool opened = false;      // the meet could be opened afterwards
    QStringList faults;       // not started, not whole, or not opened; and what the check found
};

// `check` returns the faults it finds in the opened meet.
KilledTerminal killTerminalAfter(const char* variable, const QString& scenario, const QString& meet,
                                 unsigned pauseMicroseconds, const std::function<QStringList(Database&)>& check);
