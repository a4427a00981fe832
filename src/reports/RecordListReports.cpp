/*
 * Connects the three record lists to the report registry and the new-records text file to the
 * competition file writers. Each registry entry wraps a page function in a lambda that drops the
 * DispatchView argument, which these lists do not use.
 */
#include "reports/RecordListReports.h"

#include "report/CompetitionFileOutput.h"
#include "report/ReportRegistry.h"
#include "reports/NewRecordFile.h"
#include "reports/Rpt030503.h"
#include "reports/Rpt040100.h"
#include "reports/Rpt050100.h"

void registerRecordListReports() {
    // The first and last page are handed on by reference, so whatever the list function sets there
    // reaches the caller of the entry.
    registerReport(kNewRecordListId, ReportEntry{[](ReportTarget& t, qint32& first, qint32& last, DispatchView) {
                                                     return funRpt030503(t, first, last);
                                                 },
                                                 nullptr, true, QStringLiteral("新記録一覧")});
    registerReport(kAchieverListId, ReportEntry{[](ReportTarget& t, qint32& first, qint32& last, DispatchView) {
                                                    return funRpt040100(t, first, last);
                                                },
                                                nullptr, true, QStringLiteral("標準記録突破者一覧")});
    registerReport(kQualifyingRankId, ReportEntry{[](ReportTarget& t, qint32& first, qint32& last, DispatchView) {
                                                      return funRpt050100(t, first, last);
                                                  },
                                                  nullptr, true, QStringLiteral("資格級ランキング")});
    // The writer is assigned, not added to a list, so a repeated call just sets the same function
    // again.
    competitionFileWriters().RptCsvNewRecord = [](const QString& folder) { return RptCsvNewRecord(folder); };
}
