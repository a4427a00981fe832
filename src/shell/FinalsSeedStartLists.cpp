#include "shell/FinalsSeedStartLists.h"

#include "competition/FinalsSeedPrints.h"
#include "report/PrintParameters.h"
#include "reports/EventResultPrinting.h"
#include "reports/StartListPrinting.h"

namespace {

class StartListSeedPrints final : public FinalsSeedPrints {
public:
    void printStartLists(const QList<qint32>& uids, int copies) override {
        printFinalSeedStartLists(nullptr, uids, copies);
    }
    // The results by event of the round the finals were seeded from, without laps.
    void printResults(qint32 sourceUid) override {
        giLapPrint = 2;
        printEventResults(nullptr, {sourceUid}, false);
    }
};

}  // namespace

void installFinalsSeedStartLists() {
    static StartListSeedPrints prints;
    setFinalsSeedPrints(&prints);
}
