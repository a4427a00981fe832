// kill_save [rounds] [seed]
//
// The kill test of the database layer as a long run: a terminal saving one heat
// again and again is killed at a random point, then the meet is listed,
// compacted, opened and checked; this is repeated `rounds` times (500 unless
// told). Prints the progress, the heats saved, how many kills left a journal to
// roll back, and every fault found; exits with 1 when there was one.
#include <QCoreApplication>
#include <cstdio>

#include "KillRunArgs.h"
#include "support/ChildProcessMain.h"
#include "support/KillSave.h"
#include "support/SmallMeet.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int exitCode = 0;
    if (runChildProcessMain(exitCode)) return exitCode;  // the saving terminal

    const std::optional<KillRunArgs> args = parseKillRunArgs(argc, argv, 500);
    if (!args) {
        std::fprintf(stderr, "usage: kill_save [rounds] [seed]\n");
        return 2;
    }
    const int rounds = args->rounds;
    const unsigned seed = args->seed;
    std::printf("kill_save: %d rounds, seed %u\n", rounds, seed);
    const KillSaveResult result =
        runKillSave(SmallMeet::builtProgramFolder(), rounds, seed, [](int round, const KillSaveResult& r) {
            if (round % 25 == 0)
                std::printf("  %d rounds: %d heats saved, %d hot journals, %d faults\n", round, r.saves,
                            r.hotJournals, int(r.faults.size()));
            std::fflush(stdout);
        });
    std::printf("%d rounds, %d heats saved, %d kills left a journal to roll back, %d faults\n", result.rounds,
                result.saves, result.hotJournals, int(result.faults.size()));
    for (const QString& fault : result.faults) std::printf("  %s\n", qPrintable(fault));
    return result.faults.isEmpty() && result.rounds == rounds ? 0 : 1;
}
