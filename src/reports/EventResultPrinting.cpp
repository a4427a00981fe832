#include "reports/EventResultPrinting.h"

#include <vector>

#include "platform/print/ReportTarget.h"
#include "report/ReportDispatch.h"
#include "report/ReportOutput.h"
#include "reports/Rpt030501.h"
#include "reports/Rpt030504.h"

bool printEventResults(QWidget* parent, const QList<qint32>& uids, bool withLaps) {
    const std::vector<qint32> chosen(uids.begin(), uids.end());
    std::unique_ptr<ReportTarget> target =
        createDirectPrintTarget(parent, withLaps ? kEventLapResultsId : kEventResultsId);
    if (!target) return false;
    qint32 first = 1;
    qint32 last = 0;
    const qint32 pages =
        withLaps ? funRpt030504(*target, first, last, chosen) : funRpt030501(*target, first, last, chosen);
    if (pages <= 0) {
        target->killDoc();
        return false;
    }
    return endReportJob(*target);
}
