#include "RawMeet.h"

#include <stdexcept>
#include <string>

RawMeet::RawMeet(const QString& path) {
    if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open the meet raw");
    sqlite3_busy_timeout(m_db, 5000);
    exec("PRAGMA synchronous=FULL");
}

RawMeet::~RawMeet() {
    for (auto& [sql, stmt] : m_kept) sqlite3_finalize(stmt);
    sqlite3_close(m_db);
}

sqlite3_stmt* RawMeet::kept(const std::string& sql) {
    sqlite3_stmt*& stmt = m_kept[sql];
    if (!stmt && sqlite3_prepare_v2(m_db, sql.c_str(), int(sql.size()), &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("raw prepare: ") + sqlite3_errmsg(m_db));
    return stmt;
}

void RawMeet::exec(const char* sql) {
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("raw: ") + sqlite3_errmsg(m_db));
}
