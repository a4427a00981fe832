/*
 * Ties three results reports to their IDs, titles and drawing procedures in the report registry.
 * Only the heat report has a para variant beside its standard one, and all three share the same
 * source for the chosen events.
 */
#include "reports/ResultReports.h"

#include "common/ShiftJisText.h"
#include "report/PrintParameters.h"
#include "report/ReportRegistry.h"
#include "reports/Rpt030501.h"
#include "reports/Rpt030502.h"
#include "reports/Rpt030504.h"
#include "reports/RptPara.h"
#include "reports/StartListData.h"

void registerResultReports() {
    // Nothing is captured, so the chosen events are read each time the function is called and not
    // once at registration.
    const auto chosenEvents = [] { return startlist::chosenUids(QString()); };
    registerReport(kResultsByHeatId, ReportEntry{funRpt030502Dispatch,
                                                 [](ReportTarget& t, qint32& first, qint32& last, DispatchView) {
                                                     // The heat is converted from gsPrtKumi when the
                                                     // report runs, so a later choice of heat takes
                                                     // effect without registering again.
                                                     return funRptParaResult(t, first, last, funCLng(gsPrtKumi));
                                                 },
                                                 true, QStringLiteral("組別競技結果"), chosenEvents});
    // The nullptr stands where the heat report has its para procedure.
    registerReport(kEventResultsId, ReportEntry{[](ReportTarget& t, qint32& first, qint32& last, DispatchView) {
                                                    return funRpt030501(t, first, last);
                                                },
                                                nullptr, true, QStringLiteral("種目別競技結果"), chosenEvents});
    registerReport(kEventLapResultsId, ReportEntry{[](ReportTarget& t, qint32& first, qint32& last, DispatchView) {
                                                       return funRpt030504(t, first, last);
                                                   },
                                                   nullptr, true, QStringLiteral("種目別競技結果（ラップ）"), chosenEvents});
}
