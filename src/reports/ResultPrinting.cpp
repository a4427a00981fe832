/*
 * Prints one heat by handing printStraight a callback that picks the para or the standard report
 * when it is run, with the event and heat passed as arguments.
 */
#include "reports/ResultPrinting.h"

#include <vector>

#include "report/ReportDispatch.h"
#include "reports/Rpt030502.h"
#include "reports/RptPara.h"

bool printHeatResults(QWidget* parent, qint32 uid, qint32 heat) {
    const std::vector<qint32> uids{uid};
    return printStraight(parent, kResultsByHeatId, uids, [&](ReportTarget& target, qint32& first, qint32& last) {
        return funParaLayout() ? funRptParaResult(target, first, last, heat, &uids)
                               : funRpt030502(target, first, last, heat, &uids);
    });
}
