// Transfer between systems: a large meet (4,000 swimmers with their entries, 150 events
// of 4 heats of 8 lanes with results, teams, affiliations, records) copied onto an
// old-system diskette set and restored from it, against raw SQLite reading the same
// rows and writing them back in one transaction.
#include <sqlite3.h>

#include <stdexcept>
#include <string>

#include "RawMeet.h"
#include "Road.h"
#include "common/WorkDatabase.h"
#include "exchange/OldSetDisks.h"
#include "exchange/OldSetTransfer.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/SqlFunctions.h"
#include "shell/AppGlobals.h"
#include "support/DisketteDrive.h"
#include "support/MaintenanceMeet.h"
#include "support/MeetFixture.h"

namespace {

const char* const kTables[] = {"選手マスター", "エントリー", "プログラム", "記録マスター", "チームマスター", "所属", "新記録",
                               "クラス", "新記録名称", "プールコンディション", "レーンボックス", "大会設定"};

class OldSetTransferRoad final : public RoadFixture {
public:
    OldSetTransferRoad() {
        fillMaintenanceMeet(gdbMain, QStringLiteral("転送大会"), {150, 4, 8, 4000});
        gsMdbPath = meet.path();
        measured();
        if (meet.count(QStringLiteral("記録マスター")) == 0 || meet.count(QStringLiteral("選手マスター")) != 4000)
            throw std::runtime_error("old-system road: the restore did not bring the meet back");
    }
    ~OldSetTransferRoad() override {
        if (gdbTemp.isOpen()) gdbTemp.Close();
    }

    void measured() override {
        QuietTransferStatus status;
        CopyTarget target(drive.root(), QStringLiteral("複製"));
        if (!runOldSetCopy(target, false, status, QStringLiteral("複製")).done)
            throw std::runtime_error("old-system road: the copy failed: " + drive.prompts().join('|').toStdString());
        bool skip = false;
        if (!runOldSetRestore(drive.root(), false, skip, status, QStringLiteral("復元")).done)
            throw std::runtime_error("old-system road: the restore failed: " + drive.prompts().join('|').toStdString());
    }

    void baseline() override {
        RawMeet raw(meet.path());
        sqlite3* db = raw.db();
        registerSqlFunctions(db);  // the program's collation of the indexed texts
        raw.exec("BEGIN IMMEDIATE");
        for (const char* table : kTables) {
            // Every row read, then the table emptied and the same rows written back.
            const std::string name(table);
            raw.exec(("CREATE TEMP TABLE copied AS SELECT * FROM " + name).c_str());
            raw.exec(("DELETE FROM " + name).c_str());
            sqlite3_stmt* rows = nullptr;
            sqlite3_stmt* insert = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT * FROM copied", -1, &rows, nullptr) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db));
            const int columns = sqlite3_column_count(rows);
            std::string marks = "?";
            for (int i = 1; i < columns; ++i) marks += ",?";
            if (sqlite3_prepare_v2(db, ("INSERT INTO " + name + " VALUES (" + marks + ")").c_str(), -1, &insert, nullptr) !=
                SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db));
            while (sqlite3_step(rows) == SQLITE_ROW) {
                for (int i = 0; i < columns; ++i) sqlite3_bind_value(insert, i + 1, sqlite3_column_value(rows, i));
                if (sqlite3_step(insert) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
                sqlite3_reset(insert);
            }
            sqlite3_finalize(rows);
            sqlite3_finalize(insert);
            raw.exec("DROP TABLE copied");
        }
        raw.exec("COMMIT");
    }

private:
    MeetFixture meet;
    DisketteDrive drive;
};

const RoadRegistration oldSetTransfer({.name = QStringLiteral("old-system set: copy and restore of 4,000 swimmers, 150 events"),
                                       .baselineLabel = QStringLiteral("raw"),
                                       .target = 2.0,
                                       .make = [] { return std::make_unique<OldSetTransferRoad>(); },
                                       .rounds = 5,
                                       .database = true});

}  // namespace
