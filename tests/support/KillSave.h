#pragma once
// The kill test of the database layer: a terminal saves one heat (ten lanes of
// 記録マスター in one transaction, row by row as the heat editor saves) again and
// again, and is killed after a random pause; then the meet is listed, compacted,
// opened and checked as the next terminal would. Every round must find the meet
// listed by its name, whole, and holding the last heat saved or the one being
// committed, never part of one.
//
// Used by a test at a size that takes seconds and by the benchmark program
// bench/kill_save for long runs. The program folder given must hold the
// template ReviVor5.xxx and DBCheck.ini.
#include <QString>
#include <QStringList>
#include <functional>

struct KillSaveResult {
    int rounds = 0;
    int saves = 0;        // heats the killed terminals reported saved, all rounds together
    int hotJournals = 0;  // kills that left a journal only a writer can roll back
    QStringList faults;   // one line per fault found, with its round
};

// Runs the rounds in a temporary folder. progress, when given, hears of each round.
KillSaveResult runKillSave(const QString& programFolder, int rounds, unsigned seed,
                           const std::function<void(int round, const KillSaveResult&)>& progress = {});
