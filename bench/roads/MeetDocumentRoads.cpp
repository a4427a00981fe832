// Roads of the meet documents: the programme list (競技順序) of a large meet, every event
// by number, printed into a PDF file against a bare QPdfWriter drawing the same texts
// and lines.
//
// The large meet: 2,000 events over four days, with classes in use and printed numbers,
// 40 pages of 50 lines.
#include <QStringList>

#include "ReportPdfRoad.h"
#include "Road.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"
#include "report/ReportRegistry.h"
#include "reports/MeetDocumentReports.h"
#include "reports/Rpt010200.h"
#include "support/MeetFixture.h"

namespace {

constexpr int kEvents = 2000;
// Does not shrink with the size, so the class numbers 1 + e % 20 given to the events below always
// have their class.
constexpr int kClasses = 20;

class LargeProgrammeListMeet {
public:
    explicit LargeProgrammeListMeet(RoadSize size) {
        meet.setting(QStringLiteral("クラス分け"), true).setting(QStringLiteral("印刷用競技番号"), 1);
        for (int c = 1; c <= kClasses; ++c) meet.addClass({.number = c, .name = QStringLiteral("クラス%1").arg(c)});
        // With 6 strokes, 4 distances and 3 rounds the combination repeats every 12 events; event
        // 1 is 背泳ぎ, 100m, 決勝.
        const QStringList strokes = {"自由形", "背泳ぎ", "平泳ぎ", "バタフライ", "個人メドレー", "リレー"};
        const QStringList distances = {"  50m", " 100m", " 200m", " 400m"};
        const QStringList rounds = {"予選", "決勝", "タイム決勝"};
        Transaction tx(gwsMain);
        // The date is worked out from this count too, so a smaller meet still spreads over the
        // days. Of 2,000 events, event 500 gives 3 + 1996 / 2000 = 3, event 501 gives 4 and event
        // 2,000 gives 6. Counting from e - 1 keeps the last event off a fifth day, and multiplying
        // before the integer division keeps the quotient from being 0 throughout.
        const int events = size.of(kEvents);
        for (int e = 1; e <= events; ++e)
            meet.addEvent({.uid = e,
                           .eventNumber = e,
                           .sex = 1 + e % 3,
                           .stroke = strokes[e % strokes.size()],
                           .distance = distances[e % distances.size()],
                           .round = rounds[e % rounds.size()],
                           .classNo = 1 + e % kClasses,
                           .heats = 1 + e % 12,
                           .extra = {{QStringLiteral("印刷用番号"), e},
                                     {QStringLiteral("日付"), QStringLiteral("2026/05/0%1").arg(3 + (e - 1) * 4 / events)},
                                     {QStringLiteral("時間"), QStringLiteral("%1:%2").arg(9 + e % 9, 2, 10, QChar('0'))
                                                                   .arg(e % 60, 2, 10, QChar('0'))}}});
        tx.Commit();
        gPrintParameters = PrintParameters{};
        glPrtPara[4] = 1;
        gsRptID = kProgrammeListId;
        registerMeetDocumentReports();
    }
    // The registry and the print parameters are shared by the whole program, so both are put back
    // for the next road. gsRptID keeps its value, and each report fixture sets its own.
    ~LargeProgrammeListMeet() {
        unregisterReport(kProgrammeListId);
        gPrintParameters = PrintParameters{};
    }

    // Made before the meet and destroyed after it, by the order of declaration.
    ScriptedMsgBox boxes;
    MeetFixture meet;
};

const RoadRegistration programmeListToPdf(
    {.name = QStringLiteral("programme list of the large meet to PDF"),
     .baselineLabel = QStringLiteral("bare QPdfWriter"),
     .kind = RoadKind::WholeMeet,
     .make = [](RoadSize size) { return std::make_unique<ReportToPdf<LargeProgrammeListMeet>>("the programme list", size); },
     .rounds = 9,
     .database = false});

}  // namespace
