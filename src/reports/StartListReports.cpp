#include "reports/StartListReports.h"

#include "report/ReportRegistry.h"
#include "reports/Rpt030200.h"
#include "reports/RptParaStart.h"

void registerStartListReports() {
    registerReport(kStartListId, ReportEntry{funRpt030200, funRptParaStart, true});
}
