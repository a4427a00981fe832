/*
 * Picks the report by withLaps, for the job's id and the drawing function alike; the two choices
 * must agree.
 */
#include "reports/EventResultPrinting.h"

#include <vector>

#include "report/ReportDispatch.h"
#include "reports/Rpt030501.h"
#include "reports/Rpt030504.h"

bool printEventResults(QWidget* parent, const QList<qint32>& uids, bool withLaps) {
    // The lambda refers to this copy, so it is valid only until this function returns.
    const std::vector<qint32> chosen(uids.begin(), uids.end());
    return printStraight(parent, withLaps ? kEventLapResultsId : kEventResultsId, chosen,
                         [&](ReportTarget& target, qint32& first, qint32& last) {
                             return withLaps ? funRpt030504(target, first, last, chosen)
                                             : funRpt030501(target, first, last, chosen);
                         });
}
