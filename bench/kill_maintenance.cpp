// kill_maintenance [rounds] [seed] [events]
//
// The kill test of the data maintenance as a long run: a terminal initialising a
// filled meet, or upgrading the meet exported to the Ver4.6 layout, by turns, is killed
// at a random point of its run; then the meet is listed, opened and checked as the next
// terminal would, and must hold what it held before the run or what the run makes of
// it. Repeated `rounds` times (200 unless told) on a meet of `events` events of 32
// lanes (60 unless told). Prints the progress, how many rounds found the meet as before
// and as after, how many kills left a journal to roll back or an old file kept beside
// the upgraded one, and every fault found; exits with 1 when there was one.
#include <QCoreApplication>
#include <cstdio>

#include "KillRunArgs.h"
#include "support/ChildProcessMain.h"
#include "support/KillMaintenance.h"
#include "support/SmallMeet.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int exitCode = 0;
    if (runChildProcessMain(exitCode)) return exitCode;  // the maintaining terminal

    const std::optional<KillRunArgs> args = parseKillRunArgs(argc, argv, 200, 60);
    if (!args) {
        std::fprintf(stderr, "usage: kill_maintenance [rounds] [seed] [events]\n");
        return 2;
    }
    const int rounds = args->rounds;
    const unsigned seed = args->seed;
    const int events = args->size;
    std::printf("kill_maintenance: %d rounds, seed %u, %d events\n", rounds, seed, events);
    std::fflush(stdout);
    const KillMaintenanceResult result = runKillMaintenance(
        SmallMeet::builtProgramFolder(), rounds, seed, events, [](int round, const KillMaintenanceResult& r) {
            if (round % 25 == 0)
                std::printf("  %d rounds: %d hot journals, %d faults\n", round, r.hotJournals, int(r.faults.size()));
            std::fflush(stdout);
        });
    for (const auto& [name, runs] : {std::pair{"initialisations", result.initialisations},
                                     std::pair{"upgrades", result.upgrades}})
        std::printf("%s (a run takes %.0f ms here): %d found the meet as before the run, %d as after it\n", name,
                    runs.ms, runs.asBefore, runs.asAfter);
    std::printf("%d rounds; %d kills left a journal to roll back, %d an old file kept beside the upgraded one;"
                " %d faults\n",
                result.rounds, result.hotJournals, result.keptFiles, int(result.faults.size()));
    for (const QString& fault : result.faults) std::printf("  %s\n", qPrintable(fault));
    return result.faults.isEmpty() && result.rounds == rounds ? 0 : 1;
}
