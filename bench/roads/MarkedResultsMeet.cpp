/*
 * Fills the open meet with events, swimmers, relay teams, entries and results, all worked out from
 * loop counters, so the same size gives the same rows each time. The loops look nothing up: a
 * result's event and its swimmer or team are remainders that fall inside the ranges the earlier
 * loops wrote. Whether an event is a relay is told by its number being divisible by ten, both when
 * the event is written and when its results are, so the two tests have to stay alike.
 */
#include "MarkedResultsMeet.h"

#include <QStringList>

#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"
#include "support/MeetFixture.h"

namespace {

constexpr int kEvents = 150;
constexpr int kSwimmers = 5000;
constexpr int kRows = 20000;
constexpr int kTeams = 500;

// Minutes are padded with a blank, seconds and hundredths with zeros: 6234 gives " 1:02.34".
QString timeText(int hundredths) {
    const int m = hundredths / 6000, s = hundredths / 100 % 60, h = hundredths % 100;
    return QStringLiteral("%1:%2.%3").arg(m, 2).arg(s, 2, 10, QLatin1Char('0')).arg(h, 2, 10, QLatin1Char('0'));
}

}  // namespace

std::vector<qint32> fillMarkedResultsMeet(MeetFixture& meet, RoadSize size) {
    const int events = size.of(kEvents), swimmers = size.of(kSwimmers), rows = size.of(kRows), teams = size.of(kTeams);
    std::vector<qint32> uids;
    Transaction tx(gwsMain);
    const QStringList strokes = {"自由形", "背泳ぎ", "平泳ぎ", "バタフライ", "個人メドレー"};
    for (int e = 1; e <= events; ++e) {
        const bool relay = e % 10 == 0;
        meet.addEvent({.uid = e,
                       .sex = 1 + e % 2,
                       .stroke = relay ? QStringLiteral("リレー") : strokes[e % strokes.size()],
                       .distance = relay ? QStringLiteral(" 400m") : QStringLiteral(" 100m"),
                       .round = relay ? QStringLiteral("決勝") : QStringLiteral("予選"),
                       .extra = {{QStringLiteral("日付"), QStringLiteral("2026/07/2%1").arg(e % 3)}}});
        uids.push_back(e);
    }
    for (int n = 1; n <= swimmers; ++n)
        gdbMain.Execute(QStringLiteral("INSERT INTO 選手マスター (選手番号, 性別, 氏名, カナ, 主所属, 所属１, 所属名称１,"
                                       " 学校, 学年, 生年月日) VALUES (?, ?, ?, ?, 1, 1, 'テストクラブ', '高校', 2, '2009/05/01')"),
                        {n, 1 + n % 2, QStringLiteral("選手%1").arg(n), QStringLiteral("センシュ%1").arg(n)});
    // Team t swims with swimmers 4t-3 to 4t, so 500 teams end at swimmer 2,000 and there must be
    // at least four swimmers for each team.
    for (int t = 1; t <= teams; ++t)
        gdbMain.Execute(QStringLiteral("INSERT INTO チームマスター (チーム番号, チーム名, 性別, 学校, 第１泳者, 第２泳者, 第３泳者,"
                                       " 第４泳者) VALUES (?, ?, ?, '高校', ?, ?, ?, ?)"),
                        {t, QStringLiteral("チーム%1").arg(t), 1 + t % 2, 4 * t - 3, 4 * t - 2, 4 * t - 1, 4 * t});
    for (int r = 0; r < rows; ++r) {
        const int uid = 1 + r % events;
        const bool relay = uid % 10 == 0;
        // For a relay this is a team number, from which the four legs are worked out below; other
        // results get 0 in the leg columns.
        const int swimmer = relay ? 1 + r % teams : 1 + r % swimmers;
        // Rows go round all events before any event gets its next place: with 150 events, r = 7510
        // is event 11, place 50, and so heat 6, lane 1.
        const int place = r / events;
        // Places count from 0, so 0, 50 and 100 get both marks, while 10, 20, 30 and 40 get the
        // first alone; the unmarked rest are stored as null.
        const QString marks = place % 10 != 0 ? QString()
                              : place % 50 == 0 ? QStringLiteral("大会新    県新      ")
                                                : QStringLiteral("大会新");
        gdbMain.Execute(QStringLiteral("INSERT INTO エントリー (選手番号, 性別, 種目, 距離, エントリータイム)"
                                       " VALUES (?, 1, '自由形', ' 100m', ' 1:02.34 ')"),
                        {1 + r % swimmers});
        gdbMain.Execute(QStringLiteral("INSERT INTO 記録マスター (UID, 組, 水路, 競技番号, 選手番号, 事由入力ステータス,"
                                       " ゴール, 中間記録, 新記録印刷マーク, 中間新記録マーク, 第１泳者, 第２泳者, 第３泳者, 第４泳者)"
                                       " VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {uid, 1 + place / 10, 1 + place % 10, uid, swimmer, timeText(6000 + r % 997),
                         timeText(2900 + r % 97), marks.isEmpty() ? QVariant() : QVariant(marks),
                         place % 50 == 0 ? QVariant(QStringLiteral("大会新")) : QVariant(),
                         relay ? 4 * swimmer - 3 : 0, relay ? 4 * swimmer - 2 : 0, relay ? 4 * swimmer - 1 : 0,
                         relay ? 4 * swimmer : 0});
    }
    tx.Commit();
    return uids;
}
