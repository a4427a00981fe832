/*
 * Registers an SQLite auto extension that puts a statement trace on each connection opened while
 * it is registered. The trace callback finds the current trap through g_trap, compares the
 * statement's text and then runs the action or interrupts the connection.
 */
#include "support/StatementTrap.h"

#include <sqlite3.h>

#include "platform/db/MeetConnection.h"

namespace {

StatementTrap* g_trap = nullptr;

}  // namespace

struct StatementTrapAccess {
    static int onStatement(unsigned type, void*, void* statement, void* text) {
        StatementTrap* trap = g_trap;
        // A traced connection can outlive the trap; the null test then lets its statements pass.
        if (type != SQLITE_TRACE_STMT || !trap || trap->m_fired || !text) return 0;
        QByteArray sql(static_cast<const char*>(text));
        if (!sql.trimmed().startsWith(trap->m_start)) return 0;
        // Set before the action, so that matching statements run by the action itself do not call
        // it again.
        trap->m_fired = true;
        if (trap->m_fail) sqlite3_interrupt(sqlite3_db_handle(static_cast<sqlite3_stmt*>(statement)));
        else trap->m_action();
        return 0;
    }
    static int onOpen(sqlite3* db, char**, const sqlite3_api_routines*) {
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &StatementTrapAccess::onStatement, nullptr);
        return SQLITE_OK;
    }
};

namespace {

void registerOpen() {
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&StatementTrapAccess::onOpen));
}

void unregisterOpen() {
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&StatementTrapAccess::onOpen));
}

}  // namespace

StatementTrap::StatementTrap(const QString& sqlStart, std::function<void()> action)
    : m_start(sqlStart.toUtf8()), m_action(std::move(action)) {
    g_trap = this;
    registerOpen();
}

StatementTrap::StatementTrap(const QString& sqlStart, FailStatement) : m_start(sqlStart.toUtf8()), m_fail(true) {
    g_trap = this;
    registerOpen();
}

StatementTrap::~StatementTrap() {
    unregisterOpen();
    // A trap made later may have taken over g_trap, and must then keep it.
    if (g_trap == this) g_trap = nullptr;
}

void reopenProgramMeet(const QString& path) {
    gdbMain = Database();
    gwsMain = Workspace();
    gdbMain = gwsMain.OpenDatabase(path);
}
