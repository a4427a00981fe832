// The kill test of the imports at a size that takes seconds; the long run is the
// benchmark program bench/kill_import.
#include <gtest/gtest.h>

#include "support/KillImport.h"
#include "support/SmallMeet.h"

TEST(ImportKillTest, ATerminalKilledAtRandomPointsOfImportsLeavesEverySwimmerWithAllOrNoneOfItsEntries) {
    const KillImportResult result = runKillImport(SmallMeet::builtProgramFolder(), 10, 20260901u, 120);
    EXPECT_EQ(result.rounds, 10);
    EXPECT_TRUE(result.faults.isEmpty()) << result.faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(result.imports + result.mixed, 0);  // the kills fell after or inside imports, not all before
    RecordProperty("imports", result.imports);
    RecordProperty("mixed", result.mixed);
    RecordProperty("hotJournals", result.hotJournals);
}
