#pragma once
// Starting other programs. A caller that waits for the program to end keeps the
// event loop running meanwhile: the windows repaint, timers fire, and the caller's
// own screen may see its events again (re-entry) before the call returns.
#include <QString>
#include <QStringList>

namespace process {

// Splits a command line into the program and its arguments: blanks separate,
// double quotes group ("C:/Program Files/App/App" /s).
QStringList splitCommandLine(const QString& commandLine);

// Starts program with arguments and returns its process id, or 0 when it could
// not be started. With wait, returns once the program has ended.
qint64 startProgram(const QString& program, const QStringList& arguments, bool wait);

// The same for a whole command line.
qint64 startCommandLine(const QString& commandLine, bool wait);

}  // namespace process
