/*
 * Ties each report id to a small adapter that calls the report's own function, so the engine can
 * start it by id.
 */
#include "reports/EventResultReports.h"

#include "report/ReportRegistry.h"
#include "reports/Rpt030501.h"
#include "reports/Rpt030504.h"

void registerEventResultReports() {
    // No UIDs are passed here, unlike in printEventResults, so the report finds its events itself.
    // The view argument is ignored.
    registerReport(kEventResultsId, ReportEntry{[](ReportTarget& t, qint32& first, qint32& last, DispatchView) {
                                                    return funRpt030501(t, first, last);
                                                },
                                                nullptr, true});
    registerReport(kEventLapResultsId, ReportEntry{[](ReportTarget& t, qint32& first, qint32& last, DispatchView) {
                                                       return funRpt030504(t, first, last);
                                                   },
                                                   nullptr, true});
}
