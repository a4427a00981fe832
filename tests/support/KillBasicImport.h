#pragma once
// The kill test of the basic-data import: a terminal imports the seven kinds of basic
// data again and again, by turns from two sets of files (versions A and B, each with
// other rows in every table and other row counts), and is killed at a random point;
// the meet is then opened as the next terminal opens it and must hold, in every table
// the import replaces, exactly version A or exactly version B, the same version in all
// of them: as before the import or fully imported, never a mix, never part of a kind.
//
// Used by a test at a size that takes seconds and by the benchmark program
// bench/kill_basic_import for long runs. The program folder given must hold the
// template ReviVor5.xxx.
#include <QString>
#include <QStringList>
#include <functional>

struct KillBasicImportResult {
    int rounds = 0;
    int imports = 0;      // whole imports the killed terminals reported, all rounds together
    int hotJournals = 0;  // kills that left a journal to roll back
    int versionB = 0;     // checks that found version B (the meet starts as version A)
    int takeOvers = 0;    // marks a killed terminal left behind, taken over by the next one
    QStringList faults;   // one line per fault found, with its round
};

KillBasicImportResult runKillBasicImport(const QString& programFolder, int rounds, unsigned seed, int swimmers = 200,
                                         const std::function<void(int round, const KillBasicImportResult&)>& progress = {});
