#pragma once
// The file work of the maintenance jobs on a meet database folder, kept apart from
// their windows so that every job uses it alike:
// - work files beside a meet file are removed with their journals;
// - a new file takes a meet file's place only after it has been checked, in one step
//   (a rename), so that the meet file is at every moment the old or the new one;
// - the old file is kept under another name until the new one has proved itself;
// - a folder's work files are claimed by one job at a time, on every terminal.
#include <QString>

#include <memory>

class LockFile;

// Removes a database file and the journal beside it (the journal first: a new file of
// that name must never meet an old journal). The lock file beside it stays, since
// another terminal may hold it. True when neither is left.
bool removeDatabaseFile(const QString& path, QString* error = nullptr);

// Removes a job's own work file (as removeDatabaseFile) and the lock file its opening
// left beside it: no other terminal ever opens a job's work file. For a work file that
// no WorkFileClaim guards (one made while the job holds its meet file alone); a claimed
// work file's lock file goes with the claim.
void removeWorkFile(const QString& path);

// Writes the file's content, and the folder's list of names, through to the disk.
bool syncFile(const QString& path);
bool syncFolder(const QString& folder);

// Keeps the file under a second name (a second link to it where the file system allows,
// else a copy), replacing an earlier file of that name; durable on return.
bool keepCopy(const QString& file, const QString& copy, QString* error);

// Puts newFile in target's place in one step; durable on return. False, with both
// files as they were, when the rename is refused.
bool replaceFile(const QString& newFile, const QString& target, QString* error);

// What is wrong with a database file that is to take a meet file's place: "" when it
// opens as a database and the structure check against DBCheck.ini gives `expectedCheck`.
QString databaseFileFault(const QString& path, int expectedCheck);

// One job's claim of the work files of a folder (NewRiri.mdb and its kind): held on a
// byte of the work file's lock file that no database connection takes, so that the
// job's own connections to the work file go on as usual. Released when the object goes,
// or when the process ends. A claim that was taken removes the work file's lock file as
// it goes: only a job holding the claim ever opens its work file, so no other terminal
// has that lock file in use, and no job's lock file is left in the folder. A job that
// opened the lock file just before it went finds it gone and takes the one that is now
// at its path; while a claim is held its lock file stays, so two jobs never both hold one.
class WorkFileClaim {
public:
    explicit WorkFileClaim(const QString& workFile);
    ~WorkFileClaim();
    WorkFileClaim(const WorkFileClaim&) = delete;
    WorkFileClaim& operator=(const WorkFileClaim&) = delete;

    // False when another job (on this or another terminal) has the claim, or when the
    // lock file cannot be written.
    bool taken() const { return m_taken; }
    // Not taken because another job has the claim (not because the lock file cannot be written).
    bool heldElsewhere() const { return m_heldElsewhere; }
    // Why the claim could not be taken, for the operator ("" when taken).
    QString problem() const;

private:
    std::unique_ptr<LockFile> m_lock;
    bool m_taken = false;
    bool m_heldElsewhere = false;
};
