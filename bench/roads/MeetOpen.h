#pragma once
// Opening a meet for the meet-open roads: the program's open (funMDBOpen and the
// structure check funDBCheck) and the raw open that reads every table's column names.
#include <QString>

// The program's open of the meet at path as the current meet, then its structure
// check; throws when either fails.
void openMeetThroughProgram(const QString& path);
// sqlite3_open_v2, the column names of every table (PRAGMA table_info), close.
void openMeetRaw(const QString& path);
