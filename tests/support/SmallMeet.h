#pragma once
// A meet database in a temporary folder, copied from the template ReviVor5.xxx that
// the build generates, and opened as the program's meet (gwsMain, gdbMain): the
// template's code tables, 大会設定, レーンボックス and 学種年齢 rows. Tests add their
// own rows through exec().
#include <QString>
#include <QTemporaryDir>
#include <QVariantList>

#include "platform/db/Database.h"
#include "platform/db/Workspace.h"

// The first column of the first row of a query; Null when there is none.
QVariant scalarOf(Database& db, const QString& sql, const QVariantList& params = {});

class SmallMeet {
public:
    SmallMeet();   // creates and opens the meet as gdbMain
    ~SmallMeet();  // closes it; gwsMain and gdbMain become fresh again

    QString path() const { return m_dir.filePath(QStringLiteral("Riri01.mdb")); }
    // The program folder of the build, where it generated ReviVor5.xxx.
    static QString builtProgramFolder();
    // Runs SQL on the meet with bound values.
    void exec(const QString& sql, const QVariantList& params = {});
    // The first column of the first row of a query on the meet; Null when there is none.
    QVariant scalar(const QString& sql, const QVariantList& params = {}) const;
    // A second terminal: its own workspace and connection to the same file.
    Database openSecondTerminal(Workspace& ws) const;

private:
    QTemporaryDir m_dir;
};
