/*
 * Wraps SQLite's default file system so that a process can be held still, or made to call back, at
 * a chosen file operation. Files are wrapped as they are opened, so the shim must be installed
 * before the connection is. The child run installs it, opens the meet, changes a row, arms the
 * stall and commits; the write it then reaches prints READY and sleeps. The parent waits for that,
 * kills the child and looks at the journal left behind. The arming state is global to the process,
 * not kept per connection.
 */
#include "support/CommitStall.h"

#include <QFile>
#include <QThread>
#include <cstdio>
#include <cstring>
#include <sqlite3.h>
#include <unistd.h>

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"
#include "support/ChildProcessMain.h"
#include "support/ChildTerminal.h"

namespace {

// A file system shim over SQLite's own: every call goes through unchanged,
// except that once armed, the first write into a main database file stops the
// process for good (it waits to be killed), and that a read lock can be made to
// call back first.
struct StallFile {
    // Must stay the first member: SQLite passes a pointer to it, which the shim casts back to
    // StallFile.
    sqlite3_file base;
    sqlite3_file* real;
    // Taken from the open flags. Journal writes pass even while armed, which is what lets the
    // journal be written before the stall.
    bool mainDb;
};

// Null until the shim is installed, which is also how a second installation is recognised.
sqlite3_vfs* g_real = nullptr;
bool g_armed = false;
void (*g_atReadLock)() = nullptr;
int g_readLocks = 0;
sqlite3_io_methods g_methods;

sqlite3_file* realOf(sqlite3_file* f) { return reinterpret_cast<StallFile*>(f)->real; }

int stallWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    if (g_armed && reinterpret_cast<StallFile*>(f)->mainDb) {
        std::printf("READY\n");
        // Output to a pipe is buffered, and the loop below never ends, so without this flush the
        // parent would not see the line.
        std::fflush(stdout);
        // pause() returns after a handled signal, hence the loop. The data of this write never
        // reaches the real file.
        for (;;) ::pause();
    }
    return realOf(f)->pMethods->xWrite(realOf(f), data, amount, offset);
}

int stallLock(sqlite3_file* f, int level) {
    // The count rises only when the tests before it hold, so other files and stronger locks do not
    // count. The first shared lock makes it 1 and is passed on; the second makes it 2 and calls
    // back before the lock is requested.
    if (g_atReadLock && reinterpret_cast<StallFile*>(f)->mainDb && level == SQLITE_LOCK_SHARED &&
        ++g_readLocks == 2) {
        auto call = g_atReadLock;
        // Cleared before the call, so that database reads made by the callback itself cannot set
        // it off again.
        g_atReadLock = nullptr;
        call();
    }
    return realOf(f)->pMethods->xLock(realOf(f), level);
}

int stallClose(sqlite3_file* f) {
    sqlite3_file* real = realOf(f);
    int rc = real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
    sqlite3_free(real);
    return rc;
}

// Defines one method that hands its call to the wrapped file; args must pass realOf(f), never f,
// which the real methods could not interpret.
#define FORWARD(name, params, args) \
    int forward_##name params { return realOf(f)->pMethods->name args; }
FORWARD(xRead, (sqlite3_file * f, void* p, int n, sqlite3_int64 o), (realOf(f), p, n, o))
FORWARD(xTruncate, (sqlite3_file * f, sqlite3_int64 n), (realOf(f), n))
FORWARD(xSync, (sqlite3_file * f, int flags), (realOf(f), flags))
FORWARD(xFileSize, (sqlite3_file * f, sqlite3_int64 * n), (realOf(f), n))
FORWARD(xUnlock, (sqlite3_file * f, int l), (realOf(f), l))
FORWARD(xCheckReservedLock, (sqlite3_file * f, int* r), (realOf(f), r))
FORWARD(xFileControl, (sqlite3_file * f, int op, void* a), (realOf(f), op, a))
FORWARD(xSectorSize, (sqlite3_file * f), (realOf(f)))
FORWARD(xDeviceCharacteristics, (sqlite3_file * f), (realOf(f)))
FORWARD(xShmMap, (sqlite3_file * f, int i, int n, int e, void volatile** p), (realOf(f), i, n, e, p))
FORWARD(xShmLock, (sqlite3_file * f, int o, int n, int fl), (realOf(f), o, n, fl))
FORWARD(xShmUnmap, (sqlite3_file * f, int d), (realOf(f), d))
FORWARD(xFetch, (sqlite3_file * f, sqlite3_int64 o, int n, void** p), (realOf(f), o, n, p))
FORWARD(xUnfetch, (sqlite3_file * f, sqlite3_int64 o, void* p), (realOf(f), o, p))
#undef FORWARD
void forward_xShmBarrier(sqlite3_file* f) { realOf(f)->pMethods->xShmBarrier(realOf(f)); }

int stallOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    auto* s = reinterpret_cast<StallFile*>(f);
    // SQLite does not call xClose on a file whose pMethods is null, so after a failed open
    // stallClose never runs and the real file's memory is released here instead.
    s->base.pMethods = nullptr;
    s->real = static_cast<sqlite3_file*>(sqlite3_malloc(g_real->szOsFile));
    std::memset(s->real, 0, size_t(g_real->szOsFile));
    s->mainDb = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    int rc = g_real->xOpen(g_real, name, s->real, flags, outFlags);
    if (rc != SQLITE_OK || !s->real->pMethods) {
        sqlite3_free(s->real);
        return rc;
    }
    // SQLite looks at iVersion before it uses the shared memory and fetch methods, so passing on
    // the real version keeps it from calling forwarders that the real file has no method for.
    g_methods = sqlite3_io_methods{s->real->pMethods->iVersion,
                                   stallClose,
                                   forward_xRead,
                                   stallWrite,
                                   forward_xTruncate,
                                   forward_xSync,
                                   forward_xFileSize,
                                   stallLock,
                                   forward_xUnlock,
                                   forward_xCheckReservedLock,
                                   forward_xFileControl,
                                   forward_xSectorSize,
                                   forward_xDeviceCharacteristics,
                                   forward_xShmMap,
                                   forward_xShmLock,
                                   forward_xShmBarrier,
                                   forward_xShmUnmap,
                                   forward_xFetch,
                                   forward_xUnfetch};
    s->base.pMethods = &g_methods;
    return rc;
}

void installStallingFileSystem() {
    // Static because SQLite keeps the pointer after registration.
    static sqlite3_vfs vfs;
    if (g_real) return;
    g_real = sqlite3_vfs_find(nullptr);
    vfs = *g_real;
    vfs.zName = "miora-stall";
    // SQLite allocates this many bytes per file, so it has to be the wrapper's size; stallOpen
    // allocates the real file's own size separately.
    vfs.szOsFile = int(sizeof(StallFile));
    vfs.xOpen = stallOpen;
    vfs.pAppData = nullptr;
    // The 1 makes the shim the default, so connections that name no file system get it.
    sqlite3_vfs_register(&vfs, 1);
}

// The child: renames the meet in one transaction and stops inside its commit.
int stalledCommitMain() {
    installStallingFileSystem();
    Workspace ws;
    Database db = ws.OpenDatabase(qEnvironmentVariable("MIORA_DB_CHILD_PATH"));
    Transaction tx(ws);
    db.Execute(QStringLiteral("UPDATE 大会設定 SET 大会名1 = ?"), {QStringLiteral("書きかけ")});
    // Armed after the UPDATE, so that any write made while opening or preparing the change cannot
    // stop the child too early.
    g_armed = true;
    tx.Commit();  // stops at its first write into the meet file
    std::printf("the commit did not stop\n");
    return 1;
}

const bool kRegistered = registerChildProcessMain("MIORA_STALL_COMMIT", stalledCommitMain);

}  // namespace

// The child is killed whether or not it became ready, and its output is taken afterwards. Success
// needs both the stall and a journal with a valid start.
bool killInTheMiddleOfACommit(const QString& meetPath, QString* output) {
    ChildTerminal child(QStringLiteral("commit"), meetPath, "MIORA_STALL_COMMIT");
    const bool stopped = child.waitReady();
    child.kill();
    if (output) *output = child.output();
    return stopped && hasHotJournal(meetPath);
}

void useStallingFileSystem() { installStallingFileSystem(); }

void stallAtTheNextWrite() { g_armed = true; }

void stallAtTheSecondReadLock(void (*atStall)()) {
    // Restarts the count, so that the second lock is counted from this arming.
    g_readLocks = 0;
    g_atReadLock = atStall;
}

// A missing journal fails to open, and one shorter than eight bytes cannot equal the expected
// start; both give false.
bool hasHotJournal(const QString& databasePath) {
    static const QByteArray magic("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
    QFile journal(databasePath + QStringLiteral("-journal"));
    return journal.open(QIODevice::ReadOnly) && journal.read(8) == magic;
}
