#pragma once
// A job that takes the open meet for this terminal alone (initialising, the transfer
// between systems): the meet reopened exclusively as gdbMain for the job, and opened
// shared again on every way out, and the text that answers a failure of the job.
#include <QString>

class DbError;

class ExclusiveMeetJob {
public:
    // Closes gdbMain and opens gsMdbPath again alone (DbError when refused).
    ExclusiveMeetJob();
    // Opens the meet shared again.
    ~ExclusiveMeetJob();
    ExclusiveMeetJob(const ExclusiveMeetJob&) = delete;
    ExclusiveMeetJob& operator=(const ExclusiveMeetJob&) = delete;

    // What the job's open would meet now: the text of its refusal while another terminal
    // has the meet open, "" while this terminal may have it alone. A job asks before it
    // closes any screen; its own open, under its lock, still decides.
    static QString refusalNow();

private:
    QString m_path;
};

// The message of a job's database error: another terminal maintaining the meet or
// having it open, else the classified text, else the error's own.
QString exclusiveJobErrorText(const DbError& e);
