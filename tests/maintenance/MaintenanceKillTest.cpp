// The kill test of the data maintenance at a size that takes seconds; the long run is
// the benchmark program bench/kill_maintenance.
#include <gtest/gtest.h>

#include "support/KillMaintenance.h"
#include "support/SmallMeet.h"

TEST(MaintenanceKillTest, AnInitialisationOrUpgradeKilledAtRandomPointsLeavesTheMeetBeforeOrAfterNeverBetween) {
    const KillMaintenanceResult result = runKillMaintenance(SmallMeet::builtProgramFolder(), 10, 20260901u, 12);
    EXPECT_EQ(result.rounds, 10);
    EXPECT_TRUE(result.faults.isEmpty()) << result.faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(result.initialisations.asBefore + result.initialisations.asAfter + result.upgrades.asBefore +
                  result.upgrades.asAfter,
              result.rounds);
    RecordProperty("upgradesAsBefore", result.upgrades.asBefore);
    RecordProperty("upgradesAsAfter", result.upgrades.asAfter);
    RecordProperty("hotJournals", result.hotJournals);
}
