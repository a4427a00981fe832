#pragma once
// A small meet database in a temporary folder, opened as the program's meet
// (gwsMain, gdbMain): the tables the common look-ups and the settings and event
// loaders read, laid out as a meet file holds them, with the template's rows of
// the code tables, 大会設定, レーンボックス and 学種年齢. Tests add their own rows
// through exec().
#include <QString>
#include <QTemporaryDir>
#include <QVariantList>

#include "platform/db/Database.h"
#include "platform/db/Workspace.h"

class SmallMeet {
public:
    SmallMeet();   // creates and opens the meet as gdbMain
    ~SmallMeet();  // closes it; gwsMain and gdbMain become fresh again

    QString path() const { return m_dir.filePath(QStringLiteral("Riri01.mdb")); }
    // Runs SQL on the meet with bound values.
    void exec(const QString& sql, const QVariantList& params = {});
    // A second terminal: its own workspace and connection to the same file.
    Database openSecondTerminal(Workspace& ws) const;

private:
    QTemporaryDir m_dir;
};
