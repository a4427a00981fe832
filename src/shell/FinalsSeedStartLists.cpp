#include "shell/FinalsSeedStartLists.h"

#include "competition/FinalsSeedPrints.h"
#include "reports/StartListPrinting.h"

namespace {

class StartListSeedPrints final : public FinalsSeedPrints {
public:
    void printStartLists(const QList<qint32>& uids, int copies) override {
        printFinalSeedStartLists(nullptr, uids, copies);
    }
    // The results by event are not in the program yet: nothing to print.
    void printResults(qint32) override {}
};

}  // namespace

void installFinalsSeedStartLists() {
    static StartListSeedPrints prints;
    setFinalsSeedPrints(&prints);
}
