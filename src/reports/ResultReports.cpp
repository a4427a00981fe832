#include "reports/ResultReports.h"

#include "report/ReportRegistry.h"
#include "reports/Rpt030501.h"
#include "reports/Rpt030502.h"
#include "reports/Rpt030504.h"

void registerResultReports() {
    // The para-swimming results by heat join here when they are built.
    registerReport(kResultsByHeatId, ReportEntry{funRpt030502Dispatch, nullptr, true});
    registerReport(kEventResultsId, ReportEntry{[](ReportTarget& t, qint32& first, qint32& last, DispatchView) {
                                                    return funRpt030501(t, first, last);
                                                },
                                                nullptr, true});
    registerReport(kEventLapResultsId, ReportEntry{[](ReportTarget& t, qint32& first, qint32& last, DispatchView) {
                                                       return funRpt030504(t, first, last);
                                                   },
                                                   nullptr, true});
}
