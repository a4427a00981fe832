// Roads of the record lists: the new-records list of the large bench meet (5,000 swimmers,
// 20,000 entries and as many results, 150 events, one result in ten with a record mark)
// printed into a PDF file for every event, against a bare QPdfWriter drawing the same
// texts and lines.
#include "ReportPdfRoad.h"
#include "Road.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"
#include "report/PrintParameters.h"
#include "report/ReportDispatch.h"
#include "report/ReportRegistry.h"
#include "reports/Rpt030503.h"
#include "support/MeetFixture.h"
#include "support/ScriptedMsgBox.h"

namespace {

constexpr int kEvents = 150;
constexpr int kSwimmers = 5000;
constexpr int kRows = 20000;
constexpr int kTeams = 500;

QString timeText(int hundredths) {
    const int m = hundredths / 6000, s = hundredths / 100 % 60, h = hundredths % 100;
    return QStringLiteral("%1:%2.%3").arg(m, 2).arg(s, 2, 10, QLatin1Char('0')).arg(h, 2, 10, QLatin1Char('0'));
}

// The large meet with its marks; every tenth event a relay final of the meet's teams.
class LargeRecordMeet {
public:
    static inline const QString kId = QStringLiteral("Rpt030503-bench");

    LargeRecordMeet() {
        Transaction tx(gwsMain);
        const QStringList strokes = {"自由形", "背泳ぎ", "平泳ぎ", "バタフライ", "個人メドレー"};
        for (int e = 1; e <= kEvents; ++e) {
            const bool relay = e % 10 == 0;
            meet.addEvent({.uid = e,
                           .sex = 1 + e % 2,
                           .stroke = relay ? QStringLiteral("リレー") : strokes[e % strokes.size()],
                           .distance = relay ? QStringLiteral(" 400m") : QStringLiteral(" 100m"),
                           .round = relay ? QStringLiteral("決勝") : QStringLiteral("予選")});
            uids.push_back(e);
        }
        for (int n = 1; n <= kSwimmers; ++n)
            gdbMain.Execute(QStringLiteral("INSERT INTO 選手マスター (選手番号, 性別, 氏名, カナ, 主所属, 所属１, 所属名称１,"
                                           " 学校, 学年, 生年月日) VALUES (?, ?, ?, ?, 1, 1, 'テストクラブ', '高校', 2, '2009/05/01')"),
                            {n, 1 + n % 2, QStringLiteral("選手%1").arg(n), QStringLiteral("センシュ%1").arg(n)});
        for (int t = 1; t <= kTeams; ++t)
            gdbMain.Execute(QStringLiteral("INSERT INTO チームマスター (チーム番号, チーム名, 学校, 第１泳者, 第２泳者, 第３泳者, 第４泳者)"
                                           " VALUES (?, ?, '高校', ?, ?, ?, ?)"),
                            {t, QStringLiteral("チーム%1").arg(t), 4 * t - 3, 4 * t - 2, 4 * t - 1, 4 * t});
        for (int r = 0; r < kRows; ++r) {
            const int uid = 1 + r % kEvents;
            const bool relay = uid % 10 == 0;
            const int swimmer = relay ? 1 + r % kTeams : 1 + r % kSwimmers;
            const int place = r / kEvents;
            const QString marks = r % 10 != 0 ? QString()
                                  : r % 50 == 0 ? QStringLiteral("大会新    県新      ")
                                                : QStringLiteral("大会新");
            gdbMain.Execute(QStringLiteral("INSERT INTO エントリー (選手番号, 性別, 種目, 距離, エントリータイム)"
                                           " VALUES (?, 1, '自由形', ' 100m', ' 1:02.34 ')"),
                            {1 + r % kSwimmers});
            gdbMain.Execute(QStringLiteral("INSERT INTO 記録マスター (UID, 組, 水路, 競技番号, 選手番号, 事由入力ステータス,"
                                           " ゴール, 中間記録, 新記録印刷マーク, 中間新記録マーク, 第１泳者, 第２泳者, 第３泳者, 第４泳者)"
                                           " VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?)"),
                            {uid, 1 + place / 10, 1 + place % 10, uid, swimmer, timeText(6000 + r % 997),
                             timeText(2900 + r % 97), marks.isEmpty() ? QVariant() : QVariant(marks),
                             r % 50 == 0 ? QVariant(QStringLiteral("中間新")) : QVariant(),
                             relay ? 4 * swimmer - 3 : 0, relay ? 4 * swimmer - 2 : 0, relay ? 4 * swimmer - 1 : 0,
                             relay ? 4 * swimmer : 0});
        }
        tx.Commit();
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
                                        .target = 1.5,
                                        .make = [] { return std::make_unique<ReportToPdf<LargeRecordMeet>>("the new-records list"); },
                                        .rounds = 9,
                                        .database = false});

}  // namespace
