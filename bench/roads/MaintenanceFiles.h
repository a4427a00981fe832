#pragma once
// Files for the data maintenance roads: a copy that replaces the target and can be
// written to, and the program folder's files the maintenance jobs read (both meet
// templates and the structure check list), copied from the built program folder.
#include <QString>

// Copies `from` over `to` (replacing it) and makes the copy writable; throws when it fails.
void copyOver(const QString& from, const QString& to);

// Puts the meet templates and DBCheck.ini of the built program folder into `programFolder`.
void copyMaintenanceFiles(const QString& programFolder);
