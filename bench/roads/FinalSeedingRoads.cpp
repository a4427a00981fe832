// Final seeding: the final of a ten-heat preliminary seeded from its results (the
// finisher list read, the final's lane rows and alternates written), against reading
// the same results and writing the same rows with raw SQLite in one transaction, on a
// connection that stays open across the rounds as the program's does.
#include <sqlite3.h>

#include <stdexcept>

#include "Road.h"
#include "competition/FinalsSeeding.h"
#include "competition/FinisherList.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"
#include "support/MeetFixture.h"
#include "support/ScriptedMsgBox.h"
#include "RawMeet.h"

namespace {

constexpr int kHeats = 10;
constexpr int kLanes = 8;

class SeedAFinal final : public RoadFixture {
public:
    SeedAFinal() {
        m_meet.addEvent({.uid = 1, .eventNumber = 1, .round = QStringLiteral("予選")})
            .addEvent({.uid = 2, .eventNumber = 2, .round = QStringLiteral("決勝")});
        Transaction tx(gwsMain);
        for (int k = 0; k < kHeats * kLanes; ++k)
            gdbMain.Execute(QStringLiteral("INSERT INTO 記録マスター (UID, 組, 水路, 競技番号, 選手番号, ゴール,"
                                           " 事由入力ステータス) VALUES (1, ?, ?, 1, ?, ?, 0)"),
                            {k / kLanes + 1, k % kLanes + 1, k + 1,
                             QStringLiteral("%1.%2").arg(50 + (k * 13) % 40, 5).arg(k % 100, 2, 10, QChar(u'0'))});
        tx.Commit();
    }

    void measured() override {
        const auto rows = funEntryListUp({.sourceUid = 1});
        if (!rows || !funKessyouHan(*rows, 1, 0, 2)) throw std::runtime_error("the final was not seeded");
    }

    void baseline() override {
        sqlite3* db = m_raw.db();
        sqlite3_stmt* read = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT 選手番号, ゴール FROM 記録マスター WHERE UID = 1 AND 事由入力ステータス = 0"
                           " AND 選手番号 <> 0 ORDER BY ゴール, 組, 水路",
                           -1, &read, nullptr);
        std::vector<std::pair<int, QByteArray>> results;
        while (sqlite3_step(read) == SQLITE_ROW)
            results.emplace_back(sqlite3_column_int(read, 0),
                                 QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(read, 1))));
        sqlite3_finalize(read);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "DELETE FROM 記録マスター WHERE UID = 2", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO 記録マスター (UID, 組, 水路, 事由入力ステータス, 失格泳者, 競技番号, 選手番号,"
                           " 予選タイム, クラス番号, 引継タイム１) VALUES (2, 1, ?, 0, 0, 2, ?, ?, 0, '')",
                           -1, &insert, nullptr);
        for (int i = 0; i < kLanes + 2 && i < int(results.size()); ++i) {
            sqlite3_bind_int(insert, 1, i < kLanes ? i + 1 : 50 + i - kLanes);
            sqlite3_bind_int(insert, 2, results[size_t(i)].first);
            sqlite3_bind_text(insert, 3, results[size_t(i)].second.constData(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(insert) != SQLITE_DONE) throw std::runtime_error("raw insert failed");
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "UPDATE プログラム SET lYosenUID = 1 WHERE UID = 2", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }

private:
    MeetFixture m_meet;
    ScriptedMsgBox m_boxes;
    RawMeet m_raw{m_meet.path()};
};

const RoadRegistration finalSeeding({.name = QStringLiteral("final seeding"),
                                     .baselineLabel = QStringLiteral("raw"),
                                     .target = 1.5,
                                     .make = [] { return std::make_unique<SeedAFinal>(); },
                                     .database = true});

}  // namespace
