// kill_basic_import [rounds] [seed] [swimmers]
//
// The kill test of the basic-data import as a long run: a terminal importing the seven
// kinds of basic data again and again, from two sets of files by turns, is killed at a
// random point; then the meet is opened and every table the import replaces checked to
// hold one version whole, the same in all of them. Repeated `rounds` times (300 unless
// told). Prints the progress, the imports finished, how many checks found the other
// version, how many kills left a journal to roll back or marks to take over, and every
// fault found; exits with 1 when there was one.
#include <QCoreApplication>
#include <cstdio>

#include "KillRunArgs.h"
#include "support/ChildProcessMain.h"
#include "support/KillBasicImport.h"
#include "support/SmallMeet.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int exitCode = 0;
    if (runChildProcessMain(exitCode)) return exitCode;  // the importing terminal

    const std::optional<KillRunArgs> args = parseKillRunArgs(argc, argv, 300, 500);
    if (!args) {
        std::fprintf(stderr, "usage: kill_basic_import [rounds] [seed] [swimmers]\n");
        return 2;
    }
    const int rounds = args->rounds;
    const unsigned seed = args->seed;
    const int swimmers = args->size;
    std::printf("kill_basic_import: %d rounds, seed %u, %d swimmers\n", rounds, seed, swimmers);
    const KillBasicImportResult result = runKillBasicImport(
        SmallMeet::builtProgramFolder(), rounds, seed, swimmers, [](int round, const KillBasicImportResult& r) {
            if (round % 25 == 0)
                std::printf("  %d rounds: %d imports, %d found the other version, %d hot journals, %d take-overs, %d faults\n",
                            round, r.imports, r.versionB, r.hotJournals, r.takeOvers, int(r.faults.size()));
            std::fflush(stdout);
        });
    std::printf("%d rounds, %d imports finished, %d checks found version B, %d left a journal to roll back,"
                " %d left marks taken over, %d faults\n",
                result.rounds, result.imports, result.versionB, result.hotJournals, result.takeOvers,
                int(result.faults.size()));
    for (const QString& fault : result.faults) std::printf("  %s\n", qPrintable(fault));
    return result.faults.isEmpty() && result.rounds == rounds ? 0 : 1;
}
