// Entry checks: the entry-limit check of a large meet with classes (5,000 swimmers in
// 100 affiliations, 20,000 entries, 1,000 relay teams, a limit row for every event of
// every class and sex, many entries over the time and many affiliations over the
// count) against raw SQLite counting and listing the same faults in one statement of
// its own and reading them.
#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "RawMeet.h"
#include "Road.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"
#include "support/MeetFixture.h"
#include "support/ScriptedMsgBox.h"
#include "swimmers/EntryLimitCheck.h"

namespace {

// Full-size counts. Swimmers and teams are scaled by the road's size; clubs and classes are not,
// so a smaller size puts fewer entries in each club and fewer over the count.
constexpr int kSwimmers = 5000;
constexpr int kClubs = 100;
constexpr int kEntriesPerSwimmer = 4;
constexpr int kTeams = 1000;
constexpr int kClasses = 3;

// Four strokes by three distances make the 12 events, numbered stroke * 3 + distance: event 7 is
// 平泳ぎ over 100m.
const char* const kStrokes[] = {"自由形", "背泳ぎ", "平泳ぎ", "バタフライ"};
const char* const kDistances[] = {"  50m", " 100m", " 200m"};

// Every fault, as the check lists them, computed by SQLite alone: the limit rows, the
// counted entries of swimmers and teams, the three reasons, in the listing order. The
// raw connection has not the program's Japanese collation: names compare byte-wise.
const char* const kRawFaults = R"(
WITH lim AS MATERIALIZED (
  SELECT 記録区分番号 AS g, 性別 AS sx, TRIM(種目) AS st, TRIM(距離) AS ds, 記録 AS lt, 記録保持者 COLLATE BINARY AS rule,
         CASE WHEN TRIM(日付) <> '' AND TRIM(日付) NOT GLOB '*[^0-9]*' THEN CAST(TRIM(日付) AS INTEGER) END AS n
  FROM 新記録 WHERE 記録名称番号 = 0 AND 記録区分番号 BETWEEN 1000 AND 1099),
ent AS MATERIALIZED (
  SELECT 0 AS kind, e.選手番号 AS no, e.性別 AS sx, TRIM(e.種目) AS st, TRIM(e.距離) AS ds, RTRIM(e.種目) AS rs,
         RTRIM(e.距離) AS rd, e.クラス番号 AS c, e.エントリータイム AS t, COALESCE(e.オープン, 0) <> 0 AS op,
         s.所属１ AS aff, s.氏名 COLLATE BINARY AS name, s.所属名称１ COLLATE BINARY AS affName, 1 AS listed
  FROM エントリー e JOIN 選手マスター s ON s.選手番号 = e.選手番号 WHERE COALESCE(e.不参加, 0) = 0
  UNION ALL
  SELECT 1, t.チーム番号, t.性別, TRIM(t.種目), TRIM(t.距離), RTRIM(t.種目), RTRIM(t.距離), t.クラス番号,
         t.エントリータイム, COALESCE(t.オープン, 0) <> 0, t.所属番号, t.チーム名 COLLATE BINARY, a.所属名 COLLATE BINARY,
         a.所属番号 IS NOT NULL
  FROM チームマスター t LEFT JOIN 所属 a ON a.所属番号 = t.所属番号 WHERE COALESCE(t.不参加, 0) = 0),
cnt AS (
  SELECT kind, aff, st, ds, sx, c, COUNT(*) AS everyone, SUM(NOT op) AS closed FROM ent GROUP BY kind, aff, st, ds, sx, c),
over AS MATERIALIZED (
  SELECT c.kind, c.aff, c.st, c.ds, c.sx, c.c, l.rule FROM cnt c
  JOIN lim l ON l.sx = c.sx AND l.st = c.st AND l.ds = c.ds AND l.g = 1000 + c.c
  WHERE (l.rule = '1' AND c.everyone > l.n) OR (l.rule = '0' AND c.closed > l.n)),
faults AS (
  SELECT x.*, 1 AS reason FROM ent x JOIN lim l ON l.sx = x.sx AND l.st = x.st AND l.ds = x.ds AND l.g = 1000 + x.c
  WHERE x.t > l.lt
  UNION ALL
  SELECT x.*, 3 FROM ent x JOIN lim l ON l.sx = x.sx AND l.st = x.st AND l.ds = x.ds AND l.g = 1000 + x.c
  WHERE x.op AND l.rule = '1'
  UNION ALL
  SELECT DISTINCT x.*, 2 FROM ent x JOIN over o ON o.kind = x.kind AND o.aff = x.aff AND o.st = x.st AND o.ds = x.ds
  AND o.sx = x.sx AND o.c = x.c WHERE o.rule = '1' OR NOT x.op)
SELECT f.rs, f.rd, f.c, f.t, f.reason, f.no, f.sx, f.name, f.affName, k.iSort, d.iSort
FROM faults f JOIN mt1100 k ON RTRIM(k.sKind) = f.rs JOIN mt1200 d ON RTRIM(d.sDis) = f.rd
WHERE f.listed
ORDER BY k.iSort, d.iSort, f.c, f.sx, f.affName, f.reason, f.t, f.no
)";

// Writes hundredths as minutes, seconds and hundredths in a fixed width of eight: 7534 gives "
// 1:15.34". The raw query compares times as text, which matches their order in time only while the
// widths are equal; from 600000 (100 minutes) on, the text would grow by a character.
QString time(int hundredths) {
    return QStringLiteral("%1:%2.%3")
        .arg(hundredths / 6000, 2, 10, QChar(' '))
        .arg(hundredths / 100 % 60, 2, 10, QChar('0'))
        .arg(hundredths % 100, 2, 10, QChar('0'));
}

// The constructor fills the meet, opens the raw connection and runs both sides once to compare
// their fault counts. Later runs only store their counts again, without comparing them.
class EntryLimitCheckRoad final : public RoadFixture {
public:
    explicit EntryLimitCheckRoad(RoadSize size) {
        const int swimmers = size.of(kSwimmers);
        // The limit rows below are kept for each class, so the meet has to be one with classes.
        meet.setting(QStringLiteral("クラス分け"), true);
        Transaction tx(gwsMain);
        // The number is padded to three digits so that names sort in number order even byte by
        // byte, as the raw query sorts them.
        for (int c = 1; c <= kClubs; ++c)
            gdbMain.Execute(QStringLiteral("INSERT INTO 所属 (所属番号, 所属名) VALUES (?, ?)"),
                            {c, QStringLiteral("クラブ%1").arg(c, 3, 10, QChar('0'))});
        for (int n = 1; n <= swimmers; ++n) {
            // Swimmers with the same n % 300 share club, sex and class. At full size that is 16 or
            // 17 of them, far over limits of 1 to 3, so the count check finds plenty to list.
            const int club = 1 + n % kClubs;
            gdbMain.Execute(QStringLiteral("INSERT INTO 選手マスター (選手番号, 性別, 氏名, 所属１, 所属名称１) VALUES (?, ?, ?, ?, ?)"),
                            {n, 1 + n % 2, QStringLiteral("選手%1").arg(n), club, QStringLiteral("クラブ%1").arg(club, 3, 10, QChar('0'))});
            for (int k = 0; k < kEntriesPerSwimmer; ++k) {
                // Steps of 3 keep the distance and change the stroke: swimmer 10 gets events 10,
                // 1, 4 and 7, all 100m in four different strokes. No swimmer has an event twice.
                const int event = (n + k * 3) % 12;
                // Every 50th swimmer has 99:99.99, over any limit here; the others get 30.00 to
                // 1:59.99, on both sides of the limits. Every 97th swimmer does not take part and
                // is not counted, and every 41st swims open, which matters to the rule in 記録保持者.
                gdbMain.Execute(QStringLiteral("INSERT INTO エントリー (選手番号, 性別, 種目, 距離, クラス番号, エントリータイム, 不参加, オープン)"
                                               " VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                                {n, 1 + n % 2, kStrokes[event / 3], kDistances[event % 3], 1 + n % kClasses,
                                 n % 50 == 0 ? QStringLiteral("99:99.99") : time(3000 + (n * 37 + k * 101) % 9000),
                                 n % 97 == 0, n % 41 == 0});
            }
        }
        // Affiliations run to 105 but only 100 exist: team 100 gets number 101, finds no 所属 row
        // and is left out of the raw listing. Times reach 2:29.99 at most, under the relay limit
        // of 2:30.00, so team faults come only from the count and from open teams.
        for (int t = 1; t <= size.of(kTeams); ++t)
            gdbMain.Execute(QStringLiteral("INSERT INTO チームマスター (チーム番号, チーム名, 所属番号, 性別, 種目, 距離, クラス番号,"
                                           " エントリータイム, 不参加, オープン) VALUES (?, ?, ?, ?, 'リレー', ' 200m', ?, ?, 0, ?)"),
                            {t, QStringLiteral("チーム%1").arg(t), 1 + t % (kClubs + 5), 1 + t % 2, 1 + t % kClasses,
                             time(11000 + (t * 53) % 4000), t % 13 == 0});
        // The raw query takes as limits only the rows with 記録名称番号 0 and a 記録区分番号 from 1000 to
        // 1099, and finds a class's limit at 1000 plus its number.
        for (int c = 1; c <= kClasses; ++c)
            for (int sex = 1; sex <= 2; ++sex) {
                // 日付 holds the allowed count and 記録保持者 the rule: "1" counts open entries and
                // reports them as faults, "0" leaves them out. Event 7 gets 1:15.00, a count of 2
                // and rule "1"; event 6 gets 1:00.00, 1 and "0".
                for (int event = 0; event < 12; ++event)
                    gdbMain.Execute(QStringLiteral("INSERT INTO 新記録 (記録区分番号, 記録名称番号, 性別, 種目, 距離, 記録, 日付, 記録保持者)"
                                                   " VALUES (?, 0, ?, ?, ?, ?, ?, ?)"),
                                    {1000 + c, sex, QString::fromUtf8(kStrokes[event / 3]), QString::fromUtf8(kDistances[event % 3]),
                                     time(6000 + 1500 * (event % 3)), QString::number(1 + event % 3),
                                     event % 2 ? QStringLiteral("1") : QStringLiteral("0")});
                gdbMain.Execute(QStringLiteral("INSERT INTO 新記録 (記録区分番号, 記録名称番号, 性別, 種目, 距離, 記録, 日付, 記録保持者)"
                                               " VALUES (?, 0, ?, 'リレー', ' 200m', ' 2:30.00', '2', '1')"),
                                {1000 + c, sex});
            }
        // Must come before the raw side reads: its separate connection sees committed rows only.
        tx.Commit();
        raw = std::make_unique<RawMeet>(meet.path());
        // Both sides list the same faults, and many of them.
        measured();
        baseline();
        // Equal counts alone are checked, not the faults themselves. The lower bound, 1,000 at
        // full size, keeps two empty lists from passing as agreement.
        if (m_programFaults < size_t(size.of(1000)) || m_programFaults != m_rawFaults)
            throw std::runtime_error("entry-limit check road: the program listed " + std::to_string(m_programFaults) +
                                     " faults, raw SQLite " + std::to_string(m_rawFaults));
    }

    void measured() override { m_programFaults = runEntryLimitCheck(true).faults.size(); }

    void baseline() override {
        // The statement is prepared anew in each run, so its compilation is part of the raw side's
        // time; only the connection is kept.
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(raw->db(), kRawFaults, -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("entry-limit check road: ") + sqlite3_errmsg(raw->db()));
        struct Fault {
            QString stroke, distance, time, name, affiliation;
            int classNo, reason, number, sex, strokeCode, distanceCode;
        };
        std::vector<Fault> faults;
        // SQLite's text pointer is valid only until the next step, so the text is copied into a
        // QString. A NULL column has 0 bytes and gives an empty string.
        const auto text = [st](int c) {
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
        };
        while (sqlite3_step(st) == SQLITE_ROW)
            faults.push_back({text(0), text(1), text(3), text(7), text(8), sqlite3_column_int(st, 2),
                              sqlite3_column_int(st, 4), sqlite3_column_int(st, 5), sqlite3_column_int(st, 6),
                              sqlite3_column_int(st, 9), sqlite3_column_int(st, 10)});
        sqlite3_finalize(st);
        m_rawFaults = faults.size();
    }

private:
    // Members are destroyed in reverse order, so the raw connection goes before the meet whose
    // file it has open.
    ScriptedMsgBox boxes;
    MeetFixture meet;
    std::unique_ptr<RawMeet> raw;  // the raw side's own connection, kept open as the program's is
    size_t m_programFaults = 0;
    size_t m_rawFaults = 0;
};

// The name quotes the full-size counts: 5,000 swimmers of 4 entries each make the 20,000.
const RoadRegistration entryLimitCheck({.name = QStringLiteral("entry-limit check: 20,000 entries, 1,000 relay teams"),
                                        .baselineLabel = QStringLiteral("raw"),
                                        .kind = RoadKind::WholeMeet,
                                        .make = [](RoadSize size) { return std::make_unique<EntryLimitCheckRoad>(size); },
                                        .rounds = 9,
                                        .database = true});

}  // namespace
