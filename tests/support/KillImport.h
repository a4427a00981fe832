#pragma once
// The kill test of the imports: a terminal imports the same swimmers again and again,
// by turns from SCMSYS files (version A) and from a CSV file (version B), each
// swimmer with other entries in each version, over a meet whose swimmers start as
// version O; it is killed at a random point, and the meet is checked as the next
// terminal opens it: whole, every swimmer there once, each with exactly the entries of
// the version its row is of (all or none of its entries, never a swimmer lost).
//
// Used by a test at a size that takes seconds and by the benchmark program
// bench/kill_import for long runs. The program folder given must hold the template
// ReviVor5.xxx.
#include <QString>
#include <QStringList>
#include <functional>

struct KillImportResult {
    int rounds = 0;
    int imports = 0;      // whole imports the killed terminals reported, all rounds together
    int hotJournals = 0;  // kills that left a journal to roll back
    int mixed = 0;        // checks that found swimmers of more than one version (a kill inside a run)
    QStringList faults;   // one line per fault found, with its round
};

KillImportResult runKillImport(const QString& programFolder, int rounds, unsigned seed, int swimmers = 150,
                               const std::function<void(int round, const KillImportResult&)>& progress = {});
