#include "reports/ResultReports.h"

#include "report/ReportRegistry.h"
#include "reports/Rpt030502.h"

void registerResultReports() {
    // The para-swimming results by heat join here when they are built.
    registerReport(kResultsByHeatId, ReportEntry{funRpt030502Dispatch, nullptr, true});
}
