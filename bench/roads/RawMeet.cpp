/*
 * A second SQLite connection to an existing meet file, worked through the C API alone. Statements
 * come from a cache keyed by their SQL text and live until the connection closes, so a caller
 * steps one and then resets it before binding again. Taking or releasing the write mark uses two
 * such statements inside one immediate transaction. The count of column name bytes stands apart
 * and works on whichever connection it is given.
 */
#include "RawMeet.h"

#include <stdexcept>
#include <string>

size_t columnNameBytes(sqlite3* db, const std::vector<std::string>& tables) {
    sqlite3_stmt* columns = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info(?1)", -1, &columns, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("raw columns: ") + sqlite3_errmsg(db));
    size_t bytes = 0;
    for (const std::string& table : tables) {
        sqlite3_bind_text(columns, 1, table.data(), int(table.size()), SQLITE_STATIC);
        while (sqlite3_step(columns) == SQLITE_ROW) bytes += size_t(sqlite3_column_bytes(columns, 0));
        sqlite3_reset(columns);
    }
    sqlite3_finalize(columns);
    return bytes;
}

RawMeet::RawMeet(const QString& path) {
    // Without SQLITE_OPEN_CREATE a missing file is an error, not a new empty database.
    if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open the meet raw");
    sqlite3_busy_timeout(m_db, 5000);
    exec("PRAGMA synchronous=FULL");
}

RawMeet::~RawMeet() {
    // The statements go first: sqlite3_close refuses with SQLITE_BUSY while one is still
    // unfinalized.
    for (auto& [sql, stmt] : m_kept) sqlite3_finalize(stmt);
    sqlite3_close(m_db);
}

sqlite3_stmt* RawMeet::kept(const std::string& sql) {
    sqlite3_stmt*& stmt = m_kept[sql];
    // A failed prepare leaves a null entry under the key, so the next call with that SQL prepares
    // again.
    if (!stmt && sqlite3_prepare_v2(m_db, sql.c_str(), int(sql.size()), &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("raw prepare: ") + sqlite3_errmsg(m_db));
    return stmt;
}

void RawMeet::mark(int number, int uid, int heat, const std::string& holder) {
    sqlite3_stmt* read = kept("SELECT * FROM ACCESS_TABLE WHERE 番号 = ? AND lUID = ? AND 組 = ?");
    sqlite3_stmt* write = kept("UPDATE ACCESS_TABLE SET フラグ = ?, 予備 = ? WHERE 番号 = ? AND lUID = ? AND 組 = ?");
    // IMMEDIATE takes the write lock before the read, so no other connection can change the row
    // between the read and the update.
    exec("BEGIN IMMEDIATE");
    sqlite3_bind_int(read, 1, number);
    sqlite3_bind_int(read, 2, uid);
    sqlite3_bind_int(read, 3, heat);
    if (sqlite3_step(read) != SQLITE_ROW) throw std::runtime_error("raw: the mark's row is missing");
    for (int c = 0; c < sqlite3_column_count(read); ++c) sqlite3_column_text(read, c);
    sqlite3_reset(read);
    sqlite3_bind_int(write, 1, holder.empty() ? 0 : 1);
    if (holder.empty())
        sqlite3_bind_null(write, 2);
    else
        sqlite3_bind_text(write, 2, holder.data(), int(holder.size()), SQLITE_STATIC);
    sqlite3_bind_int(write, 3, number);
    sqlite3_bind_int(write, 4, uid);
    sqlite3_bind_int(write, 5, heat);
    if (sqlite3_step(write) != SQLITE_DONE || sqlite3_changes(m_db) != 1) throw std::runtime_error("raw mark failed");
    sqlite3_reset(write);
    exec("COMMIT");
}

void RawMeet::exec(const char* sql) {
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("raw: ") + sqlite3_errmsg(m_db));
}
