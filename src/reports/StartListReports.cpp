/*
 * Connects the start list to the report registry and to the table of competition file writers.
 */
#include "reports/StartListReports.h"

#include "report/CompetitionFileOutput.h"
#include "report/PrintParameters.h"
#include "report/ReportRegistry.h"
#include "reports/Rpt030200.h"
#include "reports/RptPara.h"
#include "reports/StartListData.h"
#include "reports/StartListFiles.h"

void registerStartListReports() {
    // The last function reads gsSeedUIDList each time it is called, so a selection set after
    // registration is used.
    registerReport(kStartListId, ReportEntry{funRpt030200, funRptParaStart, true, QStringLiteral("スタートリスト"),
                                             [] { return startlist::chosenUids(gsSeedUIDList); }});
    competitionFileWriters().RptCsv01 = RptCsv01;
}
