#pragma once
// The work database TEMP.MDB in the program folder: work tables that jobs fill and
// their outputs read (the staged standard-record achievers, the transfer between
// systems). gdbTemp is the open work database; it stays open from one job to the next
// (a job that finds it open on the same file goes on with it). Each job drops and
// creates only its own tables, built from the one schema definition (MeetSchema's work
// tables).
#include <QString>

#include "platform/db/Database.h"

extern Database gdbTemp;

// The file: TEMP.MDB in gsAppPath (an existing file of that name in another letter
// case counts as it).
QString workDatabasePath();

// Opens TEMP.MDB in the program's workspace, creating it when missing, and makes it
// gdbTemp; when gdbTemp is already open on that file, it is kept as it is. A database
// error (a damaged file, a folder that cannot be written) reaches the caller as DbError.
void openWorkDatabase();

// Drops the work table (its rows with it) when it exists and creates it anew, empty,
// with its indexes, in gdbTemp. DbError on failure.
void recreateWorkTable(const QString& tableName);
