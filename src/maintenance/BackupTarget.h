#pragma once
// The folders a backup set must never go to. A backup empties its folder on a removable
// drive and replaces the set's files on any other, so it refuses the program folder and
// the database folder, and the folders in them (the rule every output of the program
// follows: exportFolderRefused), and any folder that holds a meet file (Riri*.mdb in any
// letter case): a copy of the database folder, or a medium brought from elsewhere.
#include <QString>

// The first meet file of the folder (its name as spelled there), "" when it holds none.
QString meetFileIn(const QString& folder);

// Refuses a medium that holds a meet file: a beep and the box naming the file (critical
// icon); true when refused.
bool meetFolderRefused(const QString& folder);

// Refuses a folder that may not take a backup set: a beep and the box saying why
// (critical icon); true when refused, and then nothing has been touched.
bool backupTargetRefused(const QString& folder);
