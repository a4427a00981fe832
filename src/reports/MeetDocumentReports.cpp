#include "reports/MeetDocumentReports.h"

#include "report/ReportRegistry.h"
#include "reports/Rpt010100.h"

void registerMeetDocumentReports() {
    registerReport(kMeetSettingsSheetId, ReportEntry{funRpt010100, nullptr, true, QStringLiteral("大会設定")});
}
