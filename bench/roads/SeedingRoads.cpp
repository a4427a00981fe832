// Seeding: every event of the large meet (100 events of 200 entries: 20,000 entries)
// seeded by the preliminary seeding in one run, against the same seeding done directly
// with raw SQLite: the same reads a seeding cannot do without and the same lane rows and
// heat counts, each event's rows in one transaction as the seeding writes them.
#include <sqlite3.h>

#include <QHash>
#include <QVariantList>
#include <string>
#include <stdexcept>
#include <vector>

#include "Road.h"
#include "competition/PreliminarySeeding.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"
#include "report/PrintParameters.h"
#include "support/MeetFixture.h"
#include "support/ScriptedMsgBox.h"
#include "MeetRows.h"
#include "RawMeet.h"
#include "competition/HeatFilling.h"

namespace {

constexpr int kEvents = 100;  // both sexes, five strokes, five distances, two classes
constexpr int kEntriesPerEvent = 200;

struct RawEntrant {
    int number = 0;
    QByteArray time = "";  // an empty lane's time is empty text, as the program writes it
    int classNo = 0;
    bool open = false;
};

// A prepared statement of the raw baseline, finalised at the end of its scope.
struct Statement {
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("raw: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(s); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* s = nullptr;
};

QByteArray text(sqlite3_stmt* s, int column) {
    return QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, column)), sqlite3_column_bytes(s, column));
}

// Stroke, distance, sex and class of an event (columns from `first` on).
QByteArray eventKey(sqlite3_stmt* s, int first) {
    return text(s, first) + '\x1f' + text(s, first + 1) + '\x1f' + QByteArray::number(sqlite3_column_int(s, first + 2)) +
           '\x1f' + QByteArray::number(sqlite3_column_int(s, first + 3));
}


class SeedEveryEvent final : public RoadFixture {
public:
    explicit SeedEveryEvent(RoadSize size) {
        m_meet.setting("クラス分け", true);
        m_meet.addClass({.number = 1, .name = QStringLiteral("一部")}).addClass({.number = 2, .name = QStringLiteral("二部")});
        const QStringList strokes = {"自由形", "背泳ぎ", "平泳ぎ", "バタフライ", "個人メドレー"};
        const QStringList distances = {"  25m", "  50m", " 100m", " 200m", " 400m"};
        Transaction tx(gwsMain);
        int uid = 0;
        int swimmer = 0;
        for (int sex = 1; sex <= 2; ++sex)
            for (const QString& stroke : strokes)
                for (const QString& distance : distances)
                    for (int classNo = 1; classNo <= 2; ++classNo) {
                        if (uid == size.of(kEvents)) continue;
                        ++uid;
                        gdbMain.Execute(QStringLiteral("INSERT INTO プログラム (UID, 競技番号, 印刷用番号, 組, 種目, 距離, 性別,"
                                                       " クラス番号, 予決) VALUES (?, ?, ?, 0, ?, ?, ?, ?, '予選')"),
                                        {uid, uid, uid, stroke, distance, sex, classNo});
                        m_uids.push_back(uid);
                        for (int k = 0; k < kEntriesPerEvent; ++k)
                            gdbMain.Execute(QStringLiteral("INSERT INTO エントリー (選手番号, 性別, 種目, 距離, クラス番号,"
                                                           " エントリータイム, 不参加, オープン) VALUES (?, ?, ?, ?, ?, ?, 0, 0)"),
                                            {++swimmer, sex, stroke, distance, classNo,
                                             QStringLiteral("%1.%2").arg(30 + (swimmer * 7) % 29, 5).arg(swimmer % 100, 2, 10, QChar(u'0'))});
                    }
        tx.Commit();
        measured();
        const std::vector<QVariantList> program = writtenRows();
        baseline();
        if (writtenRows() != program) throw std::runtime_error("the raw seeding wrote other rows than the program");
    }

    // Every lane row of 記録マスター, then every event's heat count.
    static std::vector<QVariantList> writtenRows() {
        return rowsOf({QStringLiteral("SELECT UID, 組, 水路, 競技番号, 選手番号, エントリータイム, クラス番号, 事由入力ステータス,"
                                      " 事由表示, 失格泳者, 棄権印刷マーク, 棄権電光マーク FROM 記録マスター ORDER BY UID, 組, 水路"),
                       QStringLiteral("SELECT UID, 組 FROM プログラム ORDER BY UID")});
    }

    void measured() override {
        gdbMain.Execute(QStringLiteral("DELETE FROM 記録マスター"));
        giEventSex = 1;
        PreliminarySeedingRun run;
        for (size_t i = 0; i < m_uids.size(); ++i)
            if (run.seed(m_uids[i], int(i) + 1, nullptr) != kYosenSeeded)
                throw std::runtime_error("an event was not seeded");
    }

    // The same work done directly: what any seeding must read and write, with the
    // raw SQLite C API on a connection of its own. Once per run the seeding settings
    // of 大会設定 and the lane flags of レーンボックス, and every entrant in one pass
    // (種目 has no index: one scan for all events is the least a raw program reads);
    // per event its programme row and whether it holds heats already, then its lane
    // rows and heat count in one transaction. The placement is the program's own pure
    // function (no database); the constructor checks that the rows equal the
    // program's.
    void baseline() override {
        RawMeet raw(m_meet.path());
        sqlite3* db = raw.db();
        raw.exec("DELETE FROM 記録マスター");

        HeatFillingOptions options;
        LaneLayout layout;
        bool classes = false;
        {
            Statement settings(db, "SELECT iHan, iHan2, iHan3, bAve, 組内最少人数, クラス分け, 使用水路予選 FROM 大会設定");
            if (sqlite3_step(settings.s) != SQLITE_ROW) throw std::runtime_error("raw: no meet settings");
            options.iHan = sqlite3_column_int(settings.s, 0);
            options.iHan2 = sqlite3_column_int(settings.s, 1);
            options.iHan3 = sqlite3_column_int(settings.s, 2);
            options.bAve = sqlite3_column_int(settings.s, 3) != 0;
            options.minimum = sqlite3_column_int(settings.s, 4);
            classes = sqlite3_column_int(settings.s, 5) != 0;
            layout.lanes = sqlite3_column_int(settings.s, 6);
            Statement lanes(db, "SELECT 番号, 班組使用水路 FROM レーンボックス");
            while (sqlite3_step(lanes.s) == SQLITE_ROW) {
                const int lane = sqlite3_column_int(lanes.s, 0);
                if (lane >= 1 && lane <= 10) layout.usable[size_t(lane)] = sqlite3_column_int(lanes.s, 1) != 0;
            }
        }
        // Each event's entrants in time order, by stroke, distance, sex and class.
        QHash<QByteArray, std::vector<RawEntrant>> entrants;
        {
            Statement all(db,
                          "SELECT RTRIM(種目), RTRIM(距離), 性別, クラス番号, 選手番号, COALESCE(エントリータイム, '99:99.99'),"
                          " COALESCE(オープン, 0) FROM エントリー WHERE 選手番号 IS NOT NULL AND COALESCE(不参加, 0) = 0"
                          " ORDER BY CASE WHEN TRIM(COALESCE(エントリータイム, '')) = '' THEN '99:99.99'"
                          " ELSE エントリータイム END, 選手番号");
            while (sqlite3_step(all.s) == SQLITE_ROW)
                entrants[eventKey(all.s, 0)].push_back({sqlite3_column_int(all.s, 4), text(all.s, 5),
                                                        sqlite3_column_int(all.s, 3), sqlite3_column_int(all.s, 6) != 0});
        }
        Statement event(db, "SELECT RTRIM(種目), RTRIM(距離), 性別, クラス番号, 競技番号 FROM プログラム WHERE UID = ?");
        Statement seeded(db, "SELECT 1 FROM 記録マスター WHERE UID = ? LIMIT 1");
        Statement insert(db,
                         "INSERT INTO 記録マスター (UID, 組, 水路, 競技番号, 選手番号, エントリータイム, クラス番号,"
                         " 事由入力ステータス, 失格泳者, 事由表示, 棄権印刷マーク, 棄権電光マーク)"
                         " VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?)");
        Statement heats(db, "UPDATE プログラム SET 組 = ? WHERE UID = ?");
        const std::vector<RawEntrant> none;
        for (int uid : m_uids) {
            sqlite3_bind_int(event.s, 1, uid);
            if (sqlite3_step(event.s) != SQLITE_ROW) throw std::runtime_error("raw: no event");
            const int eventNumber = sqlite3_column_int(event.s, 4);
            const auto found = entrants.constFind(eventKey(event.s, 0));
            sqlite3_reset(event.s);
            const std::vector<RawEntrant>& list = found == entrants.constEnd() ? none : *found;
            const HeatPlan plan = planHeats(int(list.size()), layout, options);
            if (!plan.ok()) throw std::runtime_error("raw: an event was not seeded");
            raw.exec("BEGIN");
            sqlite3_bind_int(seeded.s, 1, uid);
            if (sqlite3_step(seeded.s) == SQLITE_ROW) throw std::runtime_error("raw: the event holds heats");
            sqlite3_reset(seeded.s);
            for (int heat = 1; heat <= plan.heats; ++heat)
                for (int lane = 1; lane <= plan.lanes; ++lane) {
                    const int index = plan.at(heat, lane);
                    const RawEntrant e = index >= 0 ? list[size_t(index)] : RawEntrant{};
                    sqlite3_bind_int(insert.s, 1, uid);
                    sqlite3_bind_int(insert.s, 2, heat);
                    sqlite3_bind_int(insert.s, 3, lane);
                    sqlite3_bind_int(insert.s, 4, eventNumber);
                    sqlite3_bind_int(insert.s, 5, e.number);
                    sqlite3_bind_text(insert.s, 6, e.time.constData(), int(e.time.size()), SQLITE_STATIC);
                    sqlite3_bind_int(insert.s, 7, classes ? e.classNo : 0);
                    sqlite3_bind_int(insert.s, 8, e.open ? 4 : 0);
                    if (e.open) {
                        sqlite3_bind_int(insert.s, 9, 7);
                        sqlite3_bind_text(insert.s, 10, "OPEN", -1, SQLITE_STATIC);
                        sqlite3_bind_text(insert.s, 11, "OP   OP ", -1, SQLITE_STATIC);
                    } else {
                        sqlite3_bind_int(insert.s, 9, 0);
                        sqlite3_bind_null(insert.s, 10);
                        sqlite3_bind_null(insert.s, 11);
                    }
                    if (sqlite3_step(insert.s) != SQLITE_DONE) throw std::runtime_error("raw insert failed");
                    sqlite3_reset(insert.s);
                }
            sqlite3_bind_int(heats.s, 1, plan.heats);
            sqlite3_bind_int(heats.s, 2, uid);
            if (sqlite3_step(heats.s) != SQLITE_DONE) throw std::runtime_error("raw update failed");
            sqlite3_reset(heats.s);
            raw.exec("COMMIT");
        }
    }

private:
    MeetFixture m_meet;
    ScriptedMsgBox m_boxes;
    ScopedPrintParameters m_params{gPrintParameters};
    std::vector<int> m_uids;
};

const RoadRegistration seeding({.name = QStringLiteral("preliminary seeding of every event: 100 events, 20,000 entries"),
                                .baselineLabel = QStringLiteral("raw"),
                                .kind = RoadKind::WholeMeet,
                                .make = [](RoadSize size) { return std::make_unique<SeedEveryEvent>(size); },
                                .rounds = 9,
                                .database = true});

}  // namespace
