// The kill test of the basic-data import at a size that takes seconds; the long run is
// the benchmark program bench/kill_basic_import.
#include <gtest/gtest.h>

#include "support/KillBasicImport.h"
#include "support/SmallMeet.h"

TEST(BasicImportKillTest, ATerminalKilledAtRandomPointsLeavesTheMeetAsBeforeOrFullyImported) {
    const KillBasicImportResult result = runKillBasicImport(SmallMeet::builtProgramFolder(), 8, 20260917u, 120);
    EXPECT_EQ(result.rounds, 8);
    EXPECT_TRUE(result.faults.isEmpty()) << result.faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(result.imports, 0);  // the kills fell after imports too, not all before the first
    RecordProperty("imports", result.imports);
    RecordProperty("versionB", result.versionB);
    RecordProperty("hotJournals", result.hotJournals);
    RecordProperty("takeOvers", result.takeOvers);
}
