// The work count of a connection: the rows its recordsets read and what the engine
// did for them, so that a test can show that a call's work does not grow with a table.
#include "DbTestFixture.h"

class DbWorkTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        ws.BeginTrans();
        for (int n = 1; n <= 200; ++n) addSwimmer(n, QStringLiteral("選手%1").arg(n));
        ws.CommitTrans();
    }
    // The work of one call.
    DbWork workOf(const std::function<void()>& call) {
        const DbWork before = db.Work();
        call();
        return db.Work() - before;
    }
};

TEST_F(DbWorkTest, RowsReadAreTheRowsARecordsetHolds) {
    const DbWork all = workOf([&] { EXPECT_EQ(db.OpenRecordset(QStringLiteral("選手マスター"), dbOpenSnapshot).RecordCount(), 200); });
    EXPECT_EQ(all.rowsRead, 200);
    EXPECT_EQ(all.scanSteps, 199);  // a full scan steps from each row to the next
    const DbWork none = workOf([&] {
        EXPECT_TRUE(db.OpenRecordset(QStringLiteral("SELECT * FROM 選手マスター WHERE 選手番号 = 0")).Eof());
    });
    EXPECT_EQ(none.rowsRead, 0);
}

// A lookup by key visits its row whatever the table holds; a filter on a column
// without an index scans the table, though it finds the same row.
TEST_F(DbWorkTest, AKeyedLookupDoesNotGrowWithTheTableAScanDoes) {
    auto lookups = [&] {
        const DbWork keyed = workOf([&] {
            EXPECT_EQ(db.OpenRecordset(QStringLiteral("SELECT * FROM 選手マスター WHERE 選手番号 = ?"), {7}).RecordCount(), 1);
        });
        const DbWork scanned = workOf([&] {
            EXPECT_EQ(db.OpenRecordset(QStringLiteral("SELECT * FROM 選手マスター WHERE 氏名 = ?"), {QStringLiteral("選手7")})
                          .RecordCount(),
                      1);
        });
        return std::pair{keyed, scanned};
    };
    const auto [keyedSmall, scannedSmall] = lookups();
    ws.BeginTrans();
    for (int n = 201; n <= 2000; ++n) addSwimmer(n, QStringLiteral("選手%1").arg(n));
    ws.CommitTrans();
    const auto [keyedLarge, scannedLarge] = lookups();

    EXPECT_EQ(keyedLarge.rowsRead, 1);
    EXPECT_EQ(keyedLarge.scanSteps, 0);
    EXPECT_EQ(keyedLarge.engineSteps, keyedSmall.engineSteps);
    EXPECT_EQ(scannedLarge.rowsRead, 1);
    EXPECT_GE(scannedLarge.scanSteps, 1999);
    EXPECT_GT(scannedLarge.engineSteps, 5 * scannedSmall.engineSteps);
}

// Inside a write transaction a row read for an edit is not read again by the edit.
TEST_F(DbWorkTest, AnEditInATransactionReadsItsRowOnceAndCountsItsWrite) {
    db.Execute(QStringLiteral("INSERT INTO ACCESS_TABLE VALUES (1016, 5, 2, 0, NULL)"));
    ws.BeginTrans();
    const DbWork edit = workOf([&] {
        Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM ACCESS_TABLE WHERE 番号 = ? AND lUID = ? AND 組 = ?"),
                                        {1016, 5, 2});
        rs.Edit();
        rs.setValue(QStringLiteral("フラグ"), true);
        rs.Update();
    });
    ws.CommitTrans();
    EXPECT_EQ(edit.rowsRead, 1);
    EXPECT_EQ(edit.scanSteps, 0);
    EXPECT_GT(edit.engineSteps, 0);
}
