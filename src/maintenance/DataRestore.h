#pragma once
// The restore of a backup set (BackupSet.h) and the conversion of an older-system file,
// apart from their window. The volumes are joined in a work folder of the restore's own
// in the temporary folder and checked against FileSize, the database is taken out of the
// archive (checked by its CRC) as the restore's work file in the database folder
// (restoreWorkFile), test-opened on a connection of its own, and only then takes the
// free meet number's name, in one step that never replaces a file. Kill the program at
// any moment and the meet number has no file, or the whole restored one.
#include <QString>

class BackupSetReading;

enum RestoreResult : int {
    kRestoreInstalled = 0,  // the meet file is in place
    kRestoreCancelled = 1,  // a diskette prompt was cancelled
    kRestoreFailed = -1,    // nothing installed (the reason shown)
};

// The work file of a restore or a conversion into the meet file meetPath (RiriNN.mdb):
// BupRiriNN.MDB beside it, one of each meet's own, so that jobs into two meets of one
// folder never share one; a job claims it (WorkFileClaim) while it works.
QString restoreWorkFile(const QString& meetPath);

// The file a conversion takes from its folder.
inline const QString kOlderSystemFileName = QStringLiteral("rIri.mdb");

// Joins the volumes of the set in sourceFolder (from one diskette after another when
// removable; each under its name or its pending one, BackupSet.h), takes out the
// database and installs it as meetPath (a name without a file). It reads one whole set:
// while it reads the information file and joins the volumes of a set in a folder it
// holds the folder's claim (BackupSetCommit.h), so that a backup of another terminal
// gives its set the folder before or after, never between. With `shown`, the set the
// operator agreed to: a set that is no longer the one in the folder is named and nothing
// is restored. Every failure has shown its box.
int funBackupRestore(const QString& sourceFolder, const QString& meetPath, bool removable,
                     const BackupSetReading* shown = nullptr);

// The set as the restore shows it: "***バックアップ情報***" with its meet, date and time.
QString backupSetInfoText(const BackupSetReading& set);

// Beep, and the box saying that the folder holds no information file of a set.
void tellNoBackupSet(const QString& folder);

// Installs a copy of rIri.mdb (any letter case) of sourceFolder as meetPath, after the
// same test open. Every failure has shown its box.
int convertOlderFile(const QString& sourceFolder, const QString& meetPath);

// 0 when the database file opens (on a connection of its own, read-only) and is a meet
// of the current or an older layout; else the engine's error number, with `error`
// telling why.
int funTestOpen(const QString& path, QString* error = nullptr);
