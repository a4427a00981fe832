// Transactions of the workspace: nesting through savepoints, the scoped guard,
// and a second terminal meeting an open transaction.
#include "DbTestFixture.h"
#include "platform/db/Transaction.h"

namespace {

// Counts through the connection of the given database, so the result includes that connection's
// own uncommitted rows but only the committed rows of others. The tests use this difference to
// tell the two apart.
int swimmerCount(Database& db) {
    return db.OpenRecordset(QStringLiteral("SELECT count(*) AS n FROM 選手マスター"), dbOpenSnapshot)
        .value(QStringLiteral("n"))
        .toInt();
}

}  // namespace

TEST_F(DbTest, InnerRollbackKeepsOuterWorkAndOuterRollbackDropsAll) {
    ws.BeginTrans();
    addSwimmer(1, QStringLiteral("外側"));
    ws.BeginTrans();
    addSwimmer(2, QStringLiteral("内側"));
    EXPECT_EQ(2, ws.transactionLevel());
    ws.Rollback();
    // Only the inner level is undone: swimmer 2 is gone, swimmer 1 remains, and the outer
    // transaction is still open.
    EXPECT_EQ(1, swimmerCount(db));
    ws.BeginTrans();
    addSwimmer(3, QStringLiteral("内側2"));
    ws.CommitTrans();  // releases the savepoint into the outer transaction
    EXPECT_EQ(2, swimmerCount(db));
    // Swimmer 3 was committed at the inner level only, so it falls together with swimmer 1 and the
    // count goes from 2 to 0.
    ws.Rollback();
    EXPECT_EQ(0, ws.transactionLevel());
    EXPECT_EQ(0, swimmerCount(db));
}

TEST_F(DbTest, CommittedOuterTransactionKeepsCommittedInnerWork) {
    ws.BeginTrans();
    ws.BeginTrans();
    addSwimmer(1, QStringLiteral("一"));
    // This commit only hands the row to the outer level; the next one writes it to the file.
    ws.CommitTrans();
    ws.CommitTrans();
    Workspace other;
    // Counting through a second workspace shows what reached the file, where db would also count
    // rows not yet committed.
    Database second = other.OpenDatabase(path());
    EXPECT_EQ(1, swimmerCount(second));
}

TEST_F(DbTest, CommitOrRollbackWithoutTransactionIs3034) {
    EXPECT_DB_ERROR(dberr::NoTransaction, ws.CommitTrans());
    EXPECT_DB_ERROR(dberr::NoTransaction, ws.Rollback());
}

TEST_F(DbTest, GuardRollsBackOnEveryPathThatDoesNotCommit) {
    try {
        // The second add throws, so Commit is skipped and the guard's destructor rolls back while
        // the scope is left, before the catch block runs. Swimmer 1 therefore goes too, although
        // its own insert succeeded.
        Transaction tx(ws);
        addSwimmer(1, QStringLiteral("一"));
        addSwimmer(1, QStringLiteral("重複"));  // 3022 leaves the scope
        tx.Commit();
    } catch (const DbError& e) {
        EXPECT_EQ(dberr::DuplicateKey, e.number());
    }
    EXPECT_EQ(0, ws.transactionLevel());
    EXPECT_EQ(0, swimmerCount(db));
    {
        Transaction tx(ws);
        addSwimmer(2, QStringLiteral("忘れた"));
    }  // no commit
    EXPECT_EQ(0, swimmerCount(db));
    {
        Transaction tx(ws);
        addSwimmer(3, QStringLiteral("保存"));
        // The destructor still runs after this commit and must then leave the transaction alone,
        // or the row would be lost.
        tx.Commit();
    }
    EXPECT_EQ(1, swimmerCount(db));
}

TEST_F(DbTest, NestedGuardsRollBackOnlyTheirOwnLevel) {
    Transaction outer(ws);
    addSwimmer(1, QStringLiteral("外"));
    {
        // This guard opens level 2 inside outer. Ending without a commit, it undoes swimmer 2 and
        // leaves swimmer 1 to the outer guard.
        Transaction inner(ws);
        addSwimmer(2, QStringLiteral("内"));
    }
    EXPECT_EQ(1, swimmerCount(db));
    outer.Commit();
    EXPECT_EQ(1, swimmerCount(db));
}

TEST_F(DbTest, SecondTerminalCannotWriteWhileATransactionIsOpenButCanRead) {
    addSwimmer(1, QStringLiteral("一"));
    Workspace ws2;
    // Both workspaces run in one thread, so ws cannot let go of the file while ws2 waits for it. A
    // short timeout makes the refusal come quickly.
    ws2.setBusyTimeout(30);
    Database db2 = ws2.OpenDatabase(path());
    ws.BeginTrans();
    addSwimmer(2, QStringLiteral("二"));
    // BeginTrans succeeds even though ws is writing; the lock is first refused when db2 opens an
    // updatable recordset.
    ws2.BeginTrans();
    EXPECT_DB_ERROR(dberr::RowLocked, db2.OpenRecordset(QStringLiteral("選手マスター")));
    // The refused open leaves the transaction of ws2 at level 1, so it has to be ended explicitly.
    ws2.Rollback();
    EXPECT_EQ(0, ws2.transactionLevel());
    // A single statement outside a transaction meets the same lock and gets the same error.
    EXPECT_DB_ERROR(dberr::RowLocked, db2.Execute(QStringLiteral("INSERT INTO 選手マスター (選手番号) VALUES (9)")));
    EXPECT_EQ(1, swimmerCount(db2));  // readers see the committed state
    ws.CommitTrans();
    ws2.BeginTrans();  // free again
    ws2.Rollback();
    EXPECT_EQ(2, swimmerCount(db2));
}

TEST_F(DbTest, ADatabaseLeftOpenInTheWorkspaceDoesNotBlockItsTransactions) {
    Recordset lingering = db.OpenRecordset(QStringLiteral("選手マスター"));  // keeps the first connection
    Database reopened = ws.OpenDatabase(path());  // the meet opened again, as after an upgrade
    {
        // Two connections of ws now have the same file open. If the transaction took the write
        // lock on both at its start, the second would be blocked by the first, and the workspace
        // would lock itself out.
        Transaction tx(ws);
        reopened.Execute(QStringLiteral("INSERT INTO 選手マスター (選手番号) VALUES (5)"));
        tx.Commit();
    }
    EXPECT_EQ(1, swimmerCount(reopened));
    EXPECT_EQ(1, swimmerCount(db));
}

TEST_F(DbTest, ATransactionCoversEveryDatabaseUsedInIt) {
    Database work = ws.CreateDatabase(file(QStringLiteral("WK.MDB")));
    work.Execute(QStringLiteral("CREATE TABLE t (x LONG)"));
    // One BeginTrans on the workspace covers both files, so the single Rollback below has to undo
    // the row in each.
    ws.BeginTrans();
    addSwimmer(1, QStringLiteral("一"));
    work.Execute(QStringLiteral("INSERT INTO t VALUES (1)"));
    ws.Rollback();
    EXPECT_EQ(0, swimmerCount(db));
    EXPECT_EQ(0, work.OpenRecordset(QStringLiteral("t"), dbOpenSnapshot).RecordCount());
}

TEST_F(DbTest, OneReadSeesOneStateOfTheFileAndEndsWithIt) {
    addSwimmer(1, QStringLiteral("一"));
    Workspace ws2;
    ws2.setBusyTimeout(30);
    Database db2 = ws2.OpenDatabase(path());
    int before = 0;
    int after = 0;
    // The first count starts the read, and the second must give the same 1 even after the other
    // terminal's attempt to write between them.
    db.asOneRead([&] {
        before = swimmerCount(db);
        // Another terminal cannot commit over what this read looks at while it lasts.
        EXPECT_NE(0, errorOf([&] { db2.Execute(QStringLiteral("INSERT INTO 選手マスター (選手番号) VALUES (9)")); }));
        after = swimmerCount(db);
    });
    EXPECT_EQ(1, before);
    EXPECT_EQ(1, after);
    // A read on its own must not leave a transaction level behind in the workspace.
    EXPECT_EQ(0, ws.transactionLevel());
    // Ended, it holds nothing: the other terminal writes at once.
    db2.Execute(QStringLiteral("INSERT INTO 選手マスター (選手番号) VALUES (9)"));
    EXPECT_EQ(2, swimmerCount(db));
}

TEST_F(DbTest, OneReadThatFailsHoldsNothingAfterwards) {
    Workspace ws2;
    ws2.setBusyTimeout(30);
    Database db2 = ws2.OpenDatabase(path());
    EXPECT_DB_ERROR(dberr::ObjectNotFound, db.asOneRead([&] {
        // The count makes the read take its hold on the file before the next line fails. Without
        // it the write further down would not show that the hold was released.
        swimmerCount(db);
        db.OpenRecordset(QStringLiteral("存在しない表"), dbOpenSnapshot);
    }));
    db2.Execute(QStringLiteral("INSERT INTO 選手マスター (選手番号) VALUES (9)"));
    EXPECT_EQ(1, swimmerCount(db));
}

TEST_F(DbTest, AWriteInsideOneReadThatCannotBeCommittedIsReportedAndUndone) {
    // ws needs a short timeout here as well: its commit waits for the read of db2, which cannot
    // end before the inner call returns.
    ws.setBusyTimeout(30);
    Workspace ws2;
    ws2.setBusyTimeout(30);
    Database db2 = ws2.OpenDatabase(path());
    int error = 0;
    db2.asOneRead([&] {
        swimmerCount(db2);  // another terminal's read holds the file while this one ends
        // With a rollback journal a row can be written while another connection reads, but the
        // commit needs the file alone. The error therefore has to come out of asOneRead as it
        // ends, since a silent loss of the row would go unnoticed.
        error = errorOf([&] { db.asOneRead([&] { addSwimmer(1, QStringLiteral("一")); }); });
    });
    EXPECT_NE(0, error);
    EXPECT_EQ(0, ws.transactionLevel());
    EXPECT_EQ(0, swimmerCount(db));
    db2.Execute(QStringLiteral("INSERT INTO 選手マスター (選手番号) VALUES (9)"));  // nothing held here
    EXPECT_EQ(1, swimmerCount(db));
}

TEST_F(DbTest, OneReadInsideATransactionIsPartOfIt) {
    ws.BeginTrans();
    // Within an open transaction asOneRead must not commit at its end, otherwise the Rollback
    // below could no longer undo swimmer 1.
    db.asOneRead([&] { addSwimmer(1, QStringLiteral("一")); });
    ws.Rollback();
    EXPECT_EQ(0, swimmerCount(db));
}

TEST_F(DbTest, ATableChangedByAnotherTerminalIsSeenOnceOneReadEnds) {
    Workspace ws2;
    ws2.setBusyTimeout(30);
    Database db2 = ws2.OpenDatabase(path());
    const QStringList before = db.FieldNames(QStringLiteral("選手マスター"));
    const FieldDef added{QStringLiteral("追加"), dbText, 10, false, {}, {}};
    db.asOneRead([&] {
        EXPECT_EQ(before, db.FieldNames(QStringLiteral("選手マスター")));
        // The read holds the file, so the other terminal cannot change the table, and the field
        // list must stay the same before and after its attempt.
        EXPECT_NE(0, errorOf([&] { db2.AppendField(QStringLiteral("選手マスター"), added); }));
        EXPECT_EQ(before, db.FieldNames(QStringLiteral("選手マスター")));
    });
    db2.AppendField(QStringLiteral("選手マスター"), added);
    // The field was added through another connection. db has to notice this without being opened
    // again, so a field list kept from earlier must not be used here.
    EXPECT_EQ(before + QStringList{QStringLiteral("追加")}, db.FieldNames(QStringLiteral("選手マスター")));
    db.asOneRead([&] { EXPECT_EQ(before.size() + 1, db.FieldNames(QStringLiteral("選手マスター")).size()); });
}

// A statement changing many rows that fails at its last row, inside a transaction: that
// statement alone is undone (its changes spread over far more pages than a small journal
// holds), the rows written before it stay, and the commit keeps them.
TEST_F(DbTest, AStatementOfManyRowsThatFailsInsideATransactionIsUndoneAlone) {
    db.Execute(QStringLiteral("CREATE TABLE 長文 (番号 INTEGER PRIMARY KEY, 文 TEXT NOT NULL)"));
    // Each row gets its own text, so the comparison at the end finds any row that was changed or
    // mixed up. For 400 it is 5 characters repeated 40 times, 200 in all.
    const auto text = [](int i) { return QStringLiteral("文%1・").arg(i).repeated(40); };
    QStringList marks;
    QVariantList values;
    for (int i = 1; i <= 400; ++i) {
        marks << QStringLiteral("(?, ?)");
        values << i << text(i);
    }
    // The statement has 400 pairs of marks and is used twice, so each list given to it needs
    // exactly 800 values.
    const QString insert = QStringLiteral("INSERT INTO 長文 (番号, 文) VALUES ") + marks.join(QStringLiteral(", "));
    ws.BeginTrans();
    db.Execute(insert, values);
    // Every row lengthened, then a Null where none is allowed in the last.
    EXPECT_THROW(db.Execute(QStringLiteral("UPDATE 長文 SET 文 = CASE WHEN 番号 = 400 THEN NULL ELSE 文 || '追記' END")),
                 DbError);
    // 400 more rows, then a key already there.
    QVariantList more;
    // The numbers 401 to 799 make 399 pairs, and key 1 below is the 400th, matching the marks. The
    // clash comes last, when the rows before it have already been inserted and must be taken back.
    for (int i = 401; i < 800; ++i) more << i << text(i);
    more << 1 << QStringLiteral("重複");
    EXPECT_THROW(db.Execute(insert, more), DbError);
    // Two statements have failed by now, yet the transaction must still be open, or this commit
    // would throw.
    ws.CommitTrans();
    Workspace other;
    Database second = other.OpenDatabase(path());
    Recordset rs = second.OpenRecordset(QStringLiteral("SELECT 番号, 文 FROM 長文 ORDER BY 番号"), dbOpenSnapshot);
    // Any of the 399 rows from the failed insert would raise this number.
    ASSERT_EQ(400, rs.RecordCount());
    for (int i = 1; !rs.Eof(); rs.MoveNext(), ++i) {
        ASSERT_EQ(i, rs.value(QStringLiteral("番号")).toInt());
        // A row still ending in 追記 would show that the failed UPDATE was not fully undone.
        ASSERT_EQ(text(i), rs.value(QStringLiteral("文")).toString()) << i;
    }
}
