// Roads of the participants lists: the sheet of every entered event of a large meet
// (5,000 swimmers with four entries each in 40 individual events, 200 relay teams in 8
// relay events, about 410 pages) printed into a PDF file through the print road, against
// a bare QPdfWriter drawing the same items.
#include <QStringList>

#include "ReportPdfRoad.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"
#include "reports/ParticipantReports.h"
#include "reports/Rpt030300.h"
#include "support/MeetFixture.h"

namespace {

// Both counts go through size.of() in the constructor, so a smaller road size gives fewer swimmers
// and teams. The 48 programme events are inserted whatever the size.
constexpr int kSwimmers = 5000;
constexpr int kTeams = 200;

// The large meet: every swimmer entered in four of the 20 individual events of its sex,
// every event a heat in the programme, the relay teams spread over 8 relay events.
class LargeEntryMeet {
public:
    // The body runs after boxes and meet have been built. It registers the reports, fills the
    // tables in one transaction, and sets the print globals only after the commit.
    explicit LargeEntryMeet(RoadSize size) {
        registerParticipantReports();
        const QStringList strokes = {"自由形", "背泳ぎ", "平泳ぎ", "バタフライ", "個人メドレー"};
        const QStringList distances = {"  50m", " 100m", " 200m", " 400m"};
        meet.setting(QStringLiteral("大会名印刷"), 1).setting(QStringLiteral("大会名1"), QStringLiteral("ベンチマーク大会"));
        Transaction tx(gwsMain);
        gdbMain.Execute(QStringLiteral("INSERT INTO 加盟団体 (加盟団体番号, 加盟団体名称) VALUES (13, '東京')"));
        // Runs on through both programme loops and doubles as the event number: 1 to 40 for the
        // individual events (2 sexes, 5 strokes, 4 distances), then 41 to 48 for the relays.
        int uid = 0;
        for (int sex = 1; sex <= 2; ++sex)
            for (const QString& stroke : strokes)
                for (const QString& distance : distances) {
                    ++uid;
                    gdbMain.Execute(QStringLiteral("INSERT INTO プログラム (UID, 競技番号, 性別, 種目, 距離, クラス番号, 予決)"
                                                   " VALUES (?, ?, ?, ?, ?, 0, '予選')"),
                                    {uid, uid, sex, stroke, distance});
                }
        for (int sex = 1; sex <= 2; ++sex)
            for (const QString& stroke : {QStringLiteral("リレー"), QStringLiteral("メドレーリレー")})
                for (const QString& distance : {QStringLiteral(" 200m"), QStringLiteral(" 400m")}) {
                    ++uid;
                    gdbMain.Execute(QStringLiteral("INSERT INTO プログラム (UID, 競技番号, 性別, 種目, 距離, クラス番号, 予決)"
                                                   " VALUES (?, ?, ?, ?, ?, 0, 'タイム決勝')"),
                                    {uid, uid, sex, stroke, distance});
                }
        for (int n = 1; n <= size.of(kSwimmers); ++n) {
            // Odd numbers get sex 2 and even numbers sex 1, so neighbours n = 6 and n = 7 share n
            // / 2 = 3 and enter the same four events of their own sex.
            const int sex = 1 + n % 2;
            gdbMain.Execute(QStringLiteral("INSERT INTO 選手マスター (選手番号, 性別, 氏名, カナ, 主所属, 所属名称１, 学校, 学年,"
                                           " 生年月日, 加盟団体番号) VALUES (?, ?, ?, ?, 1, 'テストクラブ', '中学', 2, '2012/05/01', 13)"),
                            {n, sex, QStringLiteral("選手%1").arg(n), QStringLiteral("センシュ")});
            for (int k = 0; k < 4; ++k) {
                // Steps of 5 modulo 20 keep a swimmer's four events distinct. For n = 7 they are
                // 3, 8, 13 and 18; event 13 is strokes[3] at distances[1], the 100m butterfly.
                const int event = (n / 2 + k * 5) % 20;
                // An entry carries no UID: it names its event by sex, stroke, distance and class,
                // using the same padded strings as the programme rows. The time follows from n, so
                // swimmer 7 enters with 2:07.07.
                gdbMain.Execute(QStringLiteral("INSERT INTO エントリー (選手番号, 性別, 種目, 距離, クラス番号, エントリータイム,"
                                               " 不参加, オープン) VALUES (?, ?, ?, ?, 0, ?, 0, 0)"),
                                {n, sex, strokes[event / 4], distances[event % 4],
                                 QStringLiteral(" %1:%2.%3 ").arg(1 + n % 3).arg(n % 60, 2, 10, QLatin1Char('0')).arg(n % 100, 2, 10, QLatin1Char('0'))});
            }
        }
        for (int t = 1; t <= size.of(kTeams); ++t) {
            // The three parts of 0 to 7 pick sex, stroke and distance. Team 6 gives sex 2, the
            // medley relay and 200m, with an entry time of 4:06.00.
            const int relay = t % 8;
            gdbMain.Execute(QStringLiteral("INSERT INTO チームマスター (チーム番号, チーム名, 性別, 種目, 距離, クラス番号, 加盟団体番号,"
                                           " 学校, エントリータイム, 不参加, オープン) VALUES (?, ?, ?, ?, ?, 0, 13, '中学', ?, 0, 0)"),
                            {t, QStringLiteral("チーム%1").arg(t), 1 + relay / 4,
                             relay % 4 < 2 ? QStringLiteral("リレー") : QStringLiteral("メドレーリレー"),
                             relay % 2 ? QStringLiteral(" 400m") : QStringLiteral(" 200m"),
                             QStringLiteral(" 4:%1.00 ").arg(t % 60, 2, 10, QLatin1Char('0'))});
        }
        tx.Commit();
        // The print parameters are global and outlive this object, so they start from their
        // defaults before the report and its options are chosen.
        gPrintParameters = PrintParameters{};
        gsRptID = kParticipantsId;
        glPrtPara[0] = 1;  // every entered event
        glPrtPara[2] = 0;  // the participants sheet
    }
    // Puts the defaults back, so that a road run later in the same process doesn't inherit this
    // sheet's choices.
    ~LargeEntryMeet() { gPrintParameters = PrintParameters{}; }

    // Declared before meet, so it is built first and destroyed last, and is there while the
    // fixture is set up and torn down.
    ScriptedMsgBox boxes;
    MeetFixture meet;
};

// Registered during static initialisation. The meet is built only when the make lambda is called,
// not at program start.
const RoadRegistration allEventsParticipantsToPdf(
    {.name = QStringLiteral("participants of every entered event of a large meet to PDF"),
     .baselineLabel = QStringLiteral("bare QPdfWriter"),
     .kind = RoadKind::WholeMeet,
     .make = [](RoadSize size) {
         return std::make_unique<ReportToPdf<LargeEntryMeet>>("the all-events participants sheet", size);
     },
     .rounds = 5,
     .database = false});

}  // namespace
