// Roads of the record lists: the new-records list of the large bench meet with its marked
// results (MarkedResultsMeet.h) printed into a PDF file for every event, against a bare
// QPdfWriter drawing the same texts and lines.
#include "MarkedResultsMeet.h"
#include "ReportPdfRoad.h"
#include "Road.h"
#include "report/PrintParameters.h"
#include "report/ReportDispatch.h"
#include "report/ReportRegistry.h"
#include "reports/Rpt030503.h"
#include "support/MeetFixture.h"
#include "support/ScriptedMsgBox.h"

namespace {

class LargeRecordMeet {
public:
    static inline const QString kId = QStringLiteral("Rpt030503-bench");

    explicit LargeRecordMeet(RoadSize size) : uids(fillMarkedResultsMeet(meet, size)) {
        gPrintParameters = PrintParameters{};
        gsRptID = kId;
        registerReport(kId, ReportEntry{[this](ReportTarget& t, qint32& first, qint32& last, DispatchView) {
                                            return funRpt030503(t, first, last, uids);
                                        },
                                        nullptr, true, QStringLiteral("新記録一覧")});
    }
    ~LargeRecordMeet() {
        unregisterReport(kId);
        gPrintParameters = PrintParameters{};
    }

    ScriptedMsgBox boxes;
    MeetFixture meet;
    std::vector<qint32> uids;
};

const RoadRegistration newRecordsToPdf({.name = QStringLiteral("new-records list of the large meet to PDF"),
                                        .baselineLabel = QStringLiteral("bare QPdfWriter"),
                                        .kind = RoadKind::WholeMeet,
                                        .make = [](RoadSize size) {
                                            return std::make_unique<ReportToPdf<LargeRecordMeet>>("the new-records list", size);
                                        },
                                        .rounds = 9,
                                        .database = false});

}  // namespace
