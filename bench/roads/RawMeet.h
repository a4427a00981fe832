#pragma once
// The meet opened a second time through the raw SQLite C API, for the baselines of
// the roads: a connection of its own with the program's synchronous=FULL.
#include <sqlite3.h>

#include <QString>
#include <map>
#include <string>
#include <vector>

// Reads the column names of every table named, as a structure check reads them; the
// bytes of the names read.
size_t columnNameBytes(sqlite3* db, const std::vector<std::string>& tables);

class RawMeet {
public:
    explicit RawMeet(const QString& path);
    ~RawMeet();
    RawMeet(const RawMeet&) = delete;
    RawMeet& operator=(const RawMeet&) = delete;
    sqlite3* db() const { return m_db; }
    // Runs a statement that takes no values; throws on failure.
    void exec(const char* sql);
    // The statement of that SQL, prepared at its first use and kept until the meet is
    // closed (a read the raw side adds to do what the program must, costed by its run
    // alone); the caller resets it after use.
    sqlite3_stmt* kept(const std::string& sql);
    // Takes the write mark (番号, lUID, 組) for `holder`, or releases it when `holder` is
    // empty, in a transaction of its own, reading the mark's row first to see who holds
    // it, as every writer must; throws when the mark has no row.
    void mark(int number, int uid, int heat, const std::string& holder);

private:
    sqlite3* m_db = nullptr;
    std::map<std::string, sqlite3_stmt*> m_kept;
};
