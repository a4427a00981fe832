/*
 * Asks SQLite where the table's root page lies, closes the connection, then overwrites that page
 * directly in the file.
 */
#include "support/SpoiledPage.h"

#include <QFile>

#include <sqlite3.h>

bool spoilTablePage(const QString& path, const char* table) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_master WHERE name = ?",
                       -1, &st, nullptr);
    sqlite3_bind_text(st, 1, table, -1, SQLITE_STATIC);
    const bool found = sqlite3_step(st) == SQLITE_ROW;
    const qint64 page = found ? sqlite3_column_int64(st, 0) : 0;
    const qint64 size = found ? sqlite3_column_int64(st, 1) : 0;
    sqlite3_finalize(st);
    sqlite3_close(db);
    // Page 1 holds the file header and the schema, so it is refused. Pages count from 1: page 3 of
    // 4096 bytes starts at byte 8192.
    if (page < 2 || size <= 0) return false;
    QFile f(path);
    // ReadWrite keeps the rest of the file; WriteOnly alone would truncate it.
    if (!f.open(QIODevice::ReadWrite) || !f.seek((page - 1) * size)) return false;
    return f.write(QByteArray(int(size), '\x5a')) == size;
}
