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
#include <QDateTime>
#include <cstdio>
#include <cstdlib>

#include "support/ChildProcessMain.h"
#include "support/KillImport.h"
#include "support/SmallMeet.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int exitCode = 0;
    if (runChildProcessMain(exitCode)) return exitCode;  // the importing terminal

    const int rounds = argc > 1 ? std::atoi(argv[1]) : 300;
    const unsigned seed = argc > 2 ? unsigned(std::strtoul(argv[2], nullptr, 10))
                                   : unsigned(QDateTime::currentMSecsSinceEpoch());
    const int swimmers = argc > 3 ? std::atoi(argv[3]) : 300;
    if (rounds < 1 || swimmers < 1) {
        std::fprintf(stderr, "usage: kill_import [rounds] [seed] [swimmers]\n");
        return 2;
    }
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
