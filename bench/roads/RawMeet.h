#pragma once
// The meet opened a second time through the raw SQLite C API, for the baselines of
// the roads: a connection of its own with the program's synchronous=FULL.
#include <sqlite3.h>

#include <QString>

class RawMeet {
public:
    explicit RawMeet(const QString& path);
    ~RawMeet();
    RawMeet(const RawMeet&) = delete;
    RawMeet& operator=(const RawMeet&) = delete;
    sqlite3* db() const { return m_db; }
    // Runs a statement that takes no values; throws on failure.
    void exec(const char* sql);

private:
    sqlite3* m_db = nullptr;
};
