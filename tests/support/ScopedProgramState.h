#pragma once
// Puts back, when it goes, what registering the program's screens and reports and
// opening its main window change in the global state: screens, commands and reports
// registered meanwhile are taken out again, and the meet globals (gsTaikaiNo,
// gsMdbPath, gsDbPath) get their old values. A fixture that registers the program's
// own screens or reports, or builds frmMain, holds one.
#include <QString>
#include <QStringList>

class ScopedProgramState {
public:
    ScopedProgramState();
    ~ScopedProgramState();
    ScopedProgramState(const ScopedProgramState&) = delete;
    ScopedProgramState& operator=(const ScopedProgramState&) = delete;

private:
    QStringList m_screens;
    QStringList m_reports;
    QString m_taikaiNo;
    QString m_mdbPath;
    QString m_dbPath;
};
