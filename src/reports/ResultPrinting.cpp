#include "reports/ResultPrinting.h"

#include <vector>

#include "platform/print/ReportTarget.h"
#include "report/ReportDispatch.h"
#include "report/ReportOutput.h"
#include "reports/Rpt030502.h"
#include "reports/RptPara.h"

bool printHeatResults(QWidget* parent, qint32 uid, qint32 heat) {
    std::unique_ptr<ReportTarget> target = createDirectPrintTarget(parent, kResultsByHeatId);
    if (!target) return false;
    const std::vector<qint32> uids{uid};
    qint32 first = 1;
    qint32 last = 0;  // every page of the heat
    const qint32 pages = funParaLayout() ? funRptParaResult(*target, first, last, heat, &uids)
                                         : funRpt030502(*target, first, last, heat, &uids);
    if (pages <= 0) {
        target->killDoc();
        return false;
    }
    return endReportJob(*target);
}
