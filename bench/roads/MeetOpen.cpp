/*
 * Opens one meet file in two ways, through the program and through bare SQLite calls, and turns a
 * failed open into a std::runtime_error.
 */
#include "MeetOpen.h"

#include <sqlite3.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/MeetAccess.h"
#include "maintenance/DBCheck.h"

void openMeetThroughProgram(const QString& path) {
    if (!funMDBOpen(path)) throw std::runtime_error("funMDBOpen failed");
    if (funDBCheck() != kDBCheckCurrent) throw std::runtime_error("the meet is not current");
}

void openMeetRaw(const QString& path) {
    sqlite3* db = nullptr;
    const QByteArray file = path.toUtf8();
    // Without SQLITE_OPEN_CREATE a missing file is an error and not a new, empty database.
    if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw std::runtime_error("raw open failed");
    sqlite3_stmt* tables = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &tables, nullptr);
    // Copies, because the text SQLite hands out lasts only until the next step or the finalize.
    std::vector<std::string> names;
    while (sqlite3_step(tables) == SQLITE_ROW)
        names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(tables, 0)));
    sqlite3_finalize(tables);
    sqlite3_stmt* columns = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info(?1)", -1, &columns, nullptr);
    size_t count = 0;
    for (const std::string& name : names) {
        sqlite3_bind_text(columns, 1, name.data(), int(name.size()), SQLITE_STATIC);
        while (sqlite3_step(columns) == SQLITE_ROW) count += size_t(sqlite3_column_bytes(columns, 0));
        // A statement that has been stepped accepts a new binding only after a reset.
        sqlite3_reset(columns);
    }
    sqlite3_finalize(columns);
    sqlite3_close(db);
    // The byte total shows that names were really read; zero counts as a failure.
    if (count == 0) throw std::runtime_error("raw open read no column");
}
