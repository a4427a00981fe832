#include "RawMeet.h"

#include <stdexcept>
#include <string>

RawMeet::RawMeet(const QString& path) {
    if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open the meet raw");
    sqlite3_busy_timeout(m_db, 5000);
    exec("PRAGMA synchronous=FULL");
}

RawMeet::~RawMeet() { sqlite3_close(m_db); }

void RawMeet::exec(const char* sql) {
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("raw: ") + sqlite3_errmsg(m_db));
}
