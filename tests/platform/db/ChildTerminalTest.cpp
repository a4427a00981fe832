// Two terminals on one meet file: table opens with deny-read/deny-write, a
// row edited pessimistically, the write-mark retry that these errors drive,
// and a terminal killed in the middle of a transaction.
#include <QElapsedTimer>
#include <QThread>
#include <cstdio>
#include <iostream>
#include <string>

#include <sqlite3.h>

#include "support/ChildTerminal.h"
#include "support/ChildProcessMain.h"
#include "support/CommitStall.h"
#include "DbTestFixture.h"
#include "platform/db/Transaction.h"

namespace {

void ready() {
    std::printf("READY\n");
    std::fflush(stdout);
}

void waitForParent() {
    std::string line;
    std::getline(std::cin, line);
}

int countRows(Database& db, const QString& table) {
    return int(db.OpenRecordset(table, dbOpenSnapshot).RecordCount());
}

}  // namespace

namespace {

// The child's side: the test executable started by a parent test as a second terminal.
int childTerminalMain() {
    const QString scenario = qEnvironmentVariable("MIORA_DB_CHILD");
    Workspace ws;
    Database db = ws.OpenDatabase(qEnvironmentVariable("MIORA_DB_CHILD_PATH"));
    if (scenario == u"hold-table") {
        Recordset rs = db.OpenRecordset(QStringLiteral("ACCESS_TABLE"), dbOpenDynaset, dbDenyRead | dbDenyWrite);
        ready();
        waitForParent();
    } else if (scenario == u"edit-row") {
        Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM ACCESS_TABLE WHERE 番号 = 1001"));
        rs.Edit();
        rs.setValue(QStringLiteral("フラグ"), true);
        ready();
        waitForParent();
        rs.Update();
    } else if (scenario == u"save-optimistically") {
        db.Close();
        useStallingFileSystem();
        db = ws.OpenDatabase(qEnvironmentVariable("MIORA_DB_CHILD_PATH"));
        Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM ACCESS_TABLE WHERE 番号 = 1001"), dbOpenDynaset,
                                        0, dbOptimistic);
        rs.Edit();
        rs.setValue(QStringLiteral("組"), rs.value(QStringLiteral("組")).toInt() + 1);
        // Between the save's check of the row and its write, if they are two
        // steps, the parent changes the row.
        static bool stalled = false;
        stallAtTheSecondReadLock([] {
            stalled = true;
            ready();
            waitForParent();
        });
        const int error = errorOf([&] { rs.Update(); });
        if (!stalled) {
            // The save took one read lock only (check and write in one step): the
            // parent's change comes after it.
            stallAtTheSecondReadLock(nullptr);
            ready();
            waitForParent();
        }
        std::printf("UPDATE %d\n", error);
    } else if (scenario == u"crash-in-transaction") {
        ws.BeginTrans();
        for (int i = 0; i < 200; ++i)
            db.Execute(QStringLiteral("INSERT INTO エントリー VALUES (?, '途中', '50')"), {i});
        db.Execute(QStringLiteral("UPDATE 選手マスター SET 氏名 = '書きかけ'"));
        db.Execute(QStringLiteral("DELETE FROM ACCESS_TABLE"));
        ready();
        waitForParent();  // killed here
        ws.CommitTrans();
    } else if (scenario == u"crash-while-writing") {
        ws.BeginTrans();
        for (int i = 0;; ++i) {  // killed somewhere in here
            db.Execute(QStringLiteral("INSERT INTO エントリー VALUES (?, '途中', '50')"), {i});
            db.Execute(QStringLiteral("UPDATE 選手マスター SET 学年 = ?"), {i % 7});
            if (i == 50) ready();
        }
    }
    return 0;
}

const bool kChildRegistered = registerChildProcessMain("MIORA_DB_CHILD", childTerminalMain);

}  // namespace

class TerminalsTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        db.Execute(QStringLiteral("INSERT INTO ACCESS_TABLE VALUES (1001, 0, 0, 0, NULL)"));
        addSwimmer(1, QStringLiteral("一"));
        ws2.setBusyTimeout(50);
        db2 = ws2.OpenDatabase(path());
    }
    Workspace ws2;
    Database db2;
};

TEST_F(TerminalsTest, TableHeldWithDenyReadAndDenyWriteIsRefusedToTheOther) {
    Recordset held = db.OpenRecordset(QStringLiteral("ACCESS_TABLE"), dbOpenDynaset, dbDenyRead | dbDenyWrite);
    EXPECT_DB_ERROR(dberr::TableInUse,
                    db2.OpenRecordset(QStringLiteral("ACCESS_TABLE"), dbOpenDynaset, dbDenyRead | dbDenyWrite));
    EXPECT_DB_ERROR(dberr::TableExclusive, db2.OpenRecordset(QStringLiteral("ACCESS_TABLE"), dbOpenSnapshot));
    EXPECT_DB_ERROR(dberr::TableExclusive,
                    db2.OpenRecordset(QStringLiteral("SELECT count(*) FROM access_table"), dbOpenSnapshot));
    EXPECT_DB_ERROR(dberr::TableLockedWrite, db2.Execute(QStringLiteral("DELETE FROM ACCESS_TABLE")));
    // Other tables stay free, and the holder itself reads and writes on.
    EXPECT_EQ(1, countRows(db2, QStringLiteral("選手マスター")));
    held.Edit();
    held.setValue(QStringLiteral("フラグ"), true);
    held.Update();
    held.Close();
    EXPECT_EQ(1, countRows(db2, QStringLiteral("ACCESS_TABLE")));
}

TEST_F(TerminalsTest, DenyWriteAloneLetsOthersReadButNotWrite) {
    Recordset held = db.OpenRecordset(QStringLiteral("選手マスター"), dbOpenTable, dbDenyWrite);
    EXPECT_EQ(1, countRows(db2, QStringLiteral("選手マスター")));
    EXPECT_DB_ERROR(dberr::TableLockedWrite, db2.Execute(QStringLiteral("UPDATE 選手マスター SET 学年 = 1")));
    Recordset rs2 = db2.OpenRecordset(QStringLiteral("選手マスター"));
    rs2.AddNew();
    rs2.setValue(QStringLiteral("選手番号"), 2);
    EXPECT_DB_ERROR(dberr::TableLockedWrite, rs2.Update());
    held.Close();
    rs2.Update();
    EXPECT_EQ(2, countRows(db, QStringLiteral("選手マスター")));
}

TEST_F(TerminalsTest, TableLocksOpenedInATransactionLastUntilItEnds) {
    ws.BeginTrans();
    Recordset held = db.OpenRecordset(QStringLiteral("ACCESS_TABLE"), dbOpenDynaset, dbDenyRead | dbDenyWrite);
    held.Close();
    EXPECT_DB_ERROR(dberr::TableExclusive, db2.OpenRecordset(QStringLiteral("ACCESS_TABLE"), dbOpenSnapshot));
    ws.CommitTrans();
    EXPECT_EQ(1, countRows(db2, QStringLiteral("ACCESS_TABLE")));
}

// The write-mark procedure's shape: take the table with deny options in a
// transaction, back off on 3260/3262, try again; the other terminal's release lets it through.
TEST_F(TerminalsTest, RetryOnLockErrorsSucceedsOnceTheOtherTerminalLetsGo) {
    auto takeMark = [&](Workspace& w, Database& d) {
        Transaction tx(w);
        Recordset rs = d.OpenRecordset(QStringLiteral("ACCESS_TABLE"), dbOpenDynaset, dbDenyRead | dbDenyWrite);
        rs.FindFirst(QStringLiteral("番号=1001 and lUID=0 and 組=0"));
        if (rs.NoMatch() || rs.value(QStringLiteral("フラグ")).toBool()) return false;
        rs.Edit();
        rs.setValue(QStringLiteral("フラグ"), true);
        rs.Update();
        rs.Close();
        tx.Commit();
        return true;
    };
    Transaction other(ws);  // the other terminal is inside its own mark procedure
    Recordset held = db.OpenRecordset(QStringLiteral("ACCESS_TABLE"), dbOpenDynaset, dbDenyRead | dbDenyWrite);
    QList<int> errors;
    bool taken = false;
    for (int attempt = 0; attempt < 5 && !taken; ++attempt) {
        try {
            taken = takeMark(ws2, db2);
        } catch (const DbError& e) {
            errors.append(e.number());
            if (e.number() != dberr::RowLocked && e.number() != dberr::TableInUse) throw;
            if (attempt == 1) {  // the other terminal finishes meanwhile
                held.Close();
                other.Rollback();
            }
        }
    }
    EXPECT_TRUE(taken);
    ASSERT_FALSE(errors.isEmpty());
    for (int e : errors) EXPECT_TRUE(e == dberr::RowLocked || e == dberr::TableInUse) << e;
    EXPECT_EQ(0, ws2.transactionLevel());
    EXPECT_FALSE(takeMark(ws2, db2));  // held now, by the mark itself
}

TEST_F(TerminalsTest, StatementsReadingOrWritingAHeldTableAre3261Or3189) {
    Recordset held = db.OpenRecordset(QStringLiteral("ACCESS_TABLE"), dbOpenDynaset, dbDenyRead);
    EXPECT_DB_ERROR(dberr::TableLockedRead,
                    db2.Execute(QStringLiteral("INSERT INTO エントリー (選手番号) SELECT 番号 FROM ACCESS_TABLE")));
    EXPECT_DB_ERROR(dberr::TableLockedWrite, db2.Execute(QStringLiteral("UPDATE ACCESS_TABLE SET 組 = 1")));
    EXPECT_EQ(0, countRows(db2, QStringLiteral("エントリー")));
}

TEST_F(TerminalsTest, OptimisticSaveOfARowAnotherTerminalHoldsIs3186) {
    Recordset holder = db.OpenRecordset(QStringLiteral("ACCESS_TABLE"));
    Recordset saver = db2.OpenRecordset(QStringLiteral("ACCESS_TABLE"), dbOpenDynaset, 0, dbOptimistic);
    saver.Edit();  // optimistic: no lock yet
    saver.setValue(QStringLiteral("組"), 7);
    holder.Edit();
    EXPECT_DB_ERROR(dberr::SaveLocked, saver.Update());
    holder.CancelUpdate();
    saver.Update();
    EXPECT_EQ(1, countRows(db, QStringLiteral("SELECT * FROM ACCESS_TABLE WHERE 組 = 7")));
}

TEST_F(TerminalsTest, CommitRefusedWhileAnotherTerminalReadsStaysOpenAndCanBeRetried) {
    sqlite3* reader = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open(path().toUtf8().constData(), &reader));
    ws.BeginTrans();
    addSwimmer(2, QStringLiteral("二"));
    sqlite3_exec(reader, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_exec(reader, "SELECT count(*) FROM ACCESS_TABLE", nullptr, nullptr, nullptr);  // holds a read lock
    ws.setBusyTimeout(50);
    EXPECT_DB_ERROR(dberr::CommitLocked, ws.CommitTrans());
    EXPECT_EQ(1, ws.transactionLevel());
    sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(reader);
    ws.CommitTrans();
    EXPECT_EQ(2, countRows(db2, QStringLiteral("選手マスター")));
}

TEST_F(TerminalsTest, RowEditedPessimisticallyInThisProgramIs3188) {
    Recordset a = db.OpenRecordset(QStringLiteral("ACCESS_TABLE"));
    a.Edit();
    Recordset b = db2.OpenRecordset(QStringLiteral("ACCESS_TABLE"));
    EXPECT_DB_ERROR(dberr::LockedThisMachine, b.Edit());
    EXPECT_DB_ERROR(dberr::LockedThisMachine, b.Delete());
    a.CancelUpdate();
    b.Edit();
    b.CancelUpdate();
}

TEST_F(TerminalsTest, ChangedOrDeletedUnderAnEditIs3197Or3167) {
    Recordset a = db.OpenRecordset(QStringLiteral("選手マスター"), dbOpenDynaset, 0, dbOptimistic);
    a.Edit();
    a.setValue(QStringLiteral("学年"), 4);
    db2.Execute(QStringLiteral("UPDATE 選手マスター SET 学年 = 9"));
    EXPECT_DB_ERROR(dberr::ConcurrentChange, a.Update());
    a.Update();  // the repeated update overwrites
    EXPECT_EQ(4, db2.OpenRecordset(QStringLiteral("選手マスター"), dbOpenSnapshot).value(QStringLiteral("学年")).toInt());
    db2.Execute(QStringLiteral("DELETE FROM 選手マスター"));
    EXPECT_DB_ERROR(dberr::RecordDeleted, a.Edit());
}

TEST_F(TerminalsTest, RowEditedPessimisticallyByAnotherTerminalIs3260) {
    ChildTerminal child(QStringLiteral("edit-row"), path());
    ASSERT_TRUE(child.waitReady()) << child.output().toStdString();
    Recordset rs = db.OpenRecordset(QStringLiteral("ACCESS_TABLE"));
    EXPECT_DB_ERROR(dberr::RowLocked, rs.Edit());
    EXPECT_DB_ERROR(dberr::RowLocked, rs.Delete());
    child.finish();
    rs.Requery();
    EXPECT_TRUE(rs.value(QStringLiteral("フラグ")).toBool());  // the child's update
    rs.Edit();
    rs.CancelUpdate();
}

TEST_F(TerminalsTest, TableHeldByAnotherProcessIs3262AndFreedWhenItDies) {
    ChildTerminal child(QStringLiteral("hold-table"), path());
    ASSERT_TRUE(child.waitReady()) << child.output().toStdString();
    EXPECT_DB_ERROR(dberr::TableInUse,
                    db.OpenRecordset(QStringLiteral("ACCESS_TABLE"), dbOpenDynaset, dbDenyRead | dbDenyWrite));
    EXPECT_DB_ERROR(dberr::TableExclusive, db.OpenRecordset(QStringLiteral("ACCESS_TABLE")));
    child.kill();
    EXPECT_EQ(1, db.OpenRecordset(QStringLiteral("ACCESS_TABLE"), dbOpenDynaset, dbDenyRead | dbDenyWrite).RecordCount());
}

TEST_F(TerminalsTest, ProcessKilledInTheMiddleOfATransactionLeavesTheFileAsBefore) {
    db2.Close();
    db.Close();
    for (const char* scenario : {"crash-in-transaction", "crash-while-writing"}) {
        SCOPED_TRACE(scenario);
        ChildTerminal child(QString::fromUtf8(scenario), path());
        ASSERT_TRUE(child.waitReady()) << child.output().toStdString();
        child.kill();

        Workspace after;
        Database reopened = after.OpenDatabase(path());
        EXPECT_EQ(0, countRows(reopened, QStringLiteral("エントリー")));
        EXPECT_EQ(1, countRows(reopened, QStringLiteral("ACCESS_TABLE")));
        Recordset swimmer = reopened.OpenRecordset(QStringLiteral("選手マスター"), dbOpenSnapshot);
        EXPECT_EQ(QStringLiteral("一"), swimmer.value(QStringLiteral("氏名")).toString());
        EXPECT_EQ(1, swimmer.value(QStringLiteral("学年")).toInt());
        EXPECT_EQ(QStringLiteral("ok"), reopened.OpenRecordset(QStringLiteral("PRAGMA integrity_check"), dbOpenSnapshot)
                                            .Fields(0)
                                            .Value()
                                            .toString());
        // The next terminal writes normally.
        reopened.Execute(QStringLiteral("INSERT INTO ACCESS_TABLE (番号) VALUES (2000)"));
        reopened.Execute(QStringLiteral("DELETE FROM ACCESS_TABLE WHERE 番号 = 2000"));
    }
}

// An optimistic save checks the row and writes it as one step: a change that
// another terminal makes just after the check cannot be overwritten unseen.
TEST_F(TerminalsTest, AnOptimisticSaveChecksAndWritesAsOneStep) {
    db2.Close();
    ChildTerminal child(QStringLiteral("save-optimistically"), path());
    ASSERT_TRUE(child.waitReady()) << child.output().toStdString();
    db.Execute(QStringLiteral("UPDATE ACCESS_TABLE SET 組 = 組 + 100 WHERE 番号 = 1001"));
    child.tell("go");
    ASSERT_EQ(0, child.waitFinished()) << child.output().toStdString();
    const int stored = db.OpenRecordset(QStringLiteral("ACCESS_TABLE"), dbOpenSnapshot).value(QStringLiteral("組")).toInt();
    if (child.output().contains(QLatin1String("UPDATE 0")))
        EXPECT_EQ(101, stored) << "the save overwrote the other terminal's change";
    else
        EXPECT_TRUE(child.output().contains(QLatin1String("UPDATE 3197"))) << child.output().toStdString();
}

// Inside a write transaction a table is looked at once for reading and once for writing;
// another terminal's deny open then waits for the transaction's end instead, and nothing
// the transaction does to the table goes past a deny option taken meanwhile.
TEST_F(TerminalsTest, AWriteTransactionKeepsDenyOpensOffTheTablesItUses) {
    const QString mark = QStringLiteral("UPDATE ACCESS_TABLE SET 組 = 組 + 1");
    const QString readMarks = QStringLiteral("SELECT count(*) FROM ACCESS_TABLE");
    auto denyOpen = [&](int options) { return db2.OpenRecordset(QStringLiteral("ACCESS_TABLE"), dbOpenDynaset, options); };

    // Written: neither deny option is had until the transaction ends.
    ws.BeginTrans();
    db.Execute(mark);
    EXPECT_DB_ERROR(dberr::TableInUse, denyOpen(dbDenyWrite));
    EXPECT_DB_ERROR(dberr::TableInUse, denyOpen(dbDenyRead));
    EXPECT_EQ(1, countRows(db2, QStringLiteral("選手マスター"))) << "other tables stay free";
    db.Execute(mark);
    ws.CommitTrans();
    EXPECT_NO_THROW(denyOpen(dbDenyRead | dbDenyWrite).Close());

    // Read only: deny-write is had, and then the transaction's first write is refused.
    ws.BeginTrans();
    db.OpenRecordset(readMarks, dbOpenSnapshot).Close();
    EXPECT_DB_ERROR(dberr::TableInUse, denyOpen(dbDenyRead));
    Recordset held = denyOpen(dbDenyWrite);
    EXPECT_NO_THROW(db.OpenRecordset(readMarks, dbOpenSnapshot).Close());
    EXPECT_DB_ERROR(dberr::TableLockedWrite, db.Execute(mark));
    held.Close();
    db.Execute(mark);  // a refusal is not kept: once the table is free the write goes
    EXPECT_DB_ERROR(dberr::TableInUse, denyOpen(dbDenyWrite));
    ws.Rollback();
    EXPECT_NO_THROW(denyOpen(dbDenyWrite).Close());

    // Held before the transaction began: every statement on the table is refused.
    Recordset denied = denyOpen(dbDenyRead);
    ws.BeginTrans();
    db.Execute(QStringLiteral("UPDATE 選手マスター SET 学年 = 2"));
    for (int i = 0; i < 2; ++i) {
        EXPECT_DB_ERROR(dberr::TableLockedRead,
                        db.Execute(QStringLiteral("INSERT INTO エントリー (選手番号) SELECT 番号 FROM ACCESS_TABLE")));
        EXPECT_DB_ERROR(dberr::TableLockedWrite, db.Execute(mark));
    }
    denied.Close();
    db.Execute(mark);
    ws.CommitTrans();
    // Two marks of the first transaction and one of the last.
    EXPECT_EQ(3, db.OpenRecordset(QStringLiteral("SELECT 組 FROM ACCESS_TABLE"), dbOpenSnapshot)
                     .value(QStringLiteral("組"))
                     .toInt());
}
