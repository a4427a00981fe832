// kill_import [rounds] [seed] [swimmers]
//
// The kill test of the imports as a long run: a terminal importing the same swimmers
// again and again (SCMSYS files and a CSV file by turns, other entries in each) is
// killed at a random point; then the meet is opened and every swimmer checked to have
// exactly the entries of the version its row is of. Repeated `rounds` times (300
// unless told). Prints the progress, the imports finished, how many kills fell inside
// an import (swimmers of two versions found) or left a journal to roll back, and every
// fault found; exits with 1 when there was one.
#include <QCoreApplication>
#include <cstdio>

#include "KillRunArgs.h"
#include "support/ChildProcessMain.h"
#include "support/KillImport.h"
#include "support/SmallMeet.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int exitCode = 0;
    if (runChildProcessMain(exitCode)) return exitCode;  // the importing terminal

    const std::optional<KillRunArgs> args = parseKillRunArgs(argc, argv, 300, 300);
    if (!args) {
        std::fprintf(stderr, "usage: kill_import [rounds] [seed] [swimmers]\n");
        return 2;
    }
    const int rounds = args->rounds;
    const unsigned seed = args->seed;
    const int swimmers = args->size;
    std::printf("kill_import: %d rounds, seed %u, %d swimmers\n", rounds, seed, swimmers);
    const KillImportResult result = runKillImport(
        SmallMeet::builtProgramFolder(), rounds, seed, swimmers, [](int round, const KillImportResult& r) {
            if (round % 25 == 0)
                std::printf("  %d rounds: %d imports, %d kills inside an import, %d hot journals, %d faults\n", round,
                            r.imports, r.mixed, r.hotJournals, int(r.faults.size()));
            std::fflush(stdout);
        });
    std::printf("%d rounds, %d imports finished, %d kills fell inside an import, %d left a journal to roll back,"
                " %d faults\n",
                result.rounds, result.imports, result.mixed, result.hotJournals, int(result.faults.size()));
    for (const QString& fault : result.faults) std::printf("  %s\n", qPrintable(fault));
    return result.faults.isEmpty() && result.rounds == rounds ? 0 : 1;
}
