// The kill test of the database layer at a size that takes seconds; the long run
// is the benchmark program bench/kill_save.
#include <gtest/gtest.h>

#include "support/KillSave.h"
#include "support/SmallMeet.h"

TEST(MeetKillTest, ATerminalKilledAtRandomPointsOfHeatSavesLeavesAWholeMeet) {
    const KillSaveResult result = runKillSave(SmallMeet::builtProgramFolder(), 12, 20260815u);
    EXPECT_EQ(result.rounds, 12);
    EXPECT_TRUE(result.faults.isEmpty()) << result.faults.join(QLatin1Char('\n')).toStdString();
    RecordProperty("saves", result.saves);
    RecordProperty("hotJournals", result.hotJournals);
}
