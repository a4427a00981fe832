/*
 * Ties the report ID of each meet document to the procedure that draws it and to its title, all
 * with preview allowed. The entries only store callables; the documents are drawn when the report
 * engine calls them.
 */
#include "reports/MeetDocumentReports.h"

#include "report/ProgrammeGridSource.h"
#include "report/ReportRegistry.h"
#include "reports/Rpt010100.h"
#include "reports/Rpt010200.h"
#include "reports/Rpt010301.h"
#include "reports/Rpt010302.h"
#include "reports/Rpt010400.h"

void registerMeetDocumentReports() {
    // The only procedure stored directly; the others go through a lambda that drops the engine's
    // DispatchView argument.
    registerReport(kMeetSettingsSheetId, ReportEntry{funRpt010100, nullptr, true, QStringLiteral("大会設定")});
    registerReport(kProgrammeListId,
                   ReportEntry{[](ReportTarget& t, qint32& first, qint32& last, DispatchView) {
                                   // The programme grid is opened inside the lambda, at each run
                                   // of the report. Opening it at registration would tie every
                                   // later print to the grid as it was at start-up.
                                   return funRpt010200(t, first, last, openProgrammeGrid());
                               },
                               nullptr, true, QStringLiteral("競技順序")});
    registerReport(kDayTimetableId,
                   ReportEntry{[](ReportTarget& t, qint32& first, qint32& last, DispatchView) {
                                   return funRpt010301(t, first, last);
                               },
                               nullptr, true, QStringLiteral("競泳競技")});
    registerReport(kSideTimetableId,
                   ReportEntry{[](ReportTarget& t, qint32& first, qint32& last, DispatchView) {
                                   return funRpt010302(t, first, last);
                               },
                               nullptr, true, QStringLiteral("競泳競技(競技面)")});
    registerReport(kPointSystemSheetId,
                   ReportEntry{[](ReportTarget& t, qint32& first, qint32& last, DispatchView) {
                                   return funRpt010400(t, first, last);
                               },
                               nullptr, true, QStringLiteral("ポイント・システム設定")});
}
