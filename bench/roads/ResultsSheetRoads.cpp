// The results-list sheets of a large meet: both sexes' sheets of every event (10 places,
// mixed events too) built by the sheet builder, against raw SQLite reading the same rows
// line by line: the first ranked results of the line's events (the places and a few
// more) with the swimmer, team and the four legs joined.
#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "RawMeet.h"
#include "Road.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"
#include "report/ResultsListSelection.h"
#include "meet/GameSetting.h"
#include "sheets/ResultsListSheet.h"
#include "support/MeetFixture.h"
#include "support/ScriptedMsgBox.h"

namespace {

// Times how long the results-list sheets take to build, and how long raw SQLite takes to fetch
// comparable rows. The constructor fills a meet with swimmers, teams, events and results, commits
// it, and only then opens the raw connection. It then runs both sides once and refuses the fixture
// if their counts look too small. The two timed methods share the selection, whose event lines
// drive the sheet builder on one side and are parsed back into query parameters on the other.
constexpr int kSwimmers = 2000;
constexpr int kIndividualEvents = 225;  // every sex (and mixed), stroke, distance and round
constexpr int kTeams = 200;
constexpr int kHeats = 5;

const char* const kStrokes[] = {"自由形", "背泳ぎ", "平泳ぎ", "バタフライ", "個人メドレー"};
// Padded to five characters, as stored. The raw query compares 距離 without trimming, so these
// spaces are part of the key.
const char* const kDistances[] = {"  50m", " 100m", " 200m", " 400m", "1500m"};
const char* const kRounds[] = {"予選", "決勝", "タイム決勝"};

// The stored form of a time: " 1:23.45", "   23.45".
QString time(int hundredths) {
    // For 8345 the seconds are 8345 / 100 % 60 = 23 and the rest 45, giving "23.45"; the minute
    // branch adds 8345 / 6000 = 1, giving " 1:23.45". The fixed width of eight matters because
    // times are sorted as text: a space sorts before a digit, so times under a minute come first.
    const QString seconds = QStringLiteral("%1.%2").arg(hundredths / 100 % 60, 2, 10, QChar('0')).arg(hundredths % 100, 2, 10, QChar('0'));
    if (hundredths < 6000) return seconds.rightJustified(8);
    return (QString::number(hundredths / 6000) + QLatin1Char(':') + seconds).rightJustified(8);
}

// 選手番号 is joined to both swimmers and teams, and ?3 decides which of the two supplies the sex
// compared with ?2. ?1 is the sex of the event itself, which is 3 for a mixed event while ?2 stays
// 1 or 2. Unfinished entries (empty ゴール), empty lanes (number 0) and nonzero statuses are dropped
// before the limit applies.
const char* const kRawResults =
    "SELECT s.氏名, s.学年, s.学校, s.生年月日, t.チーム名, t.学校, r.ゴール, r.事由入力ステータス, r.選手番号,"
    " r.新記録印刷マーク, r.中間記録, r.中間新記録マーク,"
    " CASE WHEN s.主所属 = 1 THEN s.所属名称１ WHEN s.主所属 = 2 THEN s.所属名称２ WHEN s.主所属 = 3 THEN s.所属名称３ END,"
    " l1.氏名, l1.学校, l1.学年, l1.生年月日, l2.氏名, l2.学校, l2.学年, l2.生年月日,"
    " l3.氏名, l3.学校, l3.学年, l3.生年月日, l4.氏名, l4.学校, l4.学年, l4.生年月日"
    " FROM 記録マスター r LEFT JOIN チームマスター t ON r.選手番号 = t.チーム番号"
    " LEFT JOIN 選手マスター s ON r.選手番号 = s.選手番号"
    " LEFT JOIN 選手マスター l1 ON r.第１泳者 = l1.選手番号 LEFT JOIN 選手マスター l2 ON r.第２泳者 = l2.選手番号"
    " LEFT JOIN 選手マスター l3 ON r.第３泳者 = l3.選手番号 LEFT JOIN 選手マスター l4 ON r.第４泳者 = l4.選手番号"
    " WHERE r.UID IN (SELECT UID FROM プログラム WHERE RTRIM(種目) = ?4 AND 距離 = ?5 AND RTRIM(予決) = ?6 AND 性別 = ?1)"
    " AND (CASE WHEN ?3 THEN t.性別 ELSE s.性別 END) = ?2 AND r.ゴール <> '' AND r.選手番号 <> 0"
    " AND r.事由入力ステータス = 0 ORDER BY r.ゴール LIMIT 20";

class ResultsSheetRoad final : public RoadFixture {
public:
    explicit ResultsSheetRoad(RoadSize size) {
        const int swimmers = size.of(kSwimmers), individualEvents = size.of(kIndividualEvents);
        meet.setting(QStringLiteral("学校"), 1);
        // One transaction around the thousands of inserts spares a commit for each row.
        Transaction tx(gwsMain);
        for (int n = 1; n <= swimmers; ++n)
            gdbMain.Execute(QStringLiteral("INSERT INTO 選手マスター (選手番号, 性別, 氏名, 主所属, 所属１, 所属名称１, 学校, 学年)"
                                           " VALUES (?, ?, ?, 1, 1, 'テストクラブ', '中学', ?)"),
                            {n, 1 + n % 2, QStringLiteral("選手%1").arg(n), 1 + n % 3});
        // Team numbers start at 10001, above the swimmers' 1 to 2000, so a number in 記録マスター
        // matches only one of the two joined tables.
        for (int t = 1; t <= kTeams; ++t)
            gdbMain.Execute(QStringLiteral("INSERT INTO チームマスター (チーム番号, チーム名, 性別, 所属番号, 学校) VALUES (?, ?, ?, 1, '高校')"),
                            {10000 + t, QStringLiteral("チーム%1").arg(t), 1 + t % 2});
        int uid = 0;
        for (int sex = 1; sex <= 3; ++sex)
            for (const char* stroke : kStrokes)
                for (const char* distance : kDistances)
                    for (const char* round : kRounds) {
                        // A reduced size stops adding events once the limit is reached; the
                        // remaining combinations are passed over without raising uid, so the
                        // relays continue the numbering without a gap.
                        if (uid == individualEvents) continue;
                        ++uid;
                        gdbMain.Execute(QStringLiteral("INSERT INTO プログラム (UID, 競技番号, 種目, 距離, 予決, 性別, クラス番号) VALUES (?, ?, ?, ?, ?, ?, 0)"),
                                        {uid, uid, QString::fromUtf8(stroke), QString::fromUtf8(distance), QString::fromUtf8(round), sex});
                        for (int heat = 1; heat <= kHeats; ++heat)
                            for (int lane = 1; lane <= 8; ++lane) {
                                // Within an event, heat * 8 + lane runs from 9 to 48, so the 40
                                // entrants are consecutive numbers and differ as long as there are
                                // at least 40 swimmers. Event 1, heat 1, lane 1 gives 1 + 46 = 47.
                                const int n = 1 + (uid * 37 + heat * 8 + lane) % swimmers;
                                // Lane 8 of heat 1 gets status 2, so each individual event holds
                                // one result that the raw query must leave out. Goal times lie
                                // between 25.00 and 54.99 and do not tie within an event: event 1,
                                // heat 1, lane 1 gives 2500 + 71, or "   25.71".
                                gdbMain.Execute(QStringLiteral("INSERT INTO 記録マスター (UID, 組, 水路, 選手番号, クラス番号, 事由入力ステータス, ゴール, 中間記録)"
                                                               " VALUES (?, ?, ?, ?, 0, ?, ?, ?)"),
                                                {uid, heat, lane, n, lane == 8 && heat == 1 ? 2 : 0,
                                                 time(2500 + (uid * 53 + heat * 11 + lane * 7) % 3000), time(1200 + lane)});
                            }
                    }
        for (int r = 0; r < 3; ++r) {  // relay events
            ++uid;
            gdbMain.Execute(QStringLiteral("INSERT INTO プログラム (UID, 競技番号, 種目, 距離, 予決, 性別, クラス番号) VALUES (?, ?, 'リレー', ' 200m', ?, 1, 0)"),
                            {uid, uid, QString::fromUtf8(kRounds[r])});
            for (int lane = 1; lane <= 8; ++lane)
                gdbMain.Execute(QStringLiteral("INSERT INTO 記録マスター (UID, 組, 水路, 選手番号, 第１泳者, 第２泳者, 第３泳者, 第４泳者, クラス番号, 事由入力ステータス, ゴール)"
                                               " VALUES (?, 1, ?, ?, ?, ?, ?, ?, 0, 0, ?)"),
                                {uid, lane, 10000 + 2 * lane - 1, lane, lane + 10, lane + 20, lane + 30, time(11000 + lane * 13)});
        }
        // Must come before the raw connection reads, since another connection cannot see
        // uncommitted rows.
        tx.Commit();
        ResultsListSelection all;
        all.events = resultsListItems();
        all.places = 10;
        all.mixed = true;
        m_selection = all;
        // Loaded once here, so reading the settings is not part of the timed work.
        if (!funGetGameSetting(m_settings)) throw std::runtime_error("results-list road: no meet settings");
        raw = std::make_unique<RawMeet>(meet.path());
        measured();
        baseline();
        // Guards against timing empty work. The raw side must also read at least as many rows as
        // the places listed, or its time would be no fair yardstick.
        if (m_programTexts < size_t(size.of(1000)) || m_rawRows < m_programTexts)
            throw std::runtime_error("results-list road: the program listed " + std::to_string(m_programTexts) +
                                     " places, raw SQLite read " + std::to_string(m_rawRows) + " rows");
    }

    void measured() override {
        // Reset on each call, because the rounds repeat on the same fixture and the counts would
        // otherwise add up.
        m_programRows = 0;
        m_programTexts = 0;
        for (int sex = 1; sex <= 2; ++sex) {
            const BuiltSheet sheet = buildResultsSheet(sex, m_selection, m_settings);
            if (!sheet.error.isEmpty()) throw std::runtime_error("results-list road: " + sheet.error.toStdString());
            // The places listed: the names in the first row of each block.
            for (int r = 1; r <= sheet.rowCount(); ++r)
                if (!sheet.text(1, r).isEmpty() && !sheet.col1Right.contains(r))
                    for (int c = 2; c <= sheet.cols; c += 2) m_programTexts += !sheet.text(c, r).isEmpty();
            m_programRows += size_t(sheet.rowCount());
        }
    }

    void baseline() override {
        sqlite3_stmt* results = prepare(kRawResults);
        m_rawRows = 0;
        for (int sex = 1; sex <= 2; ++sex)
            for (const QString& item : m_selection.events) {
                // Drops the three leading characters and collapses the padding, leaving stroke,
                // distance and round as words 0, 1 and 2; a line with fewer words would index past
                // the list. The distance is then padded again, "50m" becoming "  50m", to equal
                // the stored text.
                const QStringList words = item.mid(3).simplified().split(u' ');
                const bool relay = words[0].contains(QStringLiteral("リレー"));
                const QByteArray stroke = words[0].toUtf8(), distance = words[1].rightJustified(5).toUtf8(),
                                 round = words[2].toUtf8();
                // The first pass reads the events of the sheet's own sex, the second the mixed
                // ones. For sex 2 the pair (?1, ?2) is (2, 2), then (3, 2).
                for (int pass = 1; pass <= 2; ++pass) {
                    // A statement that has been stepped must be reset before it accepts new
                    // bindings.
                    sqlite3_reset(results);
                    sqlite3_bind_int(results, 1, pass == 1 ? sex : 3);
                    sqlite3_bind_int(results, 2, sex);
                    sqlite3_bind_int(results, 3, relay ? 1 : 0);
                    sqlite3_bind_text(results, 4, stroke.constData(), int(stroke.size()), SQLITE_TRANSIENT);
                    sqlite3_bind_text(results, 5, distance.constData(), int(distance.size()), SQLITE_TRANSIENT);
                    sqlite3_bind_text(results, 6, round.constData(), int(round.size()), SQLITE_TRANSIENT);
                    while (sqlite3_step(results) == SQLITE_ROW) {
                        // The text is discarded, but asking for each column makes SQLite produce
                        // the value, as a real reader would need.
                        for (int c = 0; c < sqlite3_column_count(results); ++c) sqlite3_column_text(results, c);
                        ++m_rawRows;
                    }
                }
            }
        sqlite3_finalize(results);
    }

private:
    // The caller owns the returned statement and must finalise it. The raw connection has to be
    // open already.
    sqlite3_stmt* prepare(const char* sql) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(raw->db(), sql, -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("results-list road: ") + sqlite3_errmsg(raw->db()));
        return st;
    }

    ScriptedMsgBox boxes;
    MeetFixture meet;
    ResultsListSelection m_selection;
    GameSetting m_settings;
    // Created late, once the rows are committed. Declared after the meet, so it is destroyed first
    // and the connection closes before the fixture goes.
    std::unique_ptr<RawMeet> raw;
    size_t m_programRows = 0, m_programTexts = 0, m_rawRows = 0;
};

// 225 individual events and 3 relays make the 228; 225 events of 5 heats and 8 lanes give the
// 9,000 results, with 24 relay rows on top.
const RoadRegistration resultsSheet({.name = QStringLiteral("results-list sheets: 228 events, 9,000 results"),
                                     .baselineLabel = QStringLiteral("raw"),
                                     .kind = RoadKind::WholeMeet,
                                     .make = [](RoadSize size) { return std::make_unique<ResultsSheetRoad>(size); },
                                     .rounds = 5,
                                     .database = true});

}  // namespace
