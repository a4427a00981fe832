// Roads of the programme-form sheets: the continuous start sheet (with new-record lines
// and the outer frame) of a large meet, every event, printed into a PDF file against a
// bare QPdfWriter drawing the same texts and lines.
//
// The large meet: 5,000 swimmers and 150 events, 135 individual (two in three of them
// heats of 2 to 10 heats, the others finals) and 15 relays of 2 heats, seeded into 8
// lanes with entry times, and a record for every stroke and distance.
#include <QStringList>
#include <stdexcept>

#include "ReportPdfRoad.h"
#include "Road.h"
#include "common/TimeText.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"
#include "report/ReportRegistry.h"
#include "reports/ProgrammeSheets.h"
#include "support/MeetFixture.h"

namespace {

constexpr int kSwimmers = 5000;
constexpr int kEvents = 150;
constexpr int kLanes = 8;

class LargeProgrammeMeet {
public:
    static inline const QString kId = QStringLiteral("Rpt030102-bench");

    explicit LargeProgrammeMeet(RoadSize size) {
        const int swimmers = size.of(kSwimmers);
        meet.setting(QStringLiteral("新記録上段"), -1).setting(QStringLiteral("新記録下段"), -2);
        const QStringList strokes = {"自由形", "背泳ぎ", "平泳ぎ", "バタフライ", "個人メドレー"};
        const QStringList distances = {"  50m", " 100m", " 200m"};
        const QStringList schools = {"小学", "中学", "高校", "大学", "高専"};
        Transaction tx(gwsMain);
        for (int n = 1; n <= swimmers; ++n)
            gdbMain.Execute(QStringLiteral("INSERT INTO 選手マスター (選手番号, 性別, 氏名, カナ, 主所属, 所属名称１, 学校, 学年, "
                                           "生年月日, 加盟団体番号) VALUES (?, ?, ?, ?, 1, ?, ?, ?, '2009/05/01', 1)"),
                            {n, 1 + n % 2, QStringLiteral("選手%1").arg(n), QStringLiteral("ｾﾝｼｭ%1").arg(n),
                             QStringLiteral("クラブ%1").arg(n % 200), schools[n % 5], 1 + n % 3});
        for (int t = 1; t <= kLanes; ++t)
            meet.addTeam({.number = 90000 + t, .name = QStringLiteral("チーム%1").arg(t), .legs = {1, 2, 3, 4}});
        for (const QString& stroke : strokes)
            for (const QString& distance : distances)
                for (int sex = 1; sex <= 2; ++sex)
                    for (int record = 1; record <= 2; ++record)
                        gdbMain.Execute(QStringLiteral("INSERT INTO 新記録 (記録区分番号, 記録名称番号, 性別, 種目, 距離, 記録, "
                                                       "記録保持者) VALUES (0, ?, ?, ?, ?, '   50.00', '保持者')"),
                                        {record, sex, stroke, distance});
        int swimmer = 0;
        for (int e = 1; e <= size.of(kEvents); ++e) {
            const bool relay = e % 10 == 0;
            const bool heats = relay || e % 3 != 0;
            const int heatCount = relay ? 2 : heats ? 2 + e % 9 : 1;
            meet.addEvent({.uid = e,
                           .eventNumber = e,
                           .sex = 1 + e % 2,
                           .stroke = relay ? QStringLiteral("リレー") : strokes[e % strokes.size()],
                           .distance = relay ? QStringLiteral(" 400m") : distances[e % distances.size()],
                           .round = heats ? QStringLiteral("予選") : QStringLiteral("決勝")});
            for (int heat = 1; heat <= heatCount; ++heat)
                for (int lane = 1; lane <= kLanes; ++lane) {
                    const int number = relay ? 90000 + lane : 1 + swimmer++ % swimmers;
                    meet.addLane({.uid = e, .heat = heat, .lane = lane, .swimmer = number,
                                  .legs = relay ? QList<int>{1, 2, 3, 4} : QList<int>{},
                                  .extra = {{QStringLiteral("エントリータイム"), funTimeFormat(5800 + lane * 31 + heat * 7).right(8)}}});
                }
            uids.push_back(e);
        }
        tx.Commit();
        gPrintParameters = PrintParameters{};
        glPrtPara = {8, 1, 2, 1, 0};
        giNamePrint = 1;
        gsRptID = kId;
        registerReport(kId, ReportEntry{[this](ReportTarget& t, qint32& first, qint32& last, DispatchView) {
                                            return funRpt030102(t, first, last, -1, &uids);
                                        },
                                        nullptr, true, QStringLiteral("プログラム形式スタートリスト（連続）")});
    }
    ~LargeProgrammeMeet() {
        unregisterReport(kId);
        gPrintParameters = PrintParameters{};
    }

    ScriptedMsgBox boxes;
    MeetFixture meet;
    std::vector<qint32> uids;
};

// The sheet reads its rows once and then draws, as the other report roads.
const RoadRegistration continuousStartSheetToPdf(
    {.name = QStringLiteral("continuous programme-form start sheet of the large meet to PDF"),
     .baselineLabel = QStringLiteral("bare QPdfWriter"),
     .kind = RoadKind::WholeMeet,
     .make = [](RoadSize size) { return std::make_unique<ReportToPdf<LargeProgrammeMeet>>("the continuous start sheet", size); },
     .rounds = 9,
     .database = false});

}  // namespace
