// Heat save with its write mark: the heat's mark (記録データ, the event's UID and
// the heat) taken before the save and released after it, each in a transaction of
// its own as the program takes marks, against the same through the raw SQLite C API
// (which, as the program must, reads the mark's row to see who holds it before it
// writes it).
// ACCESS_TABLE holds a meet day's marks (about 2,000 rows: every heat marked once,
// and the marks of the other screens), as it does when the staff save late in a meet.
#include <memory>
#include <stdexcept>

#include "HeatRows.h"
#include "Road.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"
#include "meet/WriteMarks.h"
#include "support/MeetFixture.h"
#include "support/ScriptedMsgBox.h"

namespace {

constexpr qint16 kHeatMark = 1016;
constexpr int kDayEvents = 100;
constexpr int kHeatsPerEvent = 20;

// The marks a meet day leaves: every heat of 100 events marked once and free again,
// and the screens' own marks (1001 to 1024, without a heat).
void addDaysMarks() {
    Transaction tx(gwsMain);
    for (int uid = 100; uid < 100 + kDayEvents; ++uid)
        for (int heat = 1; heat <= kHeatsPerEvent; ++heat)
            gdbMain.Execute(QStringLiteral("INSERT INTO ACCESS_TABLE (番号, lUID, 組, フラグ) VALUES (?, ?, ?, 0)"),
                            {kHeatMark, uid, heat});
    for (int mark = 1001; mark <= 1024; ++mark)
        gdbMain.Execute(QStringLiteral("INSERT INTO ACCESS_TABLE (番号, lUID, 組, フラグ) VALUES (?, 0, 0, 0)"), {mark});
    tx.Commit();
}

class HeatSaveWithMark final : public RoadFixture {
public:
    HeatSaveWithMark() {
        addDaysMarks();
        measured();  // the mark's row exists from here on, as after the first save of a meet
        const QByteArray holder = currentWriteMarkHolder().text().toUtf8();
        m_holder.assign(holder.constData(), size_t(holder.size()));
    }

    void measured() override {
        if (!DBWrite_Check(kHeatMark, true, HeatRows::kUid, HeatRows::kHeat))
            throw std::runtime_error("the heat's mark was refused");
        m_heat.saveThroughProgram();
        if (!DBWrite_Check(kHeatMark, false, HeatRows::kUid, HeatRows::kHeat))
            throw std::runtime_error("the heat's mark was not released");
    }

    void baseline() override {
        rawMark(true);
        m_heat.saveRaw(m_raw);
        rawMark(false);
    }

private:
    void rawMark(bool take) {
        sqlite3* db = m_raw.db();
        sqlite3_stmt* read = m_raw.kept("SELECT * FROM ACCESS_TABLE WHERE 番号 = ? AND lUID = ? AND 組 = ?");
        sqlite3_stmt* s = nullptr;
        const char* sql = "UPDATE ACCESS_TABLE SET フラグ = ?, 予備 = ? WHERE 番号 = ? AND lUID = ? AND 組 = ?";
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) throw std::runtime_error("raw mark prepare");
        m_raw.exec("BEGIN IMMEDIATE");
        // The mark's row: who holds it.
        sqlite3_bind_int(read, 1, kHeatMark);
        sqlite3_bind_int(read, 2, HeatRows::kUid);
        sqlite3_bind_int(read, 3, HeatRows::kHeat);
        if (sqlite3_step(read) != SQLITE_ROW) throw std::runtime_error("raw: the mark's row is missing");
        for (int c = 0; c < sqlite3_column_count(read); ++c) sqlite3_column_text(read, c);
        sqlite3_reset(read);
        sqlite3_bind_int(s, 1, take ? 1 : 0);
        if (take) sqlite3_bind_text(s, 2, m_holder.data(), int(m_holder.size()), SQLITE_STATIC);
        else sqlite3_bind_null(s, 2);
        sqlite3_bind_int(s, 3, kHeatMark);
        sqlite3_bind_int(s, 4, HeatRows::kUid);
        sqlite3_bind_int(s, 5, HeatRows::kHeat);
        if (sqlite3_step(s) != SQLITE_DONE || sqlite3_changes(db) != 1) throw std::runtime_error("raw mark failed");
        m_raw.exec("COMMIT");
        sqlite3_finalize(s);
    }

    MeetFixture m_meet;
    ScriptedMsgBox m_boxes;
    HeatRows m_heat;
    RawMeet m_raw{m_meet.path()};
    std::string m_holder;
};

const RoadRegistration heatSaveWithMark({.name = QStringLiteral("heat save with mark"),
                                         .baselineLabel = QStringLiteral("raw"),
                                         .target = 2.0,
                                         .make = [] { return std::make_unique<HeatSaveWithMark>(); },
                                         .rounds = 25,
                                         .database = true});

}  // namespace
