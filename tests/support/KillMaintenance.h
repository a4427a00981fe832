#pragma once
// The kill test of the data maintenance: a terminal initialising a filled meet, or
// upgrading a meet of the Ver4.6 layout (the program's own export of the filled meet),
// is killed at a random point of its run; then the meet is listed, opened and checked as
// the next terminal would. Every round must find the meet listed by its name and
// usable, whole, and holding either what it held before the run or what the run makes
// of it, never part of a run. The rounds take the initialisation and the upgrade by
// turns; the work files a killed run leaves (NewRiri.mdb and its journal, OldRiri.mdb)
// stay for the next run to meet.
//
// Used by a test at a size that takes seconds and by the benchmark program
// bench/kill_maintenance for long runs. The program folder given must hold the
// templates and DBCheck.ini.
#include <QString>
#include <QStringList>
#include <functional>

struct KillMaintenanceResult {
    // What the rounds of one kind of run found.
    struct Runs {
        int asBefore = 0;  // the meet as it was before the run
        int asAfter = 0;   // the meet as the run makes it
        double ms = 0;     // how long one run takes here; each kill falls within 1.25 times that
    };
    int rounds = 0;
    Runs initialisations;
    Runs upgrades;
    int hotJournals = 0;  // kills that left a journal of the meet to roll back
    int keptFiles = 0;    // kills after an upgrade's swap that left the old file kept beside it
    QStringList faults;   // one line per fault found, with its round
};

// Runs the rounds in a temporary folder; `events` sets the size of the meet (8 lanes in
// each of 4 heats per event). progress, when given, hears of each round.
KillMaintenanceResult runKillMaintenance(const QString& programFolder, int rounds, unsigned seed, int events = 30,
                                         const std::function<void(int round, const KillMaintenanceResult&)>& progress = {});
